#pragma once
// The letter-labelled selection of the question screens: the learner moves a highlight over
// labels or presses an item's letter.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/colour.h"

namespace docenta {

struct Player;

struct ChoiceLabel {
  int x = 1;
  int y = 1;
  std::string text;
};

// What differs between the screens that use the selection.
struct LetterChoiceUse {
  char last_letter = 'f';  // the item letters run from a to this one
  ColourPair normal{0, 7};
  std::optional<std::uint8_t> ending_key;  // ends the selection at once
  bool hint_letter = false;                // H or h takes the last item
};

inline constexpr ColourPair kChoiceHighlight{15, 4};

struct LetterChoiceResult {
  int item = 1;  // 1-based: the item taken, or the current one when the selection was ended
  bool ended = false;
};

// start is the item highlighted first (1-based); labels must not be empty.
LetterChoiceResult LetterChoice(Player& p, const std::vector<ChoiceLabel>& labels, int start,
                                const LetterChoiceUse& use);

}  // namespace docenta
