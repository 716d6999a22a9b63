/*
 * Checks the commands that move the text position and those that switch the hardware cursor. Two
 * positions are involved: the real screen cursor, and p.line_start, which the player keeps for
 * itself. A move off the screen leaves the first alone but still changes the second, so the tests
 * compare both after each move.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/machine.h"
#include "script/control_commands.h"
#include "script/player.h"
#include "support/case_names.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class CursorCommandTest : public PlayerBench {
 protected:
  // Sets both positions together, as they are separate state. Tests start from a known place so
  // that a refused move can be told from a successful one.
  void StartLineAt(int x, int y) {
    pc.kit().ScreenGotoXY(x, y);
    p.line_start = ScreenPoint{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
  }
  int X() { return pc.kit().ScreenWhereX(); }
  int Y() { return pc.kit().ScreenWhereY(); }
};

struct CursorCase {
  const char* arguments;  // what follows "#C"
  int x, y;               // where the cursor ends
  int start_x, start_y;   // the line start it leaves
};
// GoogleTest finds this overload by the argument's type and uses it to print the case in failure
// messages.
void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << "#C" << testing::Quoted(c.arguments) << " ends at " << c.x << "," << c.y;
}

class ColumnCommand : public CursorCommandTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ColumnCommand, MovesTheCursorAndTheLineStart) {
  const CursorCase& c = GetParam();
  // No accepted row of the table ends at 7,9, so finding the cursor there means the move was
  // refused. For example "20,R26" leaves it there, while the line start becomes 20,26; "300" wraps
  // to 300 - 256 = 44 and is accepted.
  StartLineAt(7, 9);
  p.script_line = c.arguments;
  HandleCursorColumn(p);
  EXPECT_EQ(X(), c.x) << c.arguments;
  EXPECT_EQ(Y(), c.y) << c.arguments;
  EXPECT_EQ(p.line_start.x, c.start_x) << c.arguments;
  EXPECT_EQ(p.line_start.y, c.start_y) << c.arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ColumnCommand,
    ::testing::Values(CursorCase{"10,R5", 10, 5, 10, 5},  // the written form
                      CursorCase{"10R5", 1, 5, 1, 5},     // the character before R is skipped
                      CursorCase{"40", 40, 9, 40, 9},     // column only: the row stays
                      CursorCase{"0", 7, 9, 0, 9},        // refused, but the line start takes it
                      CursorCase{"81", 7, 9, 81, 9}, CursorCase{"20,R26", 7, 9, 20, 26},
                      CursorCase{"abc", 7, 9, 0, 9},  // not a number: 0
                      CursorCase{"$10,R$3", 16, 3, 16, 3},
                      CursorCase{",R4", 7, 9, 0, 4},  // no column: 0, the move refused
                      CursorCase{"300", 44, 9, 44, 9}),
    testing::NameBy(&CursorCase::arguments));  // kept as the low byte

TEST_F(CursorCommandTest, RowCommandKeepsTheColumnTheLineBeganIn) {
  StartLineAt(12, 3);
  p.script_line = "20";
  HandleCursorRow(p);
  EXPECT_EQ(X(), 12);
  EXPECT_EQ(Y(), 20);
  EXPECT_EQ(p.line_start.y, 20);
}

TEST_F(CursorCommandTest, RowOffTheScreenLeavesTheCursorButNotTheLineStart) {
  StartLineAt(12, 3);
  // Row 26 is one below the 25-row screen, so the cursor stays on row 3 while the line start takes
  // 26.
  p.script_line = "26";
  HandleCursorRow(p);
  EXPECT_EQ(X(), 12);
  EXPECT_EQ(Y(), 3);
  EXPECT_EQ(p.line_start.y, 26);
}

TEST_F(CursorCommandTest, TextCursorOnAndOff) {
  // Starting hidden makes the effect of N visible. The last letter, X, is neither N nor F and must
  // leave the state that F set.
  pc.kit().CursorOff();
  p.script_line = "N";
  HandleTextCursor(p);
  EXPECT_TRUE(pc.display().shape().visible());
  EXPECT_EQ(pc.display().shape().start, 6);
  EXPECT_EQ(pc.display().shape().end, 7);
  p.script_line = "F";
  HandleTextCursor(p);
  EXPECT_FALSE(pc.display().shape().visible());
  p.script_line = "X";
  HandleTextCursor(p);
  EXPECT_FALSE(pc.display().shape().visible());
}

}  // namespace
}  // namespace docenta
