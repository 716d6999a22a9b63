/*
 * Computes a menu's geometry and final item texts from a record and the number of screen rows. The
 * steps build on each other: the pick style fixes the labels, the labels affect the item width,
 * the width limits the columns, and the columns settle the number of rows and so the height. Only
 * then are the edges and each item's place known. The record is changed in place and moved into
 * the result at the end.
 */
#include "menu/menu_layout.h"

#include <algorithm>
#include <string>

#include "screen/text_helpers.h"

namespace docenta::menu {
namespace {

void NormalisePickStyle(MenuLayout& l) {
  // A single digit cannot pick item 10, so ten numbered items switch to function keys, and more
  // than ten to letters.
  if (l.count == 10 && l.pick_style == kPickByNumber) l.pick_style = kPickByFunctionKey;
  if (l.count > 10 && (l.pick_style == kPickByNumber || l.pick_style == kPickByFunctionKey)) {
    l.pick_style = kPickByLetter;
  }
  // Tested last, so that 30 numbered items, turned to letters above, still end as picked by
  // moving.
  if (l.pick_style > kPickByCapital || l.count > 26) l.pick_style = kPickByMoving;
}

std::string LabelOf(int pick_style, int count, int i) {
  switch (pick_style) {
    case kPickByNumber:
      return std::to_string(i) + " ";
    case kPickByLetter:
      return std::string(1, static_cast<char>('A' + i - 1)) + " ";
    case kPickByFunctionKey:
      // Ten items: every label four characters wide, so the texts line up.
      if (count == 10) return i == 10 ? "F10 " : "F" + std::to_string(i) + "  ";
      return "F" + std::to_string(i) + " ";
    default:
      return "";
  }
}

// Columns taken by the frame on the two sides together (a shadow counts as one).
int FrameColumns(int frame_style) {
  if (frame_style >= 1 && frame_style <= 4) return 2;
  if (frame_style == 5) return 1;
  if (frame_style >= 6 && frame_style <= 9) return 3;
  return 0;
}

int FrameRows(int frame_style) {
  if (frame_style == 0) return 0;
  return frame_style <= 5 ? 2 : 3;
}

}  // namespace

MenuLayout LayOutMenu(MenuRecord menu, int screen_rows) {
  MenuLayout l;
  l.count = std::clamp<int>(menu.count, 0, kMaxMenuItems);
  // At least 1, because the code below divides by the columns.
  l.columns = std::max<int>(menu.columns, 1);
  l.pick_style = menu.pick_style;
  NormalisePickStyle(l);

  for (int i = 1; i <= l.count; ++i) {
    std::string labelled = LabelOf(l.pick_style, l.count, i);
    labelled += menu.items[i].str();
    menu.items[i] = labelled;  // cut to the item capacity
  }
  int w = 0;
  for (int i = 1; i <= l.count; ++i) w = std::max(w, static_cast<int>(menu.items[i].size()));

  l.frame_style = menu.frame_style > 9 ? 0 : menu.frame_style;
  const int e = FrameColumns(l.frame_style);
  const int available = 79 - 2 * menu.gap - e;
  if (l.columns * (w + 1) > available) {
    // Shortening is preferred while it costs an item at most 3 characters; beyond that, menu
    // columns are given up. With 71 screen columns available and 2 menu columns, texts of 36 are
    // cut to 34, but texts of 40 go into one column.
    if (l.columns * (w - 2) <= available) {
      w = available / l.columns - 1;
    } else {
      while (l.columns > 0 && l.columns * (w + 1) > available) --l.columns;
      if (l.columns == 0) {
        w = available - 1;
        l.columns = 1;
      }
    }
  }
  // Only a gap wider than the screen drives this below 0; nothing sensible can be shown then.
  l.width = std::max(w, 0);
  for (int i = 1; i <= l.count; ++i) {
    menu.items[i] = screen::PadText(menu.items[i], static_cast<std::size_t>(l.width));
  }

  const int d = 2 * menu.gap + l.columns * (l.width + 1) + e;
  l.left = menu.left == 0 ? (80 - d) / 2 : menu.left;
  if (l.left + d < 80) {
    l.right = l.left + d;
  } else {
    l.right = 80;
    l.left = 81 - d;
  }

  // Rounds up: 7 items in 2 columns take 4 rows.
  const int item_rows = l.count / l.columns + (l.count % l.columns != 0 ? 1 : 0);
  const int fr = FrameRows(l.frame_style);
  const bool any_heading = !menu.title.empty() || !menu.subtitle.empty();
  l.heading_rows = (menu.title.empty() ? 0 : 1) + (menu.subtitle.empty() ? 0 : 1) +
                   (any_heading ? 1 : 0) + (l.frame_style == 5 ? 1 : 0);
  const int h = l.heading_rows;
  // In style 1 with only a title, 4 items need 2 + 4 + 2 + 1 = 9 rows.
  int t = fr + item_rows + h + (h > 0 ? 1 : 0);
  if (t > screen_rows) {
    // Only the rows that fit are kept: on 25 rows in style 1, with only a title and one column, 25
    // - 2 - 2 - 1 leaves 20 items.
    l.count = h > 0 ? l.columns * (screen_rows - fr - h - 1) : l.columns * (screen_rows - fr);
    l.count = std::clamp(l.count, 0, kMaxMenuItems);
    t = screen_rows;
  }
  l.top = menu.top == 0 ? (screen_rows - t) / 2 + 1 : menu.top;
  const bool shadowed_style = l.frame_style >= 5;
  if (l.top + t - 1 <= screen_rows) {
    l.bottom = shadowed_style ? l.top + t - 2 : l.top + t - 1;
  } else {
    l.bottom = shadowed_style ? screen_rows - 1 : screen_rows;
    l.top = screen_rows - t;
  }
  // The shadow is drawn in column left - 1, which has to exist.
  l.shadow = shadowed_style && l.left > 1;

  const int framed = l.frame_style > 0 ? 1 : 0;
  l.title_row = l.top + framed;
  // Outside style 5, h is 2 just when one heading is present, and a lone subtitle then takes the
  // title's row.
  l.subtitle_row = l.top + framed + (h != 2 ? 1 : 0);
  for (int n = 1; n <= l.count; ++n) {
    // Items fill the menu row by row: in 2 columns, item 7 gets row 4 and column 1.
    const int r = n / l.columns + (n % l.columns != 0 ? 1 : 0);
    const int c = n % l.columns == 0 ? l.columns : n % l.columns;
    l.places[n].x = l.left + menu.gap + 1 + framed + (c - 1) * (l.width + 1);
    l.places[n].y = l.top + r + h - (l.frame_style == 0 ? 1 : 0);
  }
  l.menu = std::move(menu);
  return l;
}

}  // namespace docenta::menu
