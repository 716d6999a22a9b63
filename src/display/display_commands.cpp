/*
 * Binds the letter of each display family to its handler, so that the player can pass commands on
 * to it.
 */
#include "display/display_commands.h"

#include "script/command_families.h"

namespace docenta {

void RegisterDisplayCommands(Player& p) {
  RegisterFamily(p, 'B', HandleBoxes);
  RegisterFamily(p, 'E', HandleErase);
  RegisterFamily(p, 'H', HandleLines);
  RegisterFamily(p, 'G', HandleStoredScreens);
  RegisterFamily(p, 'S', HandleScreenStores);
  RegisterFamily(p, 'A', HandlePictures);
}

}  // namespace docenta
