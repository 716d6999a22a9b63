#include "display/display_commands.h"

#include "script/player.h"

namespace docenta {

void RegisterDisplayCommands(Player& p) {
  p.families['B' - 'A'] = HandleBoxes;
  p.families['E' - 'A'] = HandleErase;
  p.families['H' - 'A'] = HandleLines;
}

}  // namespace docenta
