/*
 * Runs whole menus through ShowMenu on a machine driven by a fake host, then checks the screen
 * cells and the two output arguments. A test queues its input first, because ShowMenu does not
 * return until a key ends the menu. The choice passed in is the item the bar starts on, and the
 * same variable receives the item the menu ended on. State that exists just while the menu waits,
 * such as a hidden cursor or an open window, is captured by a key hook, since it is gone once the
 * call returns.
 */
#include "menu/menu_component.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::menu {
namespace {

using testing::FakeHost;

// Scan codes of the PC keyboard.
constexpr std::uint8_t kScanEsc = 1, kScanEnter = 28, kScanUp = 72, kScanDown = 80, kScanF1 = 59;

// GoogleTest builds a new fixture for each test, so screen, choice and result do not leak between
// tests. They do carry over between two ShowMenu calls inside one test, which is why some tests
// set choice again.
class MenuComponent : public ::testing::Test {
 protected:
  void Enter() { host.Key(13, kScanEnter); }
  void Esc() { host.Key(27, kScanEsc); }
  void Down() { host.Key(0, kScanDown); }
  void Up() { host.Key(0, kScanUp); }
  // Valid for k from 1 to 10, whose scan codes run on without a gap: F(10) sends 59 + 10 - 1 = 68.
  // F11 and F12 do not continue this sequence.
  void F(int k) { host.Key(0, static_cast<std::uint8_t>(kScanF1 + k - 1)); }

  // Columns and rows count from 1, column first, so the page runs from (1, 1) to (80, 25).
  screen::Cell At(int x, int y) { return pc.display().visible().Get(x, y); }
  std::string Text(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(At(x + i, y).ch));
    return s;
  }

  // The longest item has 8 characters, so the others are padded to 8. With gap 3 and top 10 the
  // frame covers columns 31..48 and rows 10..15, and the item text starts in column 36; the cell
  // positions in the tests below rest on these numbers.
  MenuRecord WorkedExample() {
    MenuRecord m;
    InitMenuRecord(m, true);
    const char* items[] = {"Alpha", "Bravo1", "Charlie8", "Delt"};
    for (int i = 0; i < 4; ++i) m.items[i + 1] = items[i];
    m.count = 4;
    m.pick_style = kPickByMoving;
    m.frame_style = 1;
    m.gap = 3;
    m.top = 10;
    return m;
  }

  // Slot 0 of items stays unused, as items count from 1. Above ten items the menu gets two
  // columns, so 12 items take six rows.
  MenuRecord Numbered(int n, std::uint8_t pick_style) {
    MenuRecord m;
    InitMenuRecord(m, true);
    for (int i = 1; i <= n; ++i) m.items[i] = "Item " + std::to_string(i);
    m.count = static_cast<std::int16_t>(n);
    m.pick_style = pick_style;
    m.columns = n > 10 ? 2 : 1;
    return m;
  }

  FakeHost host;
  // Must stay below host: members are built in declaration order, and the machine is constructed
  // from the host.
  screen::Machine pc{host, true};
  std::int16_t choice = 1;
  // Starts at a value that no test here expects back, so a result of 0 shows that ShowMenu wrote
  // it.
  std::int16_t result = -1;
};

TEST_F(MenuComponent, DrawsTheWorkedExample) {
  choice = 2;
  Enter();
  ShowMenu(pc, WorkedExample(), false, choice, result);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(result, 0);

  // These are the colour defaults of InitMenuRecord: frame 12 and normal text 7, both on
  // background 1, and highlighted text 15 on background 4.
  const std::uint8_t frame = AttrOf(12, 1), normal = AttrOf(7, 1), high = AttrOf(15, 4);
  EXPECT_EQ(At(31, 10), (screen::Cell{218, frame}));
  EXPECT_EQ(At(48, 10), (screen::Cell{191, frame}));
  EXPECT_EQ(At(31, 15), (screen::Cell{192, frame}));
  EXPECT_EQ(At(48, 15), (screen::Cell{217, frame}));
  EXPECT_EQ(At(40, 15), (screen::Cell{196, frame}));
  EXPECT_EQ(At(31, 13), (screen::Cell{179, frame}));
  EXPECT_EQ(At(30, 12), screen::Cell{});  // outside untouched
  EXPECT_EQ(At(49, 12), screen::Cell{});

  // Item n stands in row 10 + n, padded with blanks to the common width of 8.
  EXPECT_EQ(Text(36, 11, 8), "Alpha   ");
  EXPECT_EQ(Text(36, 13, 8), "Charlie8");
  EXPECT_EQ(Text(36, 14, 8), "Delt    ");
  EXPECT_EQ(At(36, 11).attr, normal);
  EXPECT_EQ(At(43, 14).attr, normal);
  EXPECT_EQ(At(35, 11), (screen::Cell{' ', normal}));
  EXPECT_EQ(At(33, 13), (screen::Cell{' ', normal}));  // the cleared menu area

  EXPECT_EQ(Text(36, 12, 8), "Bravo1  ");
  EXPECT_EQ(At(36, 12).attr, high);
  EXPECT_EQ(At(43, 12).attr, high);
  // The marker stands one column left of the text and mixes two settings: the frame's foreground
  // 12 on the highlight's background 4. On the other items this column is a blank in the normal
  // colours.
  EXPECT_EQ(At(35, 12), (screen::Cell{16, AttrOf(12, 4)}));
}

// The bar goes 1, 2, 3, 2. Rows 11 and 13 were highlighted on the way, so a move that failed to
// repaint the item it left would show up there as a stale marker or colour.
TEST_F(MenuComponent, MovingTheBarRedrawsBothItems) {
  Down();
  Down();
  Up();
  Enter();
  ShowMenu(pc, WorkedExample(), false, choice, result);
  EXPECT_EQ(choice, 2);
  for (int y : {11, 13, 14}) {
    EXPECT_EQ(At(35, y), (screen::Cell{' ', AttrOf(7, 1)})) << y;
    EXPECT_EQ(At(36, y).attr, AttrOf(7, 1)) << y;
  }
  EXPECT_EQ(At(35, 12).ch, 16);
  EXPECT_EQ(At(36, 12).attr, AttrOf(15, 4));
}

TEST_F(MenuComponent, EscapeLeavesOnlyWhenAllowed) {
  choice = 3;
  Esc();
  ShowMenu(pc, WorkedExample(), false, choice, result);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(result, 1);

  MenuRecord locked = WorkedExample();
  locked.escape_allowed = false;
  // In a locked menu Esc moves the bar to the last item instead of leaving, so the Enter after it
  // chooses item 4, not item 1.
  choice = 1;
  Esc();
  Enter();
  ShowMenu(pc, locked, false, choice, result);
  EXPECT_EQ(choice, 4);
  EXPECT_EQ(result, 0);

  // Esc alone does not end a locked menu: it goes on waiting for a key.
  Esc();
  // The bar is already on item 4, so Esc changes nothing, and with no key left the wait ends in
  // ProgramEnd. The marker in row 14, 10 + 4, shows that the menu was still on its last item.
  EXPECT_THROW(ShowMenu(pc, locked, false, choice, result), ProgramEnd);
  EXPECT_EQ(At(35, 14).ch, 16);
}

// Twelve items asked for by number become lettered during layout, so b means item 2 and L, the
// twelfth letter, item 12.
TEST_F(MenuComponent, LowerCaseLettersPickLetteredItems) {
  host.Type("b");
  ShowMenu(pc, Numbered(12, kPickByNumber), false, choice, result);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(result, 0);
  host.Type("L");
  ShowMenu(pc, Numbered(12, kPickByNumber), false, choice, result);
  EXPECT_EQ(choice, 12);
}

// Ten items asked for by number switch to function keys, yet the digits go on working: F10 takes
// item 10 and 7 takes item 7.
TEST_F(MenuComponent, TenNumberedItemsArePickedByFunctionKeysAndDigits) {
  F(10);
  ShowMenu(pc, Numbered(10, kPickByNumber), false, choice, result);
  EXPECT_EQ(choice, 10);
  EXPECT_EQ(result, 0);
  host.Type("7");
  ShowMenu(pc, Numbered(10, kPickByNumber), false, choice, result);
  EXPECT_EQ(choice, 7);
}

// The lower-case d finds the capital in "a Dog". The mark on a capital gives way to the highlight:
// in the chosen row 6 the D in column 13 has the same colours as the letter a in column 11.
TEST_F(MenuComponent, CapitalLetterStyleMarksAndPicksTheLetter) {
  MenuRecord m;
  InitMenuRecord(m, true);
  m.items[1] = "the Cat";
  m.items[2] = "a Dog";
  m.items[3] = "no capital";
  m.count = 3;
  m.pick_style = kPickByCapital;
  m.frame_style = 0;
  m.gap = 0;
  m.left = 10;
  m.top = 5;
  // Items start in column left + gap + 1 = 11, rows 5..7.
  host.Type("d");
  ShowMenu(pc, m, false, choice, result);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Text(11, 5, 7), "the Cat");
  EXPECT_EQ(At(15, 5).attr, AttrOf(15, 1));  // C in HighFore on NormBack
  EXPECT_EQ(At(14, 5).attr, AttrOf(7, 1));
  EXPECT_EQ(At(11, 7).attr, AttrOf(7, 1));  // no capital: nothing marked
  EXPECT_EQ(At(20, 7).attr, AttrOf(7, 1));
  EXPECT_EQ(At(11, 6).attr, AttrOf(15, 4));  // the chosen item is highlighted whole
  EXPECT_EQ(At(13, 6).attr, AttrOf(15, 4));
}

TEST_F(MenuComponent, HookSeesEveryKeyAndCanChangeOrEndIt) {
  std::vector<int> seen_items;
  std::vector<int> seen_keys;
  MenuRecord m = WorkedExample();
  // Key and code come by reference but item by value, so the hook can replace a key or end the
  // menu, but cannot move the bar by assigning to item. A key set to 0 ends the menu with code as
  // its result. The lambda refers to the two vectors, so they must outlive the calls that use m.
  m.menu_key_hook = [&](std::uint8_t& key, std::int16_t item, std::int16_t& code) {
    seen_items.push_back(item);
    seen_keys.push_back(key);
    if (key == 'x') key = 13;
    if (key == 'q') {
      code = 42;
      key = 0;
    }
  };
  Down();
  host.Type("x");
  ShowMenu(pc, m, false, choice, result);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(result, 0);
  // Down arrives as 208, its scan code 80 plus 128. The x is recorded before the hook turns it
  // into Enter.
  EXPECT_EQ(seen_keys, (std::vector<int>{208, 'x'}));

  seen_items.clear();
  choice = 1;
  Down();
  Down();
  host.Type("q");
  ShowMenu(pc, m, false, choice, result);
  // The hook runs before the key takes effect: the first Down is reported with item 1, the second
  // with item 2, and q with item 3, where the bar then stays.
  EXPECT_EQ(seen_items, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(result, 42);
}

TEST_F(MenuComponent, HidesTheCursorWhileWaitingAndRestoresIt) {
  // The cursor has to be visible beforehand; otherwise a menu that hid it and never restored it
  // would pass as well.
  pc.kit().CursorOn();
  const screen::CursorShape before = pc.display().shape();
  bool hidden_while_waiting = false;
  MenuRecord m = WorkedExample();
  m.menu_key_hook = [&](std::uint8_t&, std::int16_t, std::int16_t&) {
    hidden_while_waiting = !pc.display().shape().visible();
  };
  Enter();
  ShowMenu(pc, m, false, choice, result);
  EXPECT_TRUE(hidden_while_waiting);
  EXPECT_EQ(pc.display().shape(), before);
  EXPECT_EQ(pc.keyboard().MouseThresholdX(), 2);
}

TEST_F(MenuComponent, InWindowRestoresWhatWasUnder) {
  // Filling the page with a letter in unusual colours makes a cell that was not put back differ
  // from the saved copy.
  pc.kit().FillArea(1, 1, 80, 25, 'Z', 2, 3);
  const screen::TextPage before = pc.display().visible();
  MenuRecord m = WorkedExample();
  m.frame_style = 7;  // double frame with a shadow
  bool drawn = false;
  // Looked at from inside the hook because the window is closed again when ShowMenu returns. The
  // three cells are the frame's corner, the marker of item 1 and the shadow left of the frame,
  // which in a window is drawn with character 219.
  m.menu_key_hook = [&](std::uint8_t&, std::int16_t, std::int16_t&) {
    drawn = At(31, 10).ch == 201 && At(35, 11).ch == 16 && At(30, 11).ch == 219;
  };
  Enter();
  ShowMenu(pc, m, true, choice, result);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(pc.kit().OpenWindows(), 0);
  for (int y = 1; y <= 25; ++y) {
    // ASSERT stops at the first wrong cell, so one fault does not print up to 2000 failures.
    for (int x = 1; x <= 80; ++x) ASSERT_EQ(At(x, y), before.Get(x, y)) << x << "," << y;
  }
}

TEST_F(MenuComponent, OnScreenShadowIsBlankOnBlack) {
  pc.kit().FillArea(1, 1, 80, 25, 'Z', 2, 3);
  MenuRecord m = WorkedExample();
  m.frame_style = 6;  // single frame with a shadow: T = 7, bottom row 15
  Enter();
  ShowMenu(pc, m, false, choice, result);
  // E = 3: frame 31..49 x 10..15; the shadow is column 30 rows 11..16 and row 16 columns
  // 31..47.
  const screen::Cell shadow{' ', AttrOf(7, 0)};
  EXPECT_EQ(At(30, 10).ch, 'Z');
  // The shadow falls to the left and below, one row lower than the frame's top. The cells at (30,
  // 10) and (48, 16) keep their Z and so mark where it begins and ends.
  for (int y = 11; y <= 16; ++y) EXPECT_EQ(At(30, y), shadow) << y;
  for (int x = 31; x <= 47; ++x) EXPECT_EQ(At(x, 16), shadow) << x;
  EXPECT_EQ(At(48, 16).ch, 'Z');
  EXPECT_EQ(At(49, 15).ch, 217);
  EXPECT_EQ(At(31, 10), (screen::Cell{218, AttrOf(12, 1)}));
}

TEST_F(MenuComponent, HeadingBarStyleWithTitles) {
  MenuRecord m = WorkedExample();
  m.frame_style = 5;
  m.title = "Menu";
  m.subtitle = "Pick one";
  // E = 1: D = 6 + 9 + 1 = 16, left 32, right 48. H = 4: title row 11, subtitle row 12, the
  // line under the headings row 13, items from row 15.
  Enter();
  ShowMenu(pc, m, false, choice, result);
  EXPECT_EQ(At(32, 10), (screen::Cell{223, AttrOf(12, 1)}));
  EXPECT_EQ(At(48, 10), (screen::Cell{223, AttrOf(12, 1)}));
  EXPECT_EQ(At(32, 13), (screen::Cell{196, AttrOf(12, 1)}));
  EXPECT_EQ(At(48, 13), (screen::Cell{196, AttrOf(12, 1)}));
  EXPECT_EQ(Text(38, 11, 4), "Menu");  // centred in the 17 columns 32..48
  EXPECT_EQ(At(38, 11).attr, AttrOf(15, 1));
  EXPECT_EQ(Text(36, 12, 8), "Pick one");
  // Text starts at left + gap + 2 = 32 + 3 + 2 = 37, one column further right than in the single
  // frame, because this frame begins in column 32.
  EXPECT_EQ(Text(37, 15, 8), "Alpha   ");
  EXPECT_EQ(At(37, 15).attr, AttrOf(15, 4));
  EXPECT_EQ(At(32, 14), (screen::Cell{' ', AttrOf(7, 1)}));
}

// Moves the pointer away from the centre that GetKey puts it in, before any queued key.
class MouseHost : public FakeHost {
 public:
  // Offsets count from the centre and do not add up: two calls with (0, 1) are two separate steps
  // down.
  void Move(int dx, int dy) { moves.push_back({dx, dy}); }
  void WaitForInput(screen::InputState& input) override {
    if (moves.empty()) return FakeHost::WaitForInput(input);
    input.mouse.x = 40 + moves.front().first;
    input.mouse.y = 13 + moves.front().second;
    moves.pop_front();
    ++input.mouse_events;
  }
  std::deque<std::pair<int, int>> moves;
};

// The bar goes 1, 1, 2, 3, 2, 3, 3, 2, 2. Just the last position is checked, after Enter has
// chosen it.
TEST(MenuComponentMouse, MovesInAOneColumnMenu) {
  MouseHost host;
  screen::Machine pc{host, true};
  MenuRecord m;
  InitMenuRecord(m, true);
  for (int i = 1; i <= 4; ++i) m.items[i] = "Item " + std::to_string(i);
  m.count = 4;
  host.Move(0, -1);  // up from the first item: nothing
  host.Move(0, 1);   // down: item 2
  host.Move(0, 1);   // down: item 3
  host.Move(0, -1);  // up: item 2
  host.Move(0, 1);   // down: item 3
  host.Move(-1, 0);  // within the menu's horizontal threshold of 2: nothing
  host.Move(-2, 0);  // left: the previous item, even in one column
  host.Move(3, 0);   // right: never in one column
  host.Key(13, kScanEnter);
  std::int16_t choice = 1, result = -1;
  ShowMenu(pc, m, false, choice, result);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace docenta::menu
