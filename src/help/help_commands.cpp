/*
 * Ties the W family to the button bar and gives the player pick list defaults that depend on the
 * kit's ColourScreen answer.
 */
#include "help/help_commands.h"

#include <memory>

#include "help/button_bar.h"
#include "help/pick_list.h"
#include "screen/machine.h"
#include "script/command_families.h"

namespace docenta {

void RegisterHelpCommands(Player& p) { RegisterFamily(p, 'W', HandleButtonBar); }

void InitialiseHelp(Player& p) {
  p.pick_list_settings =
      std::make_shared<help::PickListSettings>(help::PickListDefaults(p.pc.kit().ColourScreen()));
}

}  // namespace docenta
