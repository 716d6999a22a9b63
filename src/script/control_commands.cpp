#include "script/control_commands.h"

#include "script/player.h"

namespace docenta {

void RegisterControlCommands(Player& p) {
  auto family = [&p](char letter) -> CommandHandler& { return p.families[letter - 'A']; };
  family('C') = HandleCursorColumn;
  family('D') = HandlePause;
  family('N') = HandleSound;
  family('O') = HandleTextCursor;
  family('R') = HandleCursorRow;
  family('T') = HandleTitle;
  family('U') = HandleDosCommand;
  family('Y') = HandleUserText;
}

}  // namespace docenta
