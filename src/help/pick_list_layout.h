#pragma once
// Where a pick list goes on the screen: its frame, the width of its text field and how many
// items it shows at once. Needs no screen.
#include <string>
#include <vector>

#include "help/pick_list.h"

namespace docenta::help {

struct PickListLayout {
  int left = 0, top = 0, right = 0, bottom = 0;  // the frame, corners inclusive
  int width = 0;  // W, the item text field; every item line is W + 4 cells
  int rows = 0;   // R, the item rows shown at once
  int count = 0;  // n
  bool scrolls = false;
};

PickListLayout LayOutPickList(const PickListSettings& settings,
                              const std::vector<std::string>& items, int screen_rows);

}  // namespace docenta::help
