/*
 * Enters eight control handlers in the player's dispatch table; a second call for the same player
 * throws, because 'C' is then already claimed.
 */
#include "script/control_commands.h"

#include "script/command_families.h"

namespace docenta {

void RegisterControlCommands(Player& p) {
  RegisterFamily(p, 'C', HandleCursorColumn);
  RegisterFamily(p, 'D', HandlePause);
  RegisterFamily(p, 'N', HandleSound);
  RegisterFamily(p, 'O', HandleTextCursor);
  RegisterFamily(p, 'R', HandleCursorRow);
  RegisterFamily(p, 'T', HandleTitle);
  RegisterFamily(p, 'U', HandleDosCommand);
  RegisterFamily(p, 'Y', HandleUserText);
}

}  // namespace docenta
