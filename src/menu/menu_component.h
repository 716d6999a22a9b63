#pragma once
// The menu component: shows a MenuRecord in a framed box, lets the learner move the bar with
// the keys or the mouse, and reports the item chosen.
#include <cstdint>

#include "menu/menu_record.h"

namespace docenta::screen {
class Machine;
}

namespace docenta::menu {

// The record is taken by value: the caller's texts are labelled and laid out afresh each time.
// in_window: open the menu as a kit window and remove it after the choice; otherwise clear its
// area and leave it drawn. choice: on entry the item highlighted first, on return the item
// highlighted at the end. result: 0 chosen, 1 left with Esc or the right button (only when
// escape is allowed), or the hook's code when the hook ended the menu.
void ShowMenu(screen::Machine& pc, MenuRecord menu, bool in_window, std::int16_t& choice,
              std::int16_t& result);

}  // namespace docenta::menu
