/*
 * Drives LetterChoice with keys queued on the bench's host before the call, then checks the item
 * it returns and the colours it leaves on the screen. The labels stand one below the other from
 * row 11, so an item's number gives its row.
 */
#include "quiz/letter_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/keyboard.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class LetterChoiceTest : public PlayerBench {
 protected:
  // Makes labels " A.", " B." and so on from column 3, item i on row 10 + i.
  std::vector<ChoiceLabel> Labels(int n) {
    std::vector<ChoiceLabel> out;
    for (int i = 1; i <= n; ++i)
      out.push_back({3, 10 + i, std::string(" ") + static_cast<char>('A' + i - 1) + "."});
    return out;
  }
  void Extended(std::uint8_t scan) { host.Key(0, scan); }
  // Column 4 holds the letter itself, since the label begins with a blank in column 3.
  std::uint8_t LabelAttr(int item) { return CellAt(4, 10 + item).attr; }

  // Letters up to f choose an item here, and h has no meaning of its own; in test_answers the
  // final true makes h take the last item.
  LetterChoiceUse choices{'f', ColourPair{0, 7}, std::nullopt, false};
  LetterChoiceUse test_answers{'f', ColourPair{0, 7}, std::nullopt, true};
};

struct KeysCase {
  const char* name;
  int items;
  int start;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> keys;  // character, scan code
  int taken;
};

class LetterChoiceKeys : public LetterChoiceTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(LetterChoiceKeys, TakeTheItem) {
  for (auto [ch, scan] : GetParam().keys) host.Key(ch, scan);
  const auto result = LetterChoice(p, Labels(GetParam().items), GetParam().start, choices);
  EXPECT_EQ(result.item, GetParam().taken);
  EXPECT_FALSE(result.ended);
  EXPECT_EQ(LabelAttr(result.item), AttrOf(kChoiceHighlight));
}

// With three items, e is still a letter of the use (a to f) but has no item, so it takes item 1; g
// lies past f and is ignored even with six items. Three Downs from item 1 go 2, 3 and back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterChoiceKeys,
    ::testing::Values(
        KeysCase{"LetterTakesAtOnce", 3, 1, {{'c', 0}}, 3},
        KeysCase{"CapitalLetter", 3, 1, {{'B', 0}}, 2},
        KeysCase{"LetterBeyondTheItemsTakesTheFirst", 3, 2, {{'e', 0}}, 1},
        KeysCase{"EnterTakesTheCurrent", 4, 3, {{13, 0x1C}}, 3},
        KeysCase{"DownWrapsToTheFirst", 3, 1, {{0, 80}, {0, 80}, {0, 80}, {13, 0}}, 1},
        KeysCase{"UpWrapsToTheLast", 3, 1, {{0, 72}, {13, 0}}, 3},
        KeysCase{"SpaceMovesOn", 3, 1, {{' ', 0x39}, {13, 0}}, 2},
        KeysCase{"OtherKeysDoNothing", 3, 1, {{'x', 0}, {'h', 0}, {13, 0}}, 1},
        KeysCase{"LetterAfterTheLastOfTheUseIsNoLetter", 6, 1, {{'g', 0}, {13, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LetterChoiceTest, LabelsAreWrittenInTheNormalColoursAndOnlyTheCurrentHighlighted) {
  host.Key(0, 80);  // Down
  host.Key(13);
  LetterChoice(p, Labels(3), 1, choices);
  // RowText counts from 0 and screen columns from 1, so index 2 is column 3.
  EXPECT_EQ(RowText(11).substr(2, 3), " A.");
  EXPECT_EQ(LabelAttr(1), AttrOf(0, 7));
  EXPECT_EQ(LabelAttr(2), AttrOf(15, 4));
  EXPECT_EQ(LabelAttr(3), AttrOf(0, 7));
}

TEST_F(LetterChoiceTest, TheEndingKeyEndsTheSelection) {
  // Key 24 is given as the ending key, so it ends the selection without a letter or Enter.
  LetterChoiceUse left_list{'j', ColourPair{15, 0}, std::uint8_t{24}, false};
  host.Key(24);
  const auto result = LetterChoice(p, Labels(4), 1, left_list);
  EXPECT_TRUE(result.ended);
}

TEST_F(LetterChoiceTest, HTakesTheLastItemOfATestScreen) {
  host.Key('H');
  EXPECT_EQ(LetterChoice(p, Labels(4), 1, test_answers).item, 4);
  host.Key('h');
  EXPECT_EQ(LetterChoice(p, Labels(3), 2, test_answers).item, 3);
}

}  // namespace
}  // namespace docenta
