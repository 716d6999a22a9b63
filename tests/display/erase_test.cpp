/*
 * Checks the #E erase commands on a screen filled beforehand with x, so that both cleared cells
 * and cells that must survive can be told apart. Erase puts the arguments into the script line and
 * runs the handler; the tests then read the visible cells, the player's current colours and the
 * cursor. They also pin down which colours apply when the command names none, since this differs
 * between the forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/display_commands.h"
#include "screen/colour.h"
#include "screen/course_folder.h"
#include "screen/machine.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

class EraseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Chosen to differ from the starting colours 7 on 0, so a clear that falls back on the normal
    // colours can be recognised.
    p.normal_colours = ColourPair{14, 1};
    pc.kit().FillArea(1, 1, 80, 25, 'x', 7, 0);
  }
  // What follows "#E".
  void Erase(const std::string& arguments) {
    p.script_line = arguments;
    HandleErase(p);
  }
  screen::Cell CellAt(int x, int y) { return pc.display().visible().Get(x, y); }
  bool Cleared(int x, int y, ColourPair c) { return CellAt(x, y) == screen::Cell{' ', AttrOf(c)}; }
  int X() { return pc.kit().ScreenWhereX(); }
  int Y() { return pc.kit().ScreenWhereY(); }

  testing::FakeHost host;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  Player p{pc, PlayerOptions{}, folder};
};

TEST_F(EraseTest, FullClearWithoutColoursUsesTheNormalColours) {
  // "#EF" with no comma: the family leaves nothing of the line.
  pc.kit().ScreenGotoXY(9, 9);
  Erase("F");
  EXPECT_TRUE(Cleared(1, 1, {14, 1}));
  EXPECT_TRUE(Cleared(80, 25, {14, 1}));
  EXPECT_EQ(p.current_colours, (ColourPair{14, 1}));
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(Y(), 1);
}

TEST_F(EraseTest, FullClearWithColours) {
  Erase("F,2,3");
  EXPECT_TRUE(Cleared(40, 12, {2, 3}));
  EXPECT_EQ(p.current_colours, (ColourPair{2, 3}));
}

TEST_F(EraseTest, TextAreaClearKeepsTheTitleRows) {
  Erase("W");
  // Rows 1 to 3 hold the title; the clear and the cursor both start at row 4.
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(CellAt(40, y).ch, 'x') << y;
  EXPECT_TRUE(Cleared(1, 4, {14, 1}));
  EXPECT_TRUE(Cleared(80, 25, {14, 1}));
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(Y(), 4);
}

TEST_F(EraseTest, RectangleClearPutsTheCursorAtItsCorner) {
  // Both corners belong to the rectangle, so columns 3 to 5 and rows 4 to 6 go blank while the
  // neighbours at column 2, column 6 and row 7 keep their x.
  Erase("S,3,4,5,6,0,2");
  EXPECT_TRUE(Cleared(3, 4, {0, 2}));
  EXPECT_TRUE(Cleared(5, 6, {0, 2}));
  EXPECT_EQ(CellAt(2, 4).ch, 'x');
  EXPECT_EQ(CellAt(6, 6).ch, 'x');
  EXPECT_EQ(CellAt(3, 7).ch, 'x');
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(Y(), 4);
  Erase("S,10,10,12,10");
  EXPECT_TRUE(Cleared(11, 10, {14, 1}));
}

TEST_F(EraseTest, RowClearWithOneArgumentUsesTheTextColoursAsTheyAre) {
  SetTextColours(p, 3, 5);
  pc.kit().ScreenGotoXY(7, 8);
  // With the row alone, the text colours 3 on 5 are used, not the normal 14 on 1.
  Erase("L,5");
  EXPECT_TRUE(Cleared(1, 5, {3, 5}));
  EXPECT_TRUE(Cleared(80, 5, {3, 5}));
  EXPECT_EQ(CellAt(1, 4).ch, 'x');
  EXPECT_EQ(CellAt(1, 6).ch, 'x');
  EXPECT_EQ(p.current_colours, (ColourPair{3, 5}));
  EXPECT_EQ(X(), 7);  // the cursor stays
  EXPECT_EQ(Y(), 8);
}

TEST_F(EraseTest, RowClearWithColoursKeepsThem) {
  Erase("L,5,1,2");
  EXPECT_TRUE(Cleared(40, 5, {1, 2}));
  EXPECT_EQ(p.current_colours, (ColourPair{1, 2}));
  // The trailing comma makes a difference: the colours are now present but empty, and the row is
  // cleared in 15 on 0 instead of the current 1 on 2.
  Erase("L,6,");
  EXPECT_TRUE(Cleared(40, 6, {15, 0}));
}

TEST_F(EraseTest, UnknownSubLetterDoesNothing) {
  Erase("Q");
  // An empty line has no sub-letter at all and must be ignored in the same way.
  Erase("");
  EXPECT_EQ(CellAt(1, 1).ch, 'x');
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
}

}  // namespace
}  // namespace docenta
