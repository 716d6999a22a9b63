/*
 * Exercises the screen toolkit on an 80 by 25 text page: writing, areas, boxes, lines, windows,
 * stored screens and the cursor shape. The tests call the kit and then read characters, attributes
 * and cursor from the page itself. Output goes to the active page, which is the visible screen
 * until a stored page is activated; saving reads the visible screen regardless. Windows keep what
 * they cover and give it back in reverse order of opening, so many tests compare whole pages
 * before and after.
 */
#include "screen/screen_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;

class KitTest : public ::testing::Test {
 protected:
  FakeHost host;
  // Declared after host, which it is built on, and before the two references into it. The true
  // selects a colour screen.
  Machine pc{host, true};
  ScreenKit& kit = pc.kit();
  TextPage& screen = pc.display().visible();

  // Reads n characters to the right of x, from the visible screen unless another page is given.
  // Callers keep x + n - 1 within 80.
  std::string Chars(int x, int y, int n, const TextPage* page = nullptr) const {
    const TextPage& p = page ? *page : screen;
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(p.Get(x + i, y).ch));
    return out;
  }
  std::uint8_t Attr(int x, int y) const { return screen.Get(x, y).attr; }
  // Fills the screen with a pattern so that saving and restoring can be checked.
  void Pattern() {
    // The characters are letters only, so a blank or a line character is never part of the
    // pattern, and neighbouring cells differ. The mask 0x7F leaves the blink bit clear.
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        screen.Set(x, y,
                   Cell{static_cast<std::uint8_t>('A' + (x + y) % 26),
                        static_cast<std::uint8_t>((x * 7 + y) & 0x7F)});
  }
  bool SameCells(const TextPage& a, const TextPage& b) const {
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        if (!(a.Get(x, y) == b.Get(x, y))) return false;
    return true;
  }
};

TEST_F(KitTest, WriteAtCutsAtColumn80AndLeavesTheCursor) {
  kit.ScreenGotoXY(3, 3);
  // Columns 78 to 80 take "abc"; the rest is dropped.
  kit.WriteAt(78, 2, 15, 1, "abcdef");
  EXPECT_EQ(Chars(78, 2, 3), "abc");
  EXPECT_EQ(Chars(1, 3, 3), "   ");  // no wrap onto the next row
  EXPECT_EQ(Attr(78, 2), AttrOf(15, 1));
  EXPECT_EQ(kit.ScreenWhereX(), 3);
  EXPECT_EQ(kit.ScreenWhereY(), 3);
}

TEST_F(KitTest, WriteAtTakesAtMost80Characters) {
  kit.WriteAt(1, 1, 7, 0, std::string(90, 'x'));
  EXPECT_EQ(Chars(1, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(Chars(1, 2, 10), std::string(10, ' '));
}

TEST_F(KitTest, WriteCentredAndPlainWrite) {
  // Seven of the ten cells are spare; the odd one goes to the right, giving three blanks before
  // and four after.
  kit.WriteCentred(1, 10, 1, 14, 0, "abc");  // span 10: three blanks before
  EXPECT_EQ(Chars(1, 1, 10), "   abc    ");
  // The span of 5 to 7 is too narrow for seven characters: the text starts at its left edge and
  // runs on uncut.
  kit.WriteCentred(5, 7, 2, 14, 0, "toolong");
  EXPECT_EQ(Chars(5, 2, 7), "toolong");
  kit.WriteAt(1, 3, 2, 3, "xxxx");
  // Plain writing replaces characters only; the colours of the first write stay.
  kit.PlainWriteAt(2, 3, "yy");
  EXPECT_EQ(Chars(1, 3, 4), "xyyx");
  EXPECT_EQ(Attr(2, 3), AttrOf(2, 3));
  kit.WriteWithAttr(1, 4, 0x9E, "z");
  EXPECT_EQ(Attr(1, 4), 0x9E);
}

// 143 is 128 + 15: blink bit 0x80, background 4 as 0x40 and foreground 0x0F make 0xCF.
TEST_F(KitTest, BlinkingForegroundSetsTheTopBit) {
  kit.WriteAt(1, 1, 143, 4, "b");
  EXPECT_EQ(Attr(1, 1), 0xCF);
}

TEST_F(KitTest, WriteHereStaysInColumn80) {
  kit.SetWriteColours(14, 1);
  kit.ScreenGotoXY(78, 5);
  // 'a' and 'b' take columns 78 and 79; 'c', 'd' and 'e' then land on column 80 one after another,
  // so 'e' remains.
  kit.WriteHere("abcde");
  EXPECT_EQ(Chars(78, 5, 3), "abe");
  EXPECT_EQ(kit.ScreenWhereX(), 80);
  EXPECT_EQ(Attr(80, 5), AttrOf(14, 1));
  kit.ScreenGotoXY(10, 6);
  kit.WriteLineHere("hi");
  EXPECT_EQ(Chars(10, 6, 2), "hi");
  EXPECT_EQ(kit.ScreenWhereX(), 1);
  EXPECT_EQ(kit.ScreenWhereY(), 7);
}

// Text past column 80 overwrites that cell in turn: the last character stays, and the cell is
// marked changed when any character differed from it on the way, even one that ends as it was.
TEST_F(KitTest, WriteHerePastColumn80KeepsTheLastCharacterAndMarksAnyChange) {
  struct Case {
    int x;
    std::string text;
    std::string row_end;  // columns 77..80 afterwards
    bool marked;          // column 80's change mark
  };
  const std::vector<Case> cases = {
      {77, "ab", "ab.e", false},   // short of the edge: column 80 untouched
      {77, "abcd", "abcd", true},  // exactly to the edge
      {79, "xye", "..xe", true},
      {80, "eye", "...e", true},   // a passing "y": marked though it ends as it was
      {80, "eee", "...e", false},  // nothing different ever reached column 80
      {80, "pqrs", "...s", true},
  };
  for (const Case& c : cases) {
    kit.SetWriteColours(7, 0);
    kit.WriteAt(77, 9, 7, 0, "...e");
    // Must follow the WriteAt above, whose own changes would otherwise count. Both writes use the
    // same colours, so only the characters decide about the mark.
    screen.ClearChanges();
    kit.ScreenGotoXY(c.x, 9);
    kit.WriteHere(c.text);
    EXPECT_EQ(Chars(77, 9, 4), c.row_end) << c.x << " " << c.text;
    EXPECT_EQ(screen.Changed(80, 9), c.marked) << c.x << " " << c.text;
    // "ab" from 77 leaves the cursor at 79; "abcd" would reach 81 and is held at 80.
    EXPECT_EQ(kit.ScreenWhereX(), std::min(80, c.x + static_cast<int>(c.text.size())));
  }
}

TEST_F(KitTest, GotoOutsideTheScreenIsRefused) {
  kit.ScreenGotoXY(5, 6);
  // One step beyond each of the four edges. A refused move leaves the cursor where it was and does
  // not clamp it to the edge.
  for (auto [x, y] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
    kit.ScreenGotoXY(x, y);
    EXPECT_EQ(kit.ScreenWhereX(), 5);
    EXPECT_EQ(kit.ScreenWhereY(), 6);
  }
  kit.ScreenGotoXY(80, 25);
  EXPECT_EQ(kit.ScreenWhereX(), 80);
}

TEST_F(KitTest, AreasAreClippedAtTheRightEdge) {
  Pattern();
  // Columns 81 to 85 are cut off, which leaves 79 and 80 in rows 2 and 3.
  kit.ClearArea(79, 2, 85, 3, 1, 2);
  EXPECT_EQ(Chars(79, 2, 2), "  ");
  EXPECT_EQ(Attr(80, 3), AttrOf(1, 2));
  EXPECT_NE(screen.Get(1, 3).ch, ' ');  // nothing wrapped
  kit.FillArea(2, 10, 4, 11, 177, 3, 0);
  EXPECT_EQ(Chars(2, 11, 3), "\xB1\xB1\xB1");
  // Kept to show that AttrArea recolours the cell without touching its character.
  const std::uint8_t before = screen.Get(6, 12).ch;
  kit.AttrArea(6, 12, 7, 12, 15, 4);
  EXPECT_EQ(screen.Get(6, 12).ch, before);
  EXPECT_EQ(Attr(7, 12), AttrOf(15, 4));
  // The arguments are row, foreground and background, and the row is cleared over its full width.
  kit.ClearLine(20, 0, 3);
  EXPECT_EQ(Chars(1, 20, 80), std::string(80, ' '));
  EXPECT_EQ(Attr(80, 20), AttrOf(0, 3));
}

TEST_F(KitTest, BoxStyles) {
  struct Case {
    int style;
    std::string top, side, bottom;  // corner, line, corner; side: the vertical
  };
  // Styles 1 to 4 combine single and double lines. The last two rows use the style number itself
  // as the character for the whole frame: 42 is '*', 219 the solid block.
  const Case cases[] = {
      {0, "   ", " ", "   "},
      {1, "\xDA\xC4\xBF", "\xB3", "\xC0\xC4\xD9"},
      {2, "\xC9\xCD\xBB", "\xBA", "\xC8\xCD\xBC"},
      {3, "\xD6\xC4\xB7", "\xBA", "\xD3\xC4\xBD"},
      {4, "\xD5\xCD\xB8", "\xB3", "\xD4\xCD\xBE"},
      {42, "***", "*", "***"},
      {219, "\xDB\xDB\xDB", "\xDB", "\xDB\xDB\xDB"},
  };
  for (const auto& c : cases) {
    Pattern();
    kit.DrawBox(10, 5, 14, 8, 12, 1, c.style);
    const std::string top = Chars(10, 5, 5);
    EXPECT_EQ(top.substr(0, 2), c.top.substr(0, 2)) << c.style;
    // The box is five wide, so the three-character sample has its middle one repeated: corner,
    // three lines, corner.
    EXPECT_EQ(top.substr(2, 3), std::string(2, c.top[1]) + c.top[2]) << c.style;
    EXPECT_EQ(Chars(10, 6, 1), c.side) << c.style;
    EXPECT_EQ(Chars(14, 7, 1), c.side) << c.style;
    EXPECT_EQ(Chars(10, 8, 1) + Chars(13, 8, 2), c.bottom) << c.style;
    EXPECT_EQ(Attr(14, 8), AttrOf(12, 1));
    // The pattern letter at 11,6 is 'A' + 17, which is 'R', and must still be there.
    EXPECT_EQ(screen.Get(11, 6).ch, 'A' + (11 + 6) % 26) << "DrawBox keeps the inside";
  }
}

TEST_F(KitTest, FillBoxClearsTheInside) {
  Pattern();
  kit.FillBox(10, 5, 20, 9, 15, 1, 2);
  EXPECT_EQ(Chars(11, 6, 9), std::string(9, ' '));
  EXPECT_EQ(Attr(15, 7), AttrOf(15, 1));
  EXPECT_EQ(Chars(10, 5, 1), "\xC9");
  // Column 21 lies just right of the box and must keep its pattern.
  EXPECT_NE(screen.Get(21, 7).ch, ' ');
}

TEST_F(KitTest, ExplodeBoxGrowsInShownStepsAndEndsAsFillBox) {
  // An ordinary box, the full screen and a box of two by two cells, which has no inside.
  for (auto [x1, y1, x2, y2] : {std::tuple{10, 5, 40, 20}, {1, 1, 80, 25}, {5, 5, 6, 6}}) {
    SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
    // The pattern is drawn before both boxes, so anything a growing step leaves outside the final
    // box shows up in the comparison.
    Pattern();
    kit.FillBox(x1, y1, x2, y2, 14, 4, 1);
    // A copy of the cells, not a second reference, so the redrawing below does not change it.
    TextPage filled = screen;
    Pattern();
    const int presents = host.presents;
    const auto now = host.now;
    kit.ExplodeBox(x1, y1, x2, y2, 14, 4, 1);
    EXPECT_TRUE(SameCells(screen, filled));
    // Every step but the last (the full box) is presented and shown for 10 ms.
    const int steps = host.presents - presents;
    EXPECT_EQ(host.now - now, 10 * steps);
    // The tiny box is left out: it need not have any smaller steps to show.
    if (x2 - x1 > 2) {
      EXPECT_GE(steps, 2);
    }
  }
}

TEST_F(KitTest, EachStepOfExplodeBoxIsALargerBoxAroundTheCentre) {
  std::vector<int> areas;
  // The kit calls this in place of its usual pause, while a step is on the screen, so the page can
  // be measured between steps.
  kit.SetPause([&](std::uint16_t ms) {
    EXPECT_EQ(ms, 10);
    int cells = 0;  // the area of the step on show
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) cells += screen.Get(x, y).attr == AttrOf(14, 4);
    areas.push_back(cells);
  });
  kit.ExplodeBox(10, 5, 40, 20, 14, 4, 1);
  // Stops here when steps are lacking, since back() on an empty vector is undefined.
  ASSERT_GE(areas.size(), 3u);
  for (std::size_t i = 1; i < areas.size(); ++i) EXPECT_GT(areas[i], areas[i - 1]) << i;
  // The full box spans columns 10 to 40 and rows 5 to 20: 31 * 16 = 496 cells.
  EXPECT_LT(areas.back(), 31 * 16);  // the full box is not among the steps
}

TEST_F(KitTest, LineStyles) {
  struct Case {
    int style;
    std::uint8_t horizontal, vertical;
  };
  // Styles 6 and 8 draw like 1, and 7 and 9 like 2. The numbers 5, 10 and 219 are used as the
  // character itself.
  const Case cases[] = {
      {0, ' ', ' '}, {1, 196, 179}, {2, 205, 186}, {3, 196, 186}, {4, 205, 179}, {5, 5, 5},
      {6, 196, 179}, {7, 205, 186}, {8, 196, 179}, {9, 205, 186}, {10, 10, 10},  {219, 219, 219},
  };
  for (const auto& c : cases) {
    // HorizLine takes two columns and then the row, VertLine the column and then two rows.
    kit.HorizLine(3, 6, 2, 15, 0, c.style);
    EXPECT_EQ(Chars(3, 2, 4), std::string(4, static_cast<char>(c.horizontal))) << c.style;
    kit.VertLine(9, 4, 7, 15, 0, c.style);
    for (int y = 4; y <= 7; ++y) EXPECT_EQ(screen.Get(9, y).ch, c.vertical) << c.style;
  }
}

TEST_F(KitTest, HorizLineWithX1AfterX2StartsAtX1) {
  // The length is 10 - 6 + 1 = 5, so it covers columns 10 to 14 and not 6 to 10.
  kit.HorizLine(10, 6, 3, 15, 0, 1);  // five characters from column 10
  EXPECT_EQ(Chars(9, 3, 7), " \xC4\xC4\xC4\xC4\xC4 ");
  kit.VertLine(2, 9, 6, 15, 0, 2);  // either order
  EXPECT_EQ(screen.Get(2, 5).ch, ' ');
  for (int y = 6; y <= 9; ++y) EXPECT_EQ(screen.Get(2, y).ch, 186);
  EXPECT_EQ(screen.Get(2, 10).ch, ' ');
}

TEST_F(KitTest, WindowWithShadowIsDrawnAndRemovedWithTheCursor) {
  Pattern();
  // Copied before opening, because the shadow covers cells outside the frame that closing has to
  // give back as well.
  const TextPage before = screen;
  kit.ScreenGotoXY(5, 4);
  kit.OpenWindow(10, 5, 30, 12, 15, 1, 7);  // double frame with a shadow
  EXPECT_EQ(kit.OpenWindows(), 1);
  EXPECT_EQ(Chars(10, 5, 1), "\xC9");
  EXPECT_EQ(Chars(11, 6, 19), std::string(19, ' '));
  // The shadow: column 9 rows 6..13, row 13 columns 10..28.
  EXPECT_NE(screen.Get(9, 5).ch, 219);
  // The shadow falls to the lower left: one column left of the frame, starting a row below its
  // top, and one row below it, ending two columns before its right edge.
  for (int y = 6; y <= 13; ++y) {
    EXPECT_EQ(screen.Get(9, y).ch, 219) << y;
    EXPECT_EQ(Attr(9, y), AttrOf(kShadowColour, 0)) << y;
  }
  for (int x = 10; x <= 28; ++x) EXPECT_EQ(screen.Get(x, 13).ch, 219) << x;
  EXPECT_NE(screen.Get(29, 13).ch, 219);
  EXPECT_NE(screen.Get(31, 6).ch, 219);

  // Moved away, so that the position after closing has to come from what OpenWindow remembered.
  kit.ScreenGotoXY(12, 7);
  kit.CloseWindow();
  EXPECT_TRUE(SameCells(screen, before));
  EXPECT_EQ(kit.ScreenWhereX(), 5);
  EXPECT_EQ(kit.ScreenWhereY(), 4);
  EXPECT_EQ(kit.OpenWindows(), 0);
}

// The shadow would need column 0. It is left out as a whole, so the row under the frame is checked
// too: row 9, columns 1 to 18.
TEST_F(KitTest, WindowStylesFiveToNineAtColumnOneHaveNoShadow) {
  Pattern();
  const TextPage before = screen;
  kit.OpenWindow(1, 3, 20, 8, 15, 1, 6);
  EXPECT_EQ(Chars(1, 3, 1), "\xDA");  // style 1
  for (int x = 1; x <= 18; ++x) EXPECT_NE(screen.Get(x, 9).ch, 219);
  kit.CloseWindow();
  EXPECT_TRUE(SameCells(screen, before));
}

// Other styles go to the frame as they are, without a shadow. OpenWindowAlt counts in the same
// total as OpenWindow.
TEST_F(KitTest, WindowStylesOutsideFiveToNineDrawTheirFrame) {
  kit.OpenWindow(10, 3, 20, 8, 15, 1, 2);
  EXPECT_EQ(Chars(10, 3, 1), "\xC9");
  EXPECT_NE(screen.Get(9, 5).ch, 219);
  kit.OpenWindowAlt(30, 3, 40, 8, 15, 1, 5);  // style 0 frame (blanks) and a shadow
  EXPECT_EQ(Chars(30, 3, 11), std::string(11, ' '));
  EXPECT_EQ(screen.Get(29, 4).ch, 219);
  EXPECT_EQ(kit.OpenWindows(), 2);
}

TEST_F(KitTest, NestedWindowsCloseInReverseOrder) {
  Pattern();
  const TextPage before = screen;
  kit.OpenWindow(5, 5, 30, 15, 15, 1, 7);
  const TextPage after_first = screen;
  // Overlaps the first window in columns 20 to 30 and rows 10 to 15, so closing must bring back
  // the first window's cells there, not the pattern below.
  kit.OpenWindowAlt(20, 10, 50, 20, 14, 4, 8);
  kit.CloseWindow();
  EXPECT_TRUE(SameCells(screen, after_first));
  kit.CloseWindow();
  EXPECT_TRUE(SameCells(screen, before));
  kit.CloseWindow();  // none left: nothing happens
  EXPECT_TRUE(SameCells(screen, before));
}

TEST_F(KitTest, AtMostTenWindows) {
  // Each window lies one cell further right and down; the tenth reaches 39,19.
  for (int i = 0; i < 10; ++i) kit.OpenWindow(1 + i, 1 + i, 30 + i, 10 + i, 15, 1, 1);
  EXPECT_EQ(kit.OpenWindows(), 10);
  const TextPage before = screen;
  // The refused window must not draw either: with nothing saved for it, no close could remove it.
  kit.OpenWindow(40, 1, 60, 10, 15, 4, 2);
  EXPECT_EQ(kit.OpenWindows(), 10);
  EXPECT_TRUE(SameCells(screen, before));
}

TEST_F(KitTest, NoWindowsWhileAHiddenPageIsActive) {
  kit.OpenWindow(2, 2, 10, 10, 15, 1, 1);
  kit.CreateVirtualScreen(3);
  kit.ActivateScreen(3);
  // Both pages are copied, since the calls below might draw on either the hidden or the visible
  // one.
  const TextPage hidden = *pc.display().store(3);
  const TextPage visible = screen;
  kit.OpenWindow(20, 5, 40, 10, 15, 1, 7);
  kit.OpenWindowAlt(20, 5, 40, 10, 15, 1, 7);
  EXPECT_EQ(kit.OpenWindows(), 1);
  kit.CloseWindow();  // the window on the visible screen stays
  EXPECT_EQ(kit.OpenWindows(), 1);
  EXPECT_TRUE(SameCells(*pc.display().store(3), hidden));
  EXPECT_TRUE(SameCells(screen, visible));
  // The open window was kept, so it can be closed as soon as the visible screen is active again.
  kit.ActivateVisibleScreen();
  kit.CloseWindow();
  EXPECT_EQ(kit.OpenWindows(), 0);
}

TEST_F(KitTest, SaveAndRestoreGiveBackCellsCursorAndShape) {
  Pattern();
  kit.ScreenGotoXY(17, 9);
  kit.CursorOn();
  const TextPage saved = screen;
  kit.SaveScreen(4);
  EXPECT_EQ(kit.StoredShape(4), (CursorShape{6, 7}));
  // Cells, cursor position and cursor shape are all changed here, so the restore has to bring back
  // each of them.
  kit.ClearArea(1, 1, 80, 25, 7, 0);
  kit.ScreenGotoXY(1, 1);
  kit.CursorOff();
  kit.RestoreScreen(4);
  EXPECT_TRUE(SameCells(screen, saved));
  EXPECT_EQ(kit.ScreenWhereX(), 17);
  EXPECT_EQ(kit.ScreenWhereY(), 9);
  EXPECT_TRUE(pc.display().shape().visible());
  EXPECT_EQ(kit.GetCursorState().start, 6);
}

TEST_F(KitTest, StoreNumbersOutsideOneToTenAndMissingStoresDoNothing) {
  Pattern();
  const TextPage before = screen;
  // 0 and 11 lie right beside the valid range of 1 to 10.
  for (int n : {0, 11, -1, 255}) {
    kit.SaveScreen(n);
    kit.RestoreScreen(n);
    kit.CreateVirtualScreen(n);
    kit.ActivateScreen(n);
    kit.DisposeScreen(n);
  }
  // A valid number whose store is empty has to be ignored as well.
  kit.RestoreScreen(2);  // never saved
  kit.ActivateScreen(2);
  kit.DisposeScreen(2);
  EXPECT_FALSE(pc.display().HiddenPageActive());
  EXPECT_TRUE(SameCells(screen, before));
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(pc.display().store(n), nullptr);
}

TEST_F(KitTest, HiddenPageTakesOutputUntilTheVisibleScreenIsActivated) {
  kit.WriteAt(1, 1, 7, 0, "visible");
  kit.ScreenGotoXY(3, 3);
  kit.CreateVirtualScreen(5);
  // A reference to the stored page, so the writes below can be seen through it.
  const TextPage& hidden = *pc.display().store(5);
  EXPECT_EQ(hidden.Get(40, 20).ch, ' ');
  EXPECT_EQ(hidden.Get(40, 20).attr, AttrOf(14, 0));
  kit.ActivateScreen(5);
  EXPECT_TRUE(pc.display().HiddenPageActive());
  kit.WriteAt(1, 1, 15, 1, "hidden");
  kit.ScreenGotoXY(10, 10);
  kit.SetWriteColours(2, 0);
  kit.WriteHere("h");
  EXPECT_EQ(Chars(1, 1, 7), "visible");
  EXPECT_EQ(Chars(1, 1, 6, &hidden), "hidden");
  EXPECT_EQ(hidden.Get(10, 10).ch, 'h');
  EXPECT_EQ(screen.cursor_x, 3);  // the visible cursor did not move

  kit.ActivateVisibleScreen();
  EXPECT_EQ(kit.ScreenWhereX(), 3);
  // A page made with CreateVirtualScreen can be restored like a saved screen, and brings its own
  // cursor along.
  kit.RestoreScreen(5);
  // The blank at the end replaces the 'e' of "visible": whole pages are copied, not only the cells
  // that were written.
  EXPECT_EQ(Chars(1, 1, 7), "hidden ");
  EXPECT_EQ(kit.ScreenWhereX(), 11);
  EXPECT_EQ(kit.ScreenWhereY(), 10);
}

TEST_F(KitTest, SavingReadsTheVisibleScreenEvenFromAHiddenPage) {
  kit.WriteAt(1, 1, 7, 0, "shown");
  kit.CreateVirtualScreen(1);
  kit.ActivateScreen(1);
  // The active page is blank, so the text can reach store 2 only from the visible screen.
  kit.SaveScreen(2);
  kit.ActivateVisibleScreen();
  // Removes the text, so that its return proves it was in the store.
  kit.ClearLine(1, 7, 0);
  kit.RestoreScreen(2);
  EXPECT_EQ(Chars(1, 1, 5), "shown");
}

TEST_F(KitTest, DisposingTheActivePageReturnsToTheVisibleScreen) {
  kit.CreateVirtualScreen(7);
  kit.ActivateScreen(7);
  // Later output must not go to the removed page, so disposing it has to switch the target too.
  kit.DisposeScreen(7);
  EXPECT_FALSE(pc.display().HiddenPageActive());
  EXPECT_EQ(pc.display().store(7), nullptr);
  kit.WriteAt(1, 1, 7, 0, "back");
  EXPECT_EQ(Chars(1, 1, 4), "back");
}

TEST_F(KitTest, RecreatingTheActivePageKeepsItActive) {
  kit.CreateVirtualScreen(6);
  kit.ActivateScreen(6);
  kit.WriteAt(1, 1, 7, 0, "old");
  kit.CreateVirtualScreen(6);  // cleared again, still the target
  kit.WriteAt(1, 2, 7, 0, "new");
  // Looked up only after the second creation, so the test does not rely on the page object being
  // the same one.
  const TextPage& page = *pc.display().store(6);
  EXPECT_EQ(Chars(1, 1, 3, &page), "   ");
  EXPECT_EQ(Chars(1, 2, 3, &page), "new");
  // Compares addresses: output must go to the very page in the store, not to an equal copy.
  EXPECT_EQ(&pc.display().active(), &page);
}

TEST_F(KitTest, CursorShapes) {
  kit.CursorOn();
  EXPECT_EQ(kit.GetCursorState().start, 6);
  EXPECT_EQ(kit.GetCursorState().end, 7);
  kit.CursorOff();
  EXPECT_FALSE(pc.display().shape().visible());
  // Setting a shape also makes the hidden cursor visible again.
  kit.SetCursorShape(3, 5);
  EXPECT_EQ(kit.GetCursorState().start, 3);
  EXPECT_TRUE(pc.display().shape().visible());

  FakeHost mono_host;
  Machine mono(mono_host, false);
  EXPECT_FALSE(mono.kit().ColourScreen());
  mono.kit().CursorOn();
  EXPECT_EQ(mono.kit().GetCursorState().start, 12);
  EXPECT_EQ(mono.kit().GetCursorState().end, 13);
}

}  // namespace
}  // namespace docenta::screen
