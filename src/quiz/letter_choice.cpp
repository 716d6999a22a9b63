/*
 * Lets the learner pick one of several labels with the arrows, the mouse or a letter. All labels
 * are painted first, then each key either moves the highlight, which repaints just the old and the
 * new label, or ends the loop with the current item as the result.
 */
#include "quiz/letter_choice.h"

#include "screen/keyboard.h"
#include "script/player.h"

namespace docenta {
namespace {

void WriteLabel(Player& p, const ChoiceLabel& label, ColourPair colours) {
  p.pc.kit().WriteAt(label.x, label.y, colours.fore, colours.back, label.text);
}

}  // namespace

LetterChoiceResult LetterChoice(Player& p, const std::vector<ChoiceLabel>& labels, int start,
                                const LetterChoiceUse& use) {
  namespace key = screen::key;
  const int count = static_cast<int>(labels.size());
  LetterChoiceResult result;
  if (count == 0) return result;
  // A position past the last item is the first one, before the first the last one.
  const auto wrap = [count](int item) { return item > count ? 1 : item < 1 ? count : item; };
  int current = wrap(start);
  for (const auto& label : labels) WriteLabel(p, label, use.normal);
  WriteLabel(p, labels[current - 1], kChoiceHighlight);
  const auto move_to = [&](int item) {
    WriteLabel(p, labels[current - 1], use.normal);
    current = wrap(item);
    WriteLabel(p, labels[current - 1], kChoiceHighlight);
  };
  auto& keyboard = p.pc.keyboard();
  for (;;) {
    // Keys still waiting are dropped before every read, so one pressed during an earlier pause or
    // sound cannot choose an item.
    keyboard.FlushKeys();
    const std::uint8_t k = keyboard.GetKey();
    const char lower = static_cast<char>(k >= 'A' && k <= 'Z' ? k + ('a' - 'A') : k);
    // Letters are tested first, so h means the hint only where last_letter comes before it. A
    // letter beyond the labels wraps too: e with four labels takes item 1.
    if (lower >= 'a' && lower <= use.last_letter) {
      move_to(lower - 'a' + 1);
      break;
    }
    if (k == key::kLeft || k == key::kUp || k == key::kMouseUp || k == key::kMouseLeft) {
      move_to(current - 1);
    } else if (k == key::kRight || k == key::kDown || k == key::kMouseDown ||
               k == key::kMouseRight || k == key::kSpace) {
      move_to(current + 1);
    } else if (k == key::kEnter || k == key::kMouseLeftButton) {
      break;
    } else if (use.ending_key && k == *use.ending_key) {
      result.ended = true;
      break;
    } else if (use.hint_letter && lower == 'h') {
      move_to(count);
      break;
    }
  }
  result.item = current;
  return result;
}

}  // namespace docenta
