#include "quiz/quiz_commands.h"

#include "script/command_families.h"

namespace docenta {

void RegisterQuizCommands(Player& /*p*/) {}

}  // namespace docenta
