/*
 * Decides the effect of a key from its arguments alone, without drawing or keeping state.
 * ActOnMenuKey first handles the keys that can end even an empty menu, then returns early if there
 * are no items, then tries the movement keys and last the labels that the pick style allows. Items
 * are numbered row by row, so one row down is the item number plus the column count.
 */
#include "menu/menu_keys.h"

#include "screen/keyboard.h"
#include "screen/text_helpers.h"

namespace docenta::menu {
namespace {

namespace key = screen::key;

MenuKeyOutcome Move(int to) { return {static_cast<std::int16_t>(to), false, 0}; }
MenuKeyOutcome Choose(int item) { return {static_cast<std::int16_t>(item), true, 0}; }

int DownFrom(int c, int columns, int count) {
  // With fewer items than columns there is a single row; the rule below would run past the
  // last item, so the bar steps to the next item and wraps, as "top of the next column" means
  // there.
  if (count < columns) return c + 1 > count ? 1 : c + 1;
  const int next = c + columns;
  // With 7 items in 2 columns, 6 leads to 8, past the end, and 8 % 2 + 1 gives item 1; 7 leads to
  // 9 and so to item 2.
  return next > count ? (next % columns) + 1 : next;
}

int UpFrom(int c, int columns, int count) {
  if (count < columns) return c - 1 < 1 ? count : c - 1;
  const int next = c - columns;
  if (next >= 1) return next;
  // Going up from the top row leads to the bottom of the column before it. With 7 items in 2
  // columns, item 2 gives p = 5, and since 7 still exists it is taken; item 1 gives 4 and then 6.
  const int p = columns * ((count / columns) - 1) + c - 1;
  return p + columns <= count ? p + columns : p;
}

int CapitalMatch(const MenuLayout& l, std::uint8_t letter, int from) {
  for (int k = 0; k < l.count; ++k) {
    // The search begins with the current item and wraps: from 3 of 4 it tries 3, 4, 1, 2.
    const int item = (from - 1 + k) % l.count + 1;
    if (static_cast<std::uint8_t>(screen::FirstLetterOf(l.menu.items[item])) == letter) return item;
  }
  return 0;
}

}  // namespace

MenuKeyOutcome ActOnMenuKey(const MenuLayout& l, std::uint8_t code, std::int16_t choice,
                            std::int16_t hook_code) {
  const int c = choice;
  const int cols = l.columns;
  const int count = l.count;
  const MenuKeyOutcome stay = Move(c);
  switch (code) {
    case key::kEnter:
    case key::kMouseLeftButton:
      return {choice, true, 0};
    // A 0 is the hook's request to end, and its code becomes the result.
    case 0:
      return {choice, true, hook_code};
    case key::kEsc:
    case key::kMouseRightButton:
      if (l.menu.escape_allowed) return {choice, true, 1};
      return count >= 1 ? Move(count) : stay;
    default:
      break;
  }
  // The moves below assume that items exist; Move(1), for one, would otherwise point at nothing.
  if (count < 1) return stay;
  switch (code) {
    case key::kDown:
      return Move(DownFrom(c, cols, count));
    case key::kUp:
      return Move(UpFrom(c, cols, count));
    case key::kRight:
    case key::kSpace:
      return Move(c + 1 > count ? 1 : c + 1);
    case key::kLeft:
      return Move(c - 1 < 1 ? count : c - 1);
    case key::kHome:
      return Move(1);
    case key::kEnd:
      return Move(count);
    // Mouse moves do not wrap as the arrow keys do.
    case key::kMouseDown:
      return c + cols <= count ? Move(c + cols) : stay;
    case key::kMouseUp:
      return c - cols >= 1 ? Move(c - cols) : stay;
    case key::kMouseRight:
      return c + 1 <= count && c % cols != 0 ? Move(c + 1) : stay;
    case key::kMouseLeft:
      return c > 1 && c % cols != 1 ? Move(c - 1) : stay;
    default:
      break;
  }
  if (code >= key::kF1 && code <= key::kF10) {
    const int k = code - key::kF1 + 1;
    if (l.pick_style == kPickByFunctionKey && k <= count) return Choose(k);
    return stay;
  }
  if (code >= '0' && code <= '9') {
    const int d = code - '0';
    // Digits also pick in a menu labelled with function keys, but reach item 9 at most.
    const bool numbered = l.pick_style == kPickByNumber || l.pick_style == kPickByFunctionKey;
    if (numbered && d >= 1 && d <= count) return Choose(d);
    return stay;
  }
  if (code >= 'A' && code <= 'Z') {
    if (l.pick_style == kPickByLetter) {
      const int k = code - 'A' + 1;
      return k <= count ? Choose(k) : stay;
    }
    if (l.pick_style == kPickByCapital) {
      const int item = CapitalMatch(l, code, c);
      return item != 0 ? Choose(item) : stay;
    }
  }
  return stay;
}

}  // namespace docenta::menu
