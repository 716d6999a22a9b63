/*
 * Draws a framed list of texts, lets keys and mouse move a highlight bar over it, and reports the
 * highlighted item, the ticks and the last key. A run fixes the layout once, draws the box and
 * then loops: each key passes the hook, the select keys and the mark keys before it can move the
 * bar. Items are numbered from 1. Moves change the current item and the first item shown together,
 * so that the bar stays inside the window, and then repaint just the bar or the whole window.
 */
#include "help/pick_list.h"

#include <string_view>

#include "help/pick_list_layout.h"
#include "screen/colour.h"
#include "screen/keyboard.h"
#include "screen/machine.h"
#include "screen/text_helpers.h"

namespace docenta::help {

KeySet KeysOf(std::initializer_list<std::uint8_t> keys) {
  KeySet set;
  for (std::uint8_t k : keys) set.set(k);
  return set;
}

KeySet DefaultSelectKeys() { return KeysOf({screen::key::kEnter, screen::key::kMouseLeftButton}); }

PickListSettings PickListDefaults(bool colour_screen) {
  PickListSettings s;
  s.select_keys = DefaultSelectKeys();
  s.mark_keys = KeysOf({screen::key::kSpace});
  if (colour_screen) {
    s.frame_fore = 14;
    s.frame_back = 1;
    s.norm_fore = 7;
    s.norm_back = 1;
    s.high_fore = 15;
    s.high_back = 4;
  } else {
    s.frame_fore = 15;
    s.frame_back = 0;
    s.norm_fore = 7;
    s.norm_back = 0;
    s.high_fore = 15;
    s.high_back = 0;
  }
  return s;
}

namespace {

constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;

// Holds references to the machine, the settings and the items, so all of them must outlive it. The
// member order matters: the layout is computed from the kit, settings and items declared before
// it.
class PickList {
 public:
  PickList(screen::Machine& pc, const PickListSettings& s, const std::vector<std::string>& items)
      : pc_(pc),
        kit_(pc.kit()),
        s_(s),
        items_(items),
        l_(LayOutPickList(s, items, kit_.ScreenRows())) {}

  PickListResult Run();

 private:
  int n() const { return l_.count; }
  // With no rows this is one less than the first item, so no item counts as shown and nothing is
  // drawn.
  int Last() const { return first_ + l_.rows - 1; }  // the last item shown
  bool Shown(int i) const { return i >= first_ && i <= Last(); }
  std::string_view Text(int i) const { return items_[static_cast<std::size_t>(i - 1)]; }

  void DrawItem(int i, bool highlighted);
  void DrawArrows();
  void Redraw();
  void MoveTo(int i);
  void Step(int to);  // the Up and Down rules: scroll by one where the bar leaves the window
  void ActOn(std::uint8_t key);
  void SearchLetter(char letter);

  screen::Machine& pc_;
  screen::ScreenKit& kit_;
  const PickListSettings& s_;
  const std::vector<std::string>& items_;
  const PickListLayout l_;
  int first_ = 1;    // FirstShown
  int current_ = 1;  // Current
  std::array<bool, kPickListMaxItems + 1> ticks_{};
  bool ended_ = false;
};

void PickList::DrawItem(int i, bool highlighted) {
  if (i < 1 || i > n() || !Shown(i)) return;
  const int x = l_.left + 1;
  const int y = l_.top + 1 + (i - first_);
  const char mark = ticks_[static_cast<std::size_t>(i)] ? s_.mark_char : ' ';
  const std::string text = screen::PadText(Text(i), static_cast<std::size_t>(l_.width));
  std::string line;
  line.reserve(text.size() + 4);
  line.push_back(highlighted ? s_.left_marker : ' ');
  line.push_back(mark);
  line.push_back(' ');
  line += text;
  line.push_back(highlighted ? s_.right_marker : ' ');
  if (highlighted) {
    kit_.WriteWithAttr(x, y, AttrOf(s_.high_fore, s_.high_back), line);
    return;
  }
  kit_.WriteWithAttr(x, y, AttrOf(s_.norm_fore, s_.norm_back), line);
  const int p = screen::FirstLetterPos(Text(i));
  // A capital beyond a text field cut shorter than the item is not on the screen.
  if (p > 0 && p <= l_.width) {
    // The line starts at left + 1 with a marker, the tick and a blank, so text position 1 falls on
    // column left + 4.
    kit_.WriteWithAttr(l_.left + 3 + p, y, AttrOf(s_.letter_fore, s_.norm_back),
                       Text(i).substr(static_cast<std::size_t>(p - 1), 1));
  }
}

void PickList::DrawArrows() {
  if (!l_.scrolls) return;
  const std::uint8_t attr = AttrOf(s_.frame_fore, s_.frame_back);
  const int up_row = l_.top + 1;
  const int down_row = l_.bottom - 1;
  if (first_ > 1) {
    kit_.WriteWithAttr(l_.right, up_row, attr, std::string(1, kArrowUp));
  } else {
    // Restoring this piece of the frame wipes out an arrow left from an earlier scroll position.
    kit_.VertLine(l_.right, up_row, up_row, s_.frame_fore, s_.frame_back, s_.frame_style);
  }
  if (Last() < n()) {
    kit_.WriteWithAttr(l_.right, down_row, attr, std::string(1, kArrowDown));
  } else {
    kit_.VertLine(l_.right, down_row, down_row, s_.frame_fore, s_.frame_back, s_.frame_style);
  }
}

void PickList::Redraw() {
  for (int i = first_; i <= Last() && i <= n(); ++i) {
    if (i != current_) DrawItem(i, false);
  }
  DrawItem(current_, true);
  DrawArrows();
}

void PickList::MoveTo(int i) {
  DrawItem(current_, false);
  current_ = i;
  DrawItem(current_, true);
}

// Scrolling by one row is enough because the target is a neighbour of the current item, the item
// itself, or a wrap to the other end, which happens only when the whole list is shown.
void PickList::Step(int to) {
  DrawItem(current_, false);
  current_ = to;
  if (current_ > Last()) {
    ++first_;
    Redraw();
  } else if (current_ < first_) {
    --first_;
    Redraw();
  } else {
    DrawItem(current_, true);
  }
}

void PickList::SearchLetter(char letter) {
  // Goes round the list once from the next item: with 5 items and the bar on 4 it tries 5, 1, 2,
  // 3. The modulo needs at least one item, which the row check in ActOn ensures.
  for (int i = current_ % n() + 1; i != current_; i = i % n() + 1) {
    if (screen::FirstLetterOf(Text(i)) != letter) continue;
    if (Shown(i)) {
      MoveTo(i);
      return;
    }
    current_ = i;
    // The found item becomes the top row unless that would leave blank rows: with 20 items and 10
    // rows, item 15 gives a window of 11 to 20.
    first_ = i + l_.rows - 1 > n() ? n() - (l_.rows - 1) : i;
    Redraw();
    return;
  }
}

void PickList::ActOn(std::uint8_t key) {
  namespace k = screen::key;
  if (key == k::kEsc || key == k::kMouseRightButton) {
    if (s_.escape_allowed) ended_ = true;
    return;
  }
  // Nothing but ending the list means anything while no item is shown.
  if (l_.rows == 0) return;
  const int rows = l_.rows;
  switch (key) {
    case k::kDown:
    case k::kMouseDown:
      if (current_ < n()) {
        Step(current_ + 1);
      } else {
        // Only the arrow key wraps round, and only in a list that fits its window; otherwise the
        // bar stays where it is.
        Step(!l_.scrolls && key == k::kDown ? 1 : current_);
      }
      return;
    case k::kUp:
    case k::kMouseUp:
      if (current_ >= 2) {
        Step(current_ - 1);
      } else {
        Step(!l_.scrolls && key == k::kUp ? n() : current_);
      }
      return;
    case k::kHome:
      if (current_ != 1) {
        current_ = 1;
        first_ = 1;
        Redraw();
      }
      return;
    case k::kEnd:
      if (current_ != n()) {
        current_ = n();
        first_ = n() - rows + 1;
        Redraw();
      }
      return;
    case k::kPgUp:
      if (!l_.scrolls) {
        if (current_ > 1) MoveTo(1);
      } else if (current_ > rows) {
        current_ -= rows;
        first_ = first_ > rows ? first_ - rows : 1;
        Redraw();
      } else {
        current_ = 1;
        first_ = 1;
        Redraw();
      }
      return;
    case k::kPgDn:
      if (!l_.scrolls) {
        if (current_ < n()) MoveTo(n());
      } else if (current_ + rows <= n()) {
        current_ += rows;
        // With 25 items, 10 rows, the window at 1 and the bar on 3, this gives window 11 and bar
        // 13. The next press would need item 30, so the window stops at 16 while the bar goes to
        // 23.
        first_ = first_ + 2 * rows - 1 > n() ? n() - (rows - 1) : first_ + rows;
        Redraw();
      } else {
        current_ = n();
        first_ = n() - (rows - 1);
        Redraw();
      }
      return;
    default:
      if (key >= 'A' && key <= 'Z') SearchLetter(static_cast<char>(key));
      return;
  }
}

PickListResult PickList::Run() {
  kit_.DrawBox(l_.left, l_.top, l_.right, l_.bottom, s_.frame_fore, s_.frame_back, s_.frame_style);
  kit_.ClearArea(l_.left + 1, l_.top + 1, l_.right - 1, l_.bottom - 1, s_.norm_fore, s_.norm_back);
  Redraw();

  std::uint8_t key = 0;
  while (!ended_) {
    key = pc_.keyboard().GetKey();
    // The hook comes before every test, so it can turn a key into a select key or cancel it with
    // 0.
    if (s_.pick_key_hook) s_.pick_key_hook(key, static_cast<std::uint8_t>(current_));
    if (s_.select_keys.test(key)) break;
    if (key == 0) continue;
    if (s_.mark_keys.test(key) && s_.marking_allowed) {
      // Without this check a tick would be recorded for an item that isn't on the screen.
      if (l_.rows == 0) continue;
      ticks_[static_cast<std::size_t>(current_)] = !ticks_[static_cast<std::size_t>(current_)];
      DrawItem(current_, true);
      continue;
    }
    // Folded to capitals only here, so the select and mark sets are tested against the key as
    // typed.
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
    ActOn(key);
  }

  PickListResult result;
  result.last_key = key;
  result.choice = n() == 0 ? 0 : static_cast<std::uint8_t>(current_);
  result.marks = ticks_;
  return result;
}

}  // namespace

PickListResult RunPickList(screen::Machine& pc, const PickListSettings& settings,
                           const std::vector<std::string>& items) {
  return PickList(pc, settings, items).Run();
}

}  // namespace docenta::help
