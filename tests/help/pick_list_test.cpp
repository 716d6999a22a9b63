// The pick list on a screen: drawing, scrolling with its arrows, the keys, letters, ticks.
#include "help/pick_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/keyboard.h"
#include "screen/machine.h"
#include "screen/program_end.h"
#include "support/fake_host.h"

namespace docenta::help {
namespace {

using testing::FakeHost;

// Keys without a character, such as the arrows, reach the program as character 0 with one of these
// scan codes.
constexpr std::uint8_t kScanEsc = 1, kScanEnter = 28, kScanSpace = 57, kScanUp = 72, kScanDown = 80,
                       kScanHome = 71, kScanEnd = 79, kScanPgUp = 73, kScanPgDn = 81;
// The colours of the colour defaults: a plain item, the highlighted one, the frame, and the
// capital that picks an item.
constexpr std::uint8_t kNormal = AttrOf(7, 1), kHigh = AttrOf(15, 4), kFrame = AttrOf(14, 1),
                       kLetter = AttrOf(15, 1);
constexpr std::uint8_t kVertical = 179, kArrowUp = 24, kArrowDown = 25;

// An item line as the list draws it, W + 4 cells: markers or blanks around the tick cell, a
// blank and the text padded to W.
std::string Line(const std::string& text, int width, bool highlighted, bool ticked = false) {
  std::string line;
  line.push_back(highlighted ? '\x10' : ' ');
  line.push_back(ticked ? '\xFB' : ' ');
  line.push_back(' ');
  line += text;
  // Pads up to the closing marker. For W = 8 that is 11 cells and the marker makes 12, which fill
  // columns 34 to 45 inside a frame from 33 to 46.
  line.resize(static_cast<std::size_t>(width) + 3, ' ');
  line.push_back(highlighted ? '\x11' : ' ');
  return line;
}

// The names have no capital, so their lines have one colour throughout. Three items give W = 7 and
// twenty give W = 8, but both frames start at column 33, which is why the tests read either list
// from column 34.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("item " + std::to_string(i));
  return items;
}

// A test first queues its keys with Keys, then calls Run, which takes them from the host, and then
// looks at the result or the screen. The host, machine and settings are new for each test but
// shared by the runs within one, so a second Run draws on the same screen and keeps changed
// settings.
class PickListTest : public ::testing::Test {
 protected:
  // Keys by their names; the mouse moves come in through the hook, which stands for the
  // kit's reports of them: '+' is the mouse moved down, '-' up, '<' the right button.
  void Keys(const std::string& names) {
    // Names are separated by exactly one blank; two in a row make an empty name, which Key reports
    // as a failure.
    std::size_t at = 0;
    while (at < names.size()) {
      std::size_t end = names.find(' ', at);
      if (end == std::string::npos) end = names.size();
      Key(names.substr(at, end - at));
      at = end + 1;
    }
  }
  void Key(const std::string& name) {
    if (name == "Enter") return host.Key(13, kScanEnter);
    if (name == "Esc") return host.Key(27, kScanEsc);
    if (name == "Space") return host.Key(32, kScanSpace);
    if (name == "Up") return host.Key(0, kScanUp);
    if (name == "Down") return host.Key(0, kScanDown);
    if (name == "Home") return host.Key(0, kScanHome);
    if (name == "End") return host.Key(0, kScanEnd);
    if (name == "PgUp") return host.Key(0, kScanPgUp);
    if (name == "PgDn") return host.Key(0, kScanPgDn);
    // A single character goes in as itself. '+', '-', '<' and '0' get their special meaning later,
    // in the hook that Run sets.
    if (name.size() == 1) return host.Key(static_cast<std::uint8_t>(name[0]));
    FAIL() << "no key " << name;
  }

  // Runs the list; nothing when the keys ran out before it ended (the screen shows where it
  // stood).
  std::optional<PickListResult> Run(const std::vector<std::string>& items) {
    // The key comes by reference, so the list acts on what the hook leaves in it; 0 means no key.
    // Run sets this hook every time, and hook_calls keeps growing over the runs of one test.
    settings.pick_key_hook = [this](std::uint8_t& key, std::uint8_t current) {
      hook_calls.push_back(current);
      if (key == '+') key = 129;
      if (key == '-') key = 128;
      if (key == '<') key = 132;
      if (key == '0') key = 0;
    };
    try {
      return RunPickList(pc, settings, items);
    } catch (const ProgramEnd&) {
      return std::nullopt;
    }
  }

  screen::Cell At(int x, int y) { return pc.display().visible().Get(x, y); }
  std::string Text(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(At(x + i, y).ch));
    return s;
  }
  // Expects one colour in all cells, so it suits the highlighted line and items without a capital;
  // a plain item with a capital has one cell in the letter colour.
  void ExpectLine(int x, int y, const std::string& text, std::uint8_t attr) {
    EXPECT_EQ(Text(x, y, static_cast<int>(text.size())), text) << "row " << y;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      EXPECT_EQ(At(x + i, y).attr, attr) << "column " << x + i << ", row " << y;
    }
  }

  // Must stay above pc: members are built in the order they are declared, and the machine is built
  // from the host.
  FakeHost host;
  screen::Machine pc{host, true};
  PickListSettings settings = PickListDefaults(true);
  std::vector<std::uint8_t> hook_calls;
};

TEST_F(PickListTest, DrawsThreeItemsInTheWorkedLayout) {
  // The box stays on the screen after Enter has ended the list, so the drawing can be checked
  // after the result.
  Keys("Enter");
  const auto r = Run({"Alpha", "the Long Top", "Nine char"});  // lengths 5, 12, 9
  ASSERT_TRUE(r);
  EXPECT_EQ(r->choice, 1);
  EXPECT_EQ(r->last_key, 13);
  // W = 13, D = 19: frame 30..48 x 7..11.
  EXPECT_EQ(At(30, 7), (screen::Cell{218, kFrame}));
  EXPECT_EQ(At(48, 7), (screen::Cell{191, kFrame}));
  EXPECT_EQ(At(30, 11), (screen::Cell{192, kFrame}));
  EXPECT_EQ(At(48, 11), (screen::Cell{217, kFrame}));
  EXPECT_EQ(At(48, 9), (screen::Cell{kVertical, kFrame}));  // no arrows: the list fits
  // The cells next to the frame must still be blank: the list draws nothing outside it.
  EXPECT_EQ(At(29, 8), screen::Cell{});
  EXPECT_EQ(At(49, 8), screen::Cell{});

  // Each line from column 31, 17 cells: the whole inside of the box.
  ExpectLine(31, 8, "\x10  Alpha        \x11", kHigh);
  // The others: blanks around, their first capital again in the letter colour.
  EXPECT_EQ(Text(31, 9, 17), "   the Long Top  ");
  // Character n of an item stands at left + 3 + n, after the marker, tick and blank cells: 30 + 3
  // + 5 = 38.
  EXPECT_EQ(At(30 + 3 + 5, 9), (screen::Cell{'L', kLetter}));  // L is the 5th character
  EXPECT_EQ(At(34, 9).attr, kNormal);
  EXPECT_EQ(At(39, 9).attr, kNormal);
  EXPECT_EQ(At(34, 10), (screen::Cell{'N', kLetter}));
  EXPECT_EQ(At(47, 10), (screen::Cell{' ', kNormal}));
}

// The item is second because the first is highlighted and would not show the plain colours. W = 11
// and D = 17 put the frame at column 31, so the line starts at 32.
TEST_F(PickListTest, ALowerCaseItemHasNoLetterDrawn) {
  Run({"Up", "lower only"});
  ExpectLine(32, 9, Line("lower only", 11, false), kNormal);
}

TEST_F(PickListTest, TwentyItemsScrollWithArrows) {
  Run(Numbered(20));
  // W = 8, D = 14: frame 33..46 x 7..18.
  EXPECT_EQ(At(46, 17), (screen::Cell{kArrowDown, kFrame}));
  // The window starts at item 1, so the right frame side keeps its line here: an arrow appears
  // just on the end where more items follow.
  EXPECT_EQ(At(46, 8), (screen::Cell{kVertical, kFrame}));
  ExpectLine(34, 8, Line("item 1", 8, true), kHigh);
  ExpectLine(34, 17, Line("item 10", 8, false), kNormal);
}

TEST_F(PickListTest, DownPastTheWindowShiftsItByOne) {
  // Ten steps take the bar from item 1 to 11, one past the window 1..10, which becomes 2..11.
  Keys("Down Down Down Down Down Down Down Down Down Down");
  Run(Numbered(20));
  ExpectLine(34, 8, Line("item 2", 8, false), kNormal);
  ExpectLine(34, 16, Line("item 10", 8, false), kNormal);
  ExpectLine(34, 17, Line("item 11", 8, true), kHigh);
  EXPECT_EQ(At(46, 8), (screen::Cell{kArrowUp, kFrame}));
  EXPECT_EQ(At(46, 17), (screen::Cell{kArrowDown, kFrame}));
}

TEST_F(PickListTest, EndShowsTheLastWindowAndRestoresTheFrameLine) {
  Keys("End");
  Run(Numbered(20));
  ExpectLine(34, 8, Line("item 11", 8, false), kNormal);
  ExpectLine(34, 17, Line("item 20", 8, true), kHigh);
  EXPECT_EQ(At(46, 8), (screen::Cell{kArrowUp, kFrame}));
  EXPECT_EQ(At(46, 17), (screen::Cell{kVertical, kFrame}));

  // End puts the up arrow on the first item row; Home has to turn it back into the frame line, as
  // nothing is above any more.
  Keys("End Home");
  Run(Numbered(20));
  ExpectLine(34, 8, Line("item 1", 8, true), kHigh);
  EXPECT_EQ(At(46, 8), (screen::Cell{kVertical, kFrame}));
  EXPECT_EQ(At(46, 17), (screen::Cell{kArrowDown, kFrame}));
}

struct KeysCase {
  const char* name;
  int items;  // 5 fit the window; 20 scroll
  const char* keys;
  int choice;
};

// Joins the fixture with the case parameter, so the cases can use Keys and Run.
class PickListKeys : public PickListTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(PickListKeys, EndsOnTheItem) {
  const KeysCase& c = GetParam();
  Keys(std::string(c.keys) + " Enter");
  const auto r = Run(Numbered(c.items));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->choice, c.choice);
}

// A list that fits wraps with the arrow keys; one that scrolls stops at its ends, and so do the
// mouse moves in the list that fits. Page keys in a scrolling list go ten items and stop at the
// ends: Down PgDn is 1, 2, 12, and End Up PgUp is 20, 19, 9, while PgUp from item 3 stops at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListKeys,
    ::testing::Values(KeysCase{"DownWrapsToTheFirst", 5, "End Down", 1},
                      KeysCase{"UpWrapsToTheLast", 5, "Up", 5},
                      KeysCase{"MouseDownStopsAtTheLast", 5, "End +", 5},
                      KeysCase{"MouseUpStopsAtTheFirst", 5, "-", 1},
                      KeysCase{"MouseMovesLikeTheKeys", 5, "+ + -", 2},
                      KeysCase{"PgDnJumpsToTheLast", 5, "PgDn", 5},
                      KeysCase{"PgUpJumpsToTheFirst", 5, "Down Down PgUp", 1},
                      KeysCase{"ScrollingDownStaysOnTheLast", 20, "End Down", 20},
                      KeysCase{"ScrollingUpStaysOnTheFirst", 20, "Up", 1},
                      KeysCase{"ScrollingPgDn", 20, "Down PgDn", 12},
                      KeysCase{"ScrollingPgDnNearTheEnd", 20, "PgDn PgDn", 20},
                      KeysCase{"ScrollingPgUp", 20, "End Up PgUp", 9},
                      KeysCase{"ScrollingPgUpNearTheStart", 20, "Down Down PgUp", 1},
                      KeysCase{"HomeAndEnd", 20, "End Home", 1},
                      KeysCase{"OtherKeysAreIgnored", 5, "Down ; 9 !", 2},
                      KeysCase{"AKeyTheHookClearsIsIgnored", 5, "Down 0", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickListTest, PageKeysMoveTheWindowByWholePages) {
  // The bar keeps its row while the window moves by ten, so PgDn followed by PgUp brings back the
  // same picture.
  Keys("Down PgDn");
  Run(Numbered(20));
  // From item 2 in window 1..10, PgDn: item 12 in window 11..20.
  ExpectLine(34, 8, Line("item 11", 8, false), kNormal);
  ExpectLine(34, 9, Line("item 12", 8, true), kHigh);
  Keys("Down PgDn PgUp");
  Run(Numbered(20));
  ExpectLine(34, 8, Line("item 1", 8, false), kNormal);
  ExpectLine(34, 9, Line("item 2", 8, true), kHigh);
}

TEST_F(PickListTest, LettersFindTheNextItemByItsFirstCapital) {
  // The items answer to A, G, G, none and G. Repeated g goes 2, 3, 5 and round to 2 again;
  // "nothing" is passed over as it has no capital. Upper and lower case keys count alike, and Z,
  // which no item has, leaves the bar on item 1.
  const std::vector<std::string> items = {"Apple", "the Green one", "Grape", "nothing", "Gold"};
  // g from Apple: the lower-case word comes before the G of item 2.
  for (const auto& [keys, choice] : std::vector<std::pair<std::string, int>>{{"g", 2},
                                                                             {"g G", 3},
                                                                             {"g g g", 5},
                                                                             {"g g g g", 2},
                                                                             {"Z", 1},
                                                                             {"Down a", 1},
                                                                             {"End G", 2}}) {
    Keys(keys + " Enter");
    const auto r = Run(items);
    ASSERT_TRUE(r) << keys;
    EXPECT_EQ(r->choice, choice) << keys;
  }
  // The G after the lower-case word is the letter drawn in the letter colour.
  Keys("Enter");
  Run(items);
  const int left = (80 - 20) / 2;  // W = 14, D = 20
  EXPECT_EQ(At(left + 3 + 5, 9), (screen::Cell{'G', kLetter}));
  EXPECT_EQ(At(left + 3 + 1, 9), (screen::Cell{'t', kNormal}));
}

TEST_F(PickListTest, ALetterOutsideTheWindowScrollsToIt) {
  std::vector<std::string> items = Numbered(20);
  // X and Y become the one capital in their lines, so each letter finds exactly one item.
  items[14] = "item X";  // 15
  items[4] = "item Y";   // 5
  Keys("x");
  Run(items);
  // 15 + 9 > 20: the last window, 11..20, with item 15 on its fifth row.
  ExpectLine(34, 8, Line("item 11", 8, false), kNormal);
  ExpectLine(34, 12, Line("item X", 8, true), kHigh);
  Keys("y");
  Run(items);
  // Item 5 is shown in the first window: the bar just moves.
  ExpectLine(34, 12, Line("item Y", 8, true), kHigh);
  ExpectLine(34, 8, Line("item 1", 8, false), kNormal);
}

TEST_F(PickListTest, SpaceTicksAndUnticks) {
  Keys("Space");
  Run(Numbered(3));
  // The tick shows on the highlighted line as well, in the highlight colour.
  ExpectLine(34, 8, Line("item 1", 7, true, true), kHigh);
  // Ticked, unticked; 2 ticked; Down Down from 2 wraps to 1, ticked again; the ticks are
  // reported after Esc too.
  Keys("Space Space Down Space Down Down Space Esc");
  const auto r = Run(Numbered(3));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->last_key, 27);
  // Esc too reports the item the bar stood on. The marks are counted from 1, like the choice.
  EXPECT_EQ(r->choice, 1);
  EXPECT_TRUE(r->marks[1]);
  EXPECT_TRUE(r->marks[2]);
  EXPECT_FALSE(r->marks[3]);

  // Item 1 is ticked, then item 2; two Downs pass 3 and wrap to 1, where Space takes the tick
  // away. Just item 2 stays ticked.
  Keys("Space Down Space Down Down Space Enter");
  const auto again = Run(Numbered(3));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->choice, 1);
  EXPECT_FALSE(again->marks[1]);
  EXPECT_TRUE(again->marks[2]);
  EXPECT_FALSE(again->marks[3]);
  // A ticked item that is not highlighted keeps its tick.
  ExpectLine(34, 9, Line("item 2", 7, false, true), kNormal);
}

// Both runs use the same settings, so a mark kept between them would show up in the second result.
TEST_F(PickListTest, TicksStartClearedInEveryRun) {
  Keys("Space Enter");
  ASSERT_TRUE(Run(Numbered(3)));
  Keys("Enter");
  const auto r = Run(Numbered(3));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->marks[1]);
}

TEST_F(PickListTest, WithoutMarkingSpaceDoesNothing) {
  settings.marking_allowed = false;
  Keys("Space Enter");
  const auto r = Run(Numbered(3));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->marks[1]);
  // Space must neither draw a tick nor move the bar.
  ExpectLine(34, 8, Line("item 1", 7, true), kHigh);
}

TEST_F(PickListTest, EscapeCanBeForbidden) {
  settings.escape_allowed = false;
  // Esc and the right button are passed over and the list goes on to read Enter, which reports
  // item 2 and key 13.
  Keys("Down Esc < Enter");
  const auto r = Run(Numbered(3));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->last_key, 13);
  EXPECT_EQ(r->choice, 2);

  settings.escape_allowed = true;
  Keys("Down <");
  const auto right = Run(Numbered(3));
  ASSERT_TRUE(right);
  // The reported key is the one the hook put in place of '<', not the character typed.
  EXPECT_EQ(right->last_key, 132);
  EXPECT_EQ(right->choice, 2);
}

TEST_F(PickListTest, OnlyTheSelectKeysEndTheListWithAChoice) {
  // Replaces the whole set of select keys, so Enter no longer ends the list; if it did, last_key
  // would be 13.
  settings.select_keys = KeysOf({screen::key::kF1});
  Keys("Down Enter");
  host.Key(0, 59);  // F1
  const auto r = Run(Numbered(3));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->last_key, screen::key::kF1);
  EXPECT_EQ(r->choice, 2);
}

TEST_F(PickListTest, TheHookSeesEveryKeyWithTheCurrentItem) {
  Keys("Down Down x Enter");
  ASSERT_TRUE(Run(Numbered(5)));
  // The hook is called before the key acts: the first Down sees item 1 and the second item 2. The
  // x finds nothing and leaves the bar on 3, where Enter passes through the hook as well.
  EXPECT_EQ(hook_calls, (std::vector<std::uint8_t>{1, 2, 3, 3}));
}

TEST_F(PickListTest, AFrameEndingOnTheLastRowShowsFewerRows) {
  // From row 20 the frame has room for just four items above its bottom line on row 25.
  settings.top_row = 20;
  Keys("Down Down Down Down");
  Run(Numbered(10));
  // Frame rows 20..25, items on 21..24: the fifth item scrolls the window by one.
  EXPECT_EQ(At(33, 25).ch, 192);
  ExpectLine(34, 21, Line("item 2", 8, false), kNormal);
  ExpectLine(34, 24, Line("item 5", 8, true), kHigh);
  EXPECT_EQ(At(46, 21), (screen::Cell{kArrowUp, kFrame}));
  EXPECT_EQ(At(46, 24), (screen::Cell{kArrowDown, kFrame}));
}

TEST_F(PickListTest, AnEmptyListEndsWithNoChoice) {
  // The first set shows that moving, searching and ticking do nothing without items and that Enter
  // still ends the list; the second does the same for Esc. Choice 0 means no item, as items count
  // from 1.
  for (const char* keys : {"Down End x Space Enter", "Esc"}) {
    Keys(keys);
    const auto r = Run({});
    ASSERT_TRUE(r) << keys;
    EXPECT_EQ(r->choice, 0) << keys;
    // A frame of two rows: 36..42 x 7..8, nothing inside.
    EXPECT_EQ(At(36, 7), (screen::Cell{218, kFrame}));
    EXPECT_EQ(At(42, 8), (screen::Cell{217, kFrame}));
    // Just below the bottom line: no item row may be drawn there.
    EXPECT_EQ(At(37, 9), screen::Cell{});
  }
}

TEST_F(PickListTest, MonochromeDefaults) {
  // A second machine on the same host, so the keys queued by Keys reach it. RunPickList is called
  // directly because Run would use the colour machine.
  screen::Machine mono{host, false};
  settings = PickListDefaults(false);
  Keys("Enter");
  RunPickList(mono, settings, {"One", "Two"});
  const auto at = [&](int x, int y) { return mono.display().visible().Get(x, y); };
  // W = 4, D = 10: frame 35..44.
  EXPECT_EQ(at(35, 7), (screen::Cell{218, AttrOf(15, 0)}));
  EXPECT_EQ(at(36, 8), (screen::Cell{16, AttrOf(15, 0)}));
  EXPECT_EQ(at(39, 9), (screen::Cell{'T', AttrOf(15, 0)}));
  // In monochrome the letter stands out by brightness: T has 15 where the rest of the item has 7.
  EXPECT_EQ(at(40, 9), (screen::Cell{'w', AttrOf(7, 0)}));
}

}  // namespace
}  // namespace docenta::help
