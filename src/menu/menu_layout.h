#pragma once
// Where a menu goes: the component's copy of the record normalised, labelled and padded, and
// the screen positions of its frame, headings and items. Needs no screen.
#include <array>
#include <cstdint>

#include "menu/menu_record.h"

namespace docenta::menu {

struct MenuPlace {
  int x = 0;  // column of the item's text; the pointer goes one column to the left
  int y = 0;
};

struct MenuLayout {
  MenuRecord menu;  // items labelled and padded to `width`; the fields below are the ones used
  int pick_style = 0;
  int frame_style = 0;  // styles above 9 already read as 0
  int columns = 1;
  int count = 0;  // items shown and selectable, after cutting a menu taller than the screen
  int width = 0;  // every item's text, exactly
  int left = 0, right = 0, top = 0, bottom = 0;
  int heading_rows = 0;
  int title_row = 0, subtitle_row = 0;
  bool shadow = false;                                // frame styles 5..9 away from the left edge
  std::array<MenuPlace, kMaxMenuItems + 1> places{};  // 1..count
};

MenuLayout LayOutMenu(MenuRecord menu, int screen_rows);

}  // namespace docenta::menu
