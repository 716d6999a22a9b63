/*
 * Resets a menu record to the component's defaults, with one of two colour sets depending on the
 * screen, so callers must set their own values afterwards.
 */
#include "menu/menu_record.h"

namespace docenta::menu {

void InitMenuRecord(MenuRecord& menu, bool colour_screen) {
  menu.title.clear();
  menu.subtitle.clear();
  menu.items[1].clear();
  menu.count = 0;
  menu.columns = 1;
  menu.pick_style = kPickByNumber;
  menu.left = 0;
  menu.top = 0;
  menu.frame_style = 5;
  menu.gap = 5;
  menu.escape_allowed = true;
  // Does nothing, so keys pass unchanged.
  menu.menu_key_hook = [](std::uint8_t&, std::int16_t, std::int16_t&) {};
  if (colour_screen) {
    menu.high_fore = 15, menu.high_back = 4;
    menu.norm_fore = 7, menu.norm_back = 1;
    menu.frame_fore = 12;
  } else {
    menu.high_fore = 15, menu.high_back = 0;
    menu.norm_fore = 7, menu.norm_back = 0;
    menu.frame_fore = 15;
  }
}

}  // namespace docenta::menu
