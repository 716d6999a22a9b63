#pragma once
// What one key does in a shown menu: move the bar, choose an item, leave, or nothing.
#include <cstdint>

#include "menu/menu_layout.h"

namespace docenta::menu {

struct MenuKeyOutcome {
  std::int16_t choice = 1;  // the item highlighted after the key
  bool ends = false;
  std::int16_t result = 0;  // when the menu ends: 0 chosen, 1 left, or the hook's code
};

// code is the KeyCode after the hook and after upper-casing.
MenuKeyOutcome ActOnMenuKey(const MenuLayout& layout, std::uint8_t code, std::int16_t choice,
                            std::int16_t hook_code);

}  // namespace docenta::menu
