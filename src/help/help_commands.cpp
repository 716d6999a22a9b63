#include "help/help_commands.h"

#include "script/command_families.h"

namespace docenta {

void RegisterHelpCommands(Player& /*p*/) {}

}  // namespace docenta
