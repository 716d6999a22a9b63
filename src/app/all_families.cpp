/*
 * Hands one player to each command family's registration function in turn. RunDocplay and
 * PlayCourse call this after constructing the player and before RunProgram.
 */
#include "app/all_families.h"

#include "display/display_commands.h"
#include "help/help_commands.h"
#include "menu/menu_command.h"
#include "quiz/quiz_commands.h"
#include "script/control_commands.h"
#include "sound/sound_commands.h"

namespace docenta {

void RegisterAllFamilies(Player& p) {
  RegisterControlCommands(p);
  RegisterDisplayCommands(p);
  RegisterMenuCommands(p);
  RegisterSoundCommands(p);
  RegisterQuizCommands(p);
  RegisterHelpCommands(p);
}

}  // namespace docenta
