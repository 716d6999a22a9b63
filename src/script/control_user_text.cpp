#include "script/arguments.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {

void HandleUserText(Player& p) {
  auto& kit = p.pc.kit();
  const int x = kit.ScreenWhereX();
  const int y = kit.ScreenWhereY();
  // A bad number leaves the slot of the number read before.
  const std::uint8_t number = TakeNumber(p);
  const std::size_t last_slot = p.user_variables.size() - 1;
  const std::size_t slot = number > last_slot ? last_slot : number;
  kit.CursorOn();
  std::string line;
  do {
    kit.ScreenGotoXY(x, y);
    line = p.pc.console().ReadLine();
  } while (line.empty());
  p.user_variables[slot] = line;
  kit.CursorOff();
}

}  // namespace docenta
