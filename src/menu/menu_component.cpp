/*
 * Runs a menu from the first drawing to the final choice. ShowMenu has LayOutMenu work out the
 * positions, draws the frame, headings and items, then loops: a key is read, offered to the hook,
 * upper-cased and judged by ActOnMenuKey, which draws nothing itself. The drawing helpers take
 * their coordinates from the layout, so they must be given the finished MenuLayout and not the
 * caller's record.
 */
#include "menu/menu_component.h"

#include <algorithm>
#include <string>

#include "menu/menu_keys.h"
#include "menu/menu_layout.h"
#include "screen/machine.h"
#include "screen/text_helpers.h"

namespace docenta::menu {
namespace {

constexpr char kPointer = 16;  // the right-pointing triangle
constexpr char kHeadingBar = static_cast<char>(223);
constexpr char kSingleLine = static_cast<char>(196);

void DrawItem(screen::ScreenKit& kit, const MenuLayout& l, int n, bool highlighted) {
  // DrawMenu passes the choice even when the menu has no items, so numbers outside 1..count are
  // dropped here.
  if (n < 1 || n > l.count) return;
  const MenuRecord& m = l.menu;
  const MenuPlace at = l.places[n];
  const std::string_view text = m.items[n];
  if (highlighted) {
    kit.WriteAt(at.x, at.y, m.high_fore, m.high_back, text);
    kit.WriteAt(at.x - 1, at.y, m.frame_fore, m.high_back, std::string(1, kPointer));
    return;
  }
  kit.WriteAt(at.x, at.y, m.norm_fore, m.norm_back, text);
  // The blank wipes the pointer left from when this item was highlighted.
  kit.WriteAt(at.x - 1, at.y, m.norm_fore, m.norm_back, " ");
  if (l.pick_style == kPickByCapital) {
    // pos counts from 1: for a letter at position 3 the cell is at.x + 2 and the text index 2.
    const int pos = screen::FirstLetterPos(text);
    if (pos > 0) {
      kit.WriteAt(at.x + pos - 1, at.y, m.high_fore, m.norm_back, text.substr(pos - 1, 1));
    }
  }
}

void DrawBlankShadow(screen::ScreenKit& kit, const MenuLayout& l) {
  const MenuRecord& m = l.menu;
  // The shadow starts one row below the top and one column left of the menu, and the screen's last
  // row cuts it off.
  for (int y = l.top + 1; y <= l.bottom + 1 && y <= kit.ScreenRows(); ++y) {
    kit.WriteAt(l.left - 1, y, m.norm_fore, 0, " ");
  }
  const int length = l.right - l.left - 1;
  if (length > 0 && l.bottom + 1 <= kit.ScreenRows()) {
    kit.WriteAt(l.left, l.bottom + 1, m.norm_fore, 0, std::string(length, ' '));
  }
}

void DrawFrame(screen::ScreenKit& kit, const MenuLayout& l) {
  const MenuRecord& m = l.menu;
  if (l.frame_style >= 1 && l.frame_style <= 4) {
    kit.DrawBox(l.left, l.top, l.right, l.bottom, m.frame_fore, m.norm_back, l.frame_style);
  } else if (l.frame_style >= 6) {
    // Styles 6 to 9 use the boxes 1 to 4 again, so 7 draws box 2.
    kit.DrawBox(l.left, l.top, l.right, l.bottom, m.frame_fore, m.norm_back, l.frame_style - 5);
  } else if (l.frame_style == 5) {
    const int length = l.right - l.left + 1;
    if (length > 0) {
      kit.WriteAt(l.left, l.top, m.frame_fore, m.norm_back, std::string(length, kHeadingBar));
      // heading_rows counts both rules: with two headings it is 4, so the bar is on top, the
      // headings take the next two rows and this line is on top + 3.
      kit.WriteAt(l.left, l.top + l.heading_rows - 1, m.frame_fore, m.norm_back,
                  std::string(length, kSingleLine));
    }
  }
}

void DrawMenu(screen::ScreenKit& kit, const MenuLayout& l, int choice) {
  DrawFrame(kit, l);
  const MenuRecord& m = l.menu;
  if (!m.title.empty())
    kit.WriteCentred(l.left, l.right, l.title_row, m.high_fore, m.norm_back, m.title);
  if (!m.subtitle.empty()) {
    kit.WriteCentred(l.left, l.right, l.subtitle_row, m.high_fore, m.norm_back, m.subtitle);
  }
  for (int n = 1; n <= l.count; ++n) DrawItem(kit, l, n, false);
  // The chosen item is drawn a second time, over its plain form.
  DrawItem(kit, l, choice, true);
}

}  // namespace

void ShowMenu(screen::Machine& pc, MenuRecord menu, bool in_window, std::int16_t& choice,
              std::int16_t& result) {
  screen::ScreenKit& kit = pc.kit();
  // The parameter is moved from here; its texts are read through l.menu afterwards.
  const MenuLayout l = LayOutMenu(std::move(menu), kit.ScreenRows());
  const MenuRecord& m = l.menu;
  // The callers pass 1 or an earlier result; anything else (or a choice beyond a menu cut to
  // the screen) is brought into range so that the bar is always on an item.
  if (l.count >= 1) choice = static_cast<std::int16_t>(std::clamp<int>(choice, 1, l.count));

  // The kit refuses a window while a hidden page is active; then there is nothing of ours to
  // close afterwards.
  bool window_opened = false;
  if (in_window) {
    window_opened =
        kit.OpenWindow(l.left, l.top, l.right, l.bottom, m.norm_fore, m.norm_back, l.frame_style);
  } else {
    kit.ClearArea(l.left, l.top, l.right, l.bottom, m.norm_fore, m.norm_back);
    if (l.shadow) DrawBlankShadow(kit, l);
  }
  DrawMenu(kit, l, choice);

  // Saved before CursorOff so that the shape can be put back when the loop ends.
  const screen::ScreenKit::CursorState cursor = kit.GetCursorState();
  kit.CursorOff();
  pc.keyboard().SetMouseThresholdX(2);
  std::int16_t hook_code = 0;
  for (;;) {
    std::uint8_t key = pc.keyboard().GetKey();
    // The hook sees the key before upper-casing and may replace it. hook_code lives outside the
    // loop, so a value the hook sets stays until it sets another. An empty hook must not be
    // called, as std::function would throw.
    if (m.menu_key_hook) m.menu_key_hook(key, choice, hook_code);
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
    const MenuKeyOutcome outcome = ActOnMenuKey(l, key, choice, hook_code);
    // Only the two items that change are redrawn. This happens before the ending test, so an item
    // picked by its label is highlighted even as the menu ends.
    if (outcome.choice != choice) {
      DrawItem(kit, l, choice, false);
      choice = outcome.choice;
      DrawItem(kit, l, choice, true);
    }
    if (outcome.ends) {
      result = outcome.result;
      break;
    }
  }
  kit.SetCursorShape(cursor.start, cursor.end);
  if (window_opened) kit.CloseWindow();
}

}  // namespace docenta::menu
