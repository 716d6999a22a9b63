/*
 * Checks the #H drawing commands: pointers, horizontal and vertical lines, filled rectangles and
 * recoloured ones. Draw passes the arguments to the handler, and the tests read back characters
 * and attributes just inside and just outside each shape. They also fix what happens to the
 * player's colours afterwards: pointers and horizontal lines put them back, while the two
 * rectangle forms change them. Cases that differ only in arguments and expected character run as
 * parameterised tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/display_commands.h"
#include "screen/colour.h"
#include "screen/course_folder.h"
#include "screen/machine.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/case_names.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

class LinesTest : public ::testing::Test {
 protected:
  // What follows "#H".
  void Draw(const std::string& arguments) {
    p.script_line = arguments;
    HandleLines(p);
  }
  screen::Cell CellAt(int x, int y) { return pc.display().visible().Get(x, y); }

  testing::FakeHost host;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  Player p{pc, PlayerOptions{}, folder};
};

struct PointerCase {
  const char* arguments;
  std::uint8_t ch;
};
// GoogleTest finds this by argument lookup and prints it when a case fails; the int conversion
// makes the code show as a number rather than a raw character.
void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << testing::Quoted(c.arguments) << " draws " << int{c.ch};
}

class Pointers : public LinesTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(Pointers, WriteOneCharacterAtThePoint) {
  // Neither of these is a pointer's own default colour, so the checks below can tell drawing in 15
  // on 12 from the restored 3 on 0.
  SetTextColours(p, 3, 0);
  Draw(GetParam().arguments);
  EXPECT_EQ(CellAt(10, 5).ch, GetParam().ch) << GetParam().arguments;
  EXPECT_EQ(CellAt(10, 5).attr, AttrOf(15, 12)) << GetParam().arguments;
  EXPECT_EQ(pc.kit().ScreenWhereX(), 11);  // written as console output: the cursor moves on
  EXPECT_EQ(pc.kit().ScreenWhereY(), 5);
  EXPECT_EQ(p.current_colours, (ColourPair{3, 0}));
  EXPECT_EQ(pc.console().Attr(), AttrOf(3, 0));
}

// The first letter picks arrow or triangle and the second the direction; the expected numbers are
// the code page 437 characters for those shapes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Pointers,
    ::testing::Values(PointerCase{"P,A,U,10,5", 24}, PointerCase{"P,A,D,10,5", 25},
                      PointerCase{"P,A,L,10,5", 27}, PointerCase{"P,A,R,10,5", 26},
                      PointerCase{"P,T,U,10,5", 30}, PointerCase{"P,T,D,10,5", 31},
                      PointerCase{"P,T,L,10,5", 17}, PointerCase{"P,T,R,10,5", 16}),
    testing::NameBy(&PointerCase::arguments));

TEST_F(LinesTest, PointerTakesGivenColoursAndAnUnknownShapeWritesNothing) {
  Draw("P,A,R,10,5,14,1");
  EXPECT_EQ(CellAt(10, 5).attr, AttrOf(14, 1));
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
  // X is no known shape and, in the next call, Q no known direction; each must leave its cell
  // blank and the colours alone.
  Draw("P,X,R,20,5,14,1");
  Draw("P,A,Q,30,5");
  EXPECT_EQ(CellAt(20, 5).ch, ' ');
  EXPECT_EQ(CellAt(30, 5).ch, ' ');
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
}

TEST_F(LinesTest, HorizontalLineStartsAtTheFirstColumnWhicheverWayRound) {
  SetTextColours(p, 2, 1);
  // The arguments are first column, row, second column and style, then optional colours; without
  // them the line is drawn in 15 on 0, not in the text colours.
  Draw("H,10,3,14,1");
  for (int x = 10; x <= 14; ++x) EXPECT_EQ(CellAt(x, 3).ch, 196) << x;
  EXPECT_EQ(CellAt(9, 3).ch, ' ');
  EXPECT_EQ(CellAt(15, 3).ch, ' ');
  EXPECT_EQ(CellAt(10, 3).attr, AttrOf(15, 0));
  // x1 > x2: |x2 - x1| + 1 characters from x1.
  Draw("H,20,4,17,2,4,6");
  // |17 - 20| + 1 = 4 characters running right from column 20, so columns 20 to 23 are drawn and
  // column 17 stays blank.
  for (int x = 20; x <= 23; ++x) EXPECT_EQ(CellAt(x, 4).ch, 205) << x;
  EXPECT_EQ(CellAt(19, 4).ch, ' ');
  EXPECT_EQ(CellAt(17, 4).ch, ' ');
  EXPECT_EQ(CellAt(24, 4).ch, ' ');
  EXPECT_EQ(CellAt(20, 4).attr, AttrOf(4, 6));
  EXPECT_EQ(p.current_colours, (ColourPair{2, 1}));
}

struct VerticalCase {
  const char* arguments;
  std::uint8_t ch;
};
void PrintTo(const VerticalCase& c, std::ostream* os) {
  *os << testing::Quoted(c.arguments) << " draws " << int{c.ch};
}

// Joins the drawing helpers of LinesTest with the case parameter.
class VerticalLines : public LinesTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalLines, RunDownTheColumnInEitherOrder) {
  Draw(GetParam().arguments);
  // Rows given as 9,6 cover the same cells as 6,9, unlike the horizontal line, which does not swap
  // its ends.
  for (int y = 6; y <= 9; ++y) EXPECT_EQ(CellAt(30, y).ch, GetParam().ch) << y;
  EXPECT_EQ(CellAt(30, 5).ch, ' ');
  EXPECT_EQ(CellAt(30, 10).ch, ' ');
  EXPECT_EQ(CellAt(30, 6).attr, AttrOf(15, 0));
}

INSTANTIATE_TEST_SUITE_P(Styles, VerticalLines,
                         ::testing::Values(VerticalCase{"V,30,6,9,1", 179},
                                           VerticalCase{"V,30,9,6,3", 186},
                                           VerticalCase{"V,30,6,9,5", 5},
                                           VerticalCase{"V,30,6,9,219", 219},
                                           VerticalCase{"V,30,6,9,8", 179}),
                         testing::NameBy(&VerticalCase::arguments));

TEST_F(LinesTest, FilledRectangleLeavesTheNormalColours) {
  p.normal_colours = ColourPair{14, 1};
  // Without colours the fill is 7 on 0 even though the normal colours are 14 on 1; those only
  // become current afterwards.
  Draw("F,2,2,4,3,176");
  for (int y = 2; y <= 3; ++y)
    for (int x = 2; x <= 4; ++x) {
      EXPECT_EQ(CellAt(x, y).ch, 176);
      EXPECT_EQ(CellAt(x, y).attr, AttrOf(7, 0));
    }
  EXPECT_EQ(CellAt(5, 2).ch, ' ');
  EXPECT_EQ(p.current_colours, (ColourPair{14, 1}));
  EXPECT_EQ(pc.console().Attr(), AttrOf(14, 1));
  // Equal corners make a rectangle of one cell, and 65 is the code of A.
  Draw("F,6,6,6,6,65,12,2");
  EXPECT_EQ(CellAt(6, 6).ch, 'A');
  EXPECT_EQ(CellAt(6, 6).attr, AttrOf(12, 2));
}

TEST_F(LinesTest, RecolouredRectangleKeepsTheCharactersAndItsColours) {
  p.normal_colours = ColourPair{14, 1};
  pc.kit().WriteAt(1, 1, 7, 0, "abcdef");
  // Only columns 2 to 4 change attribute, here to the normal colours; the letters stay.
  Draw("S,2,1,4,1");
  EXPECT_EQ(CellAt(1, 1).attr, AttrOf(7, 0));
  EXPECT_EQ(CellAt(2, 1).ch, 'b');
  EXPECT_EQ(CellAt(2, 1).attr, AttrOf(14, 1));
  EXPECT_EQ(CellAt(4, 1).attr, AttrOf(14, 1));
  EXPECT_EQ(CellAt(5, 1).attr, AttrOf(7, 0));
  Draw("S,1,1,1,1,2,3");
  EXPECT_EQ(CellAt(1, 1).attr, AttrOf(2, 3));
  // Colours given to this form remain current, where the pointers and horizontal lines restore the
  // old ones.
  EXPECT_EQ(p.current_colours, (ColourPair{2, 3}));
}

TEST_F(LinesTest, UnknownSubLetterDoesNothing) {
  Draw("Z,1,1,5,5");
  Draw("");
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(CellAt(x, 1).ch, ' ');
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
}

}  // namespace
}  // namespace docenta
