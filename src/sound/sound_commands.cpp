#include "sound/sound_commands.h"

#include "script/command_families.h"

namespace docenta {

void RegisterSoundCommands(Player& /*p*/) {}

}  // namespace docenta
