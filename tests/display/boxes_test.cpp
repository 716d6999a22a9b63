/*
 * Runs the #B box commands against a real chapter file and checks the cells, colours, cursor and
 * windows they leave. OpenLines writes and opens the chapter first, then Box hands over the
 * arguments, and the box takes its text from the chapter lines that follow. N boxes stay on the
 * screen; O boxes wait for a key or a time limit and then give back what they covered. The fake
 * host supplies keys and clock, so the waits are measured in its time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "display/display_commands.h"
#include "host/native_course_folder.h"
#include "screen/colour.h"
#include "screen/machine.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/course_builder.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

// The box commands read their lines from the open chapter, so each test opens one in a
// scratch folder.
class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // Kept before the change of folder, because TearDown needs it to return; the working directory
    // belongs to the whole process and would otherwise carry over into the next test.
    previous_ = buffer;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(previous_.c_str()), 0); }

  void OpenLines(const std::vector<std::string>& lines) {
    // The file has to exist and its name has to be set before OpenChapter; the bare name is found
    // because the course folder is "." and SetUp has moved into the scratch folder.
    dir_.Write("BOX.chp", testing::TextChapter(lines));
    p.current_file_name = "BOX.chp";
    OpenChapter(p);
  }
  // What follows "#B".
  void Box(const std::string& arguments) {
    p.script_line = arguments;
    HandleBoxes(p);
  }
  std::string Text(int x, int y, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(CellAt(x + i, y).ch));
    return out;
  }
  screen::Cell CellAt(int x, int y) { return pc.display().visible().Get(x, y); }
  int X() { return pc.kit().ScreenWhereX(); }
  int Y() { return pc.kit().ScreenWhereY(); }

  testing::CourseDir dir_;
  std::string previous_;
  testing::FakeHost host;
  // Members are built in the order declared: the machine needs the host, and the player needs both
  // machine and folder, so keep this order.
  screen::Machine pc{host, true};
  host::NativeCourseFolder folder{"."};
  Player p{pc, PlayerOptions{}, folder};
};

TEST_F(BoxesTest, PermanentBoxShowsTheNextLinesInsideAndRestoresTheColours) {
  OpenLines({"one", "~Rtwo", "after"});
  SetTextColours(p, 3, 0);
  // The arguments are the two corners, frame style, effect, centring flag, number of lines, then
  // optional text and background colours: here a single frame from (10,5) to (30,10) with two
  // lines in 14 on 1.
  Box("N,10,5,30,10,1,0,0,2,14,1");
  EXPECT_EQ(CellAt(10, 5).ch, 218);
  EXPECT_EQ(CellAt(30, 10).ch, 217);
  EXPECT_EQ(CellAt(10, 5).attr, AttrOf(14, 1));
  EXPECT_EQ(CellAt(20, 8).attr, AttrOf(14, 1));  // the inside is cleared in the box colours
  // Text starts two columns and one row in from the corner: 10 + 2 = 12 and 5 + 1 = 6.
  EXPECT_EQ(Text(12, 6, 3), "one");
  EXPECT_EQ(CellAt(12, 6).attr, AttrOf(14, 1));
  EXPECT_EQ(Text(12, 7, 3), "two");
  // The ~R changes only the text colour to 4; the box's background 1 stays.
  EXPECT_EQ(CellAt(12, 7).attr, AttrOf(4, 1));
  EXPECT_EQ(X(), 12);
  // The first text row 6 plus two lines gives row 8, where the next output goes on.
  EXPECT_EQ(Y(), 8);
  EXPECT_EQ(p.line_start.x, 12);
  EXPECT_EQ(p.line_start.y, 8);
  EXPECT_EQ(p.current_colours, (ColourPair{3, 0}));
  EXPECT_EQ(pc.console().Attr(), AttrOf(3, 0));
  // The box must have used up exactly its two lines, leaving the third to the script.
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "after");
}

TEST_F(BoxesTest, BoxWithoutColoursTakesTheTextColours) {
  OpenLines({"a line"});
  SetTextColours(p, 2, 6);
  // The list ends after the line count, so the frame falls back on the text colours 2 on 6; style
  // 2 is the double frame.
  Box("N,1,1,10,4,2,0,0,0");
  EXPECT_EQ(CellAt(1, 1).ch, 201);
  EXPECT_EQ(CellAt(1, 1).attr, AttrOf(2, 6));
}

TEST_F(BoxesTest, CountZeroDrawsTheBoxAndLeavesTheCursorInside) {
  OpenLines({"next"});
  Box("N,10,5,30,10,1,0,0,0");
  EXPECT_EQ(CellAt(10, 5).ch, 218);
  EXPECT_EQ(X(), 12);
  EXPECT_EQ(Y(), 6);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "next");
}

TEST_F(BoxesTest, EffectTwoDrawsNoBoxButShowsTheLines) {
  OpenLines({"shown"});
  Box("N,10,5,30,10,1,2,0,1");
  EXPECT_EQ(CellAt(10, 5).ch, ' ');
  EXPECT_EQ(Text(12, 6, 5), "shown");
}

// Past the end of the chapter the reader gives empty lines, and each still takes its row.
TEST_F(BoxesTest, LinesMissingAtTheEndOfTheChapterAreEmptyRows) {
  OpenLines({"one"});
  Box("N,10,5,30,10,1,0,0,3");
  EXPECT_EQ(Text(12, 6, 3), "one");
  EXPECT_EQ(X(), 12);
  // All three rows count although only one line existed: 6 + 3 = 9.
  EXPECT_EQ(Y(), 9);
}
TEST_F(BoxesTest, ExplodingBoxEndsLikeAFilledOne) {
  OpenLines({"unused"});
  Box("N,10,5,30,10,2,1,0,0,14,1");
  EXPECT_EQ(CellAt(10, 5).ch, 201);
  EXPECT_EQ(CellAt(30, 10).ch, 188);
  EXPECT_EQ(CellAt(20, 7).ch, ' ');
  EXPECT_EQ(CellAt(20, 7).attr, AttrOf(14, 1));
}

TEST_F(BoxesTest, CentredLinesUseTheWidthInsideTheFrame) {
  OpenLines({"abc"});
  Box("N,10,5,22,10,1,0,1,1");
  // Width 22 - 10 - 2 = 10: four blanks, the text, three blanks, from column 12.
  EXPECT_EQ(Text(12, 6, 10), "    abc   ");
}

TEST_F(BoxesTest, PopUpLeavesAtAKeyAndGivesTheScreenBack) {
  OpenLines({"pop"});
  pc.kit().WriteAt(15, 7, 7, 0, "under");
  host.Key('k', 0x25, 1000);
  Box("O,10,5,30,10,1,0,0,1,15,1");
  // The fake clock stands at the moment the key came, so the box waited for it and no longer.
  EXPECT_EQ(host.now, 1000);
  EXPECT_EQ(Text(15, 7, 5), "under");
  EXPECT_EQ(CellAt(10, 5).ch, ' ');
  // Unlike a permanent box, which leaves the cursor at its text, the pop-up ends with it at column
  // 5, row 4.
  EXPECT_EQ(X(), 5);
  EXPECT_EQ(Y(), 4);
  EXPECT_EQ(pc.kit().OpenWindows(), 0);
  EXPECT_TRUE(pc.input().keys.Empty());  // the key is used up
}

TEST_F(BoxesTest, PopUpLeavesAfterSixtySecondsAndIgnoresKeysTypedBefore) {
  OpenLines({"pop"});
  // This key is already waiting when the box opens; if it counted, the clock would not reach
  // 60000.
  pc.input().keys.Push({'a', 0x1E});
  Box("O,10,5,30,10,1,0,0,1");
  EXPECT_EQ(host.now, 60000);
  EXPECT_EQ(pc.kit().OpenWindows(), 0);
  EXPECT_EQ(X(), 5);
  EXPECT_EQ(Y(), 4);
}

TEST_F(BoxesTest, PopUpIsShownWhileItWaits) {
  OpenLines({"pop"});
  host.Key('k', 0, 100);
  // Read just before the box, so that only screens presented by the pop-up count.
  const int presents = host.presents;
  Box("O,10,5,30,10,1,0,0,1");
  EXPECT_GT(host.presents, presents);
}

TEST_F(BoxesTest, PopUpOnAHiddenPageClosesNoOtherWindow) {
  OpenLines({"hidden"});
  // This window belongs to the visible page; the pop-up then runs while hidden screen 1 is active,
  // and closing must not take this window instead.
  pc.kit().OpenWindow(50, 15, 70, 20, 7, 0, 1);
  pc.kit().CreateVirtualScreen(1);
  pc.kit().ActivateScreen(1);
  host.Key('k', 0, 100);
  Box("O,10,5,30,10,1,0,0,1");
  pc.kit().ActivateVisibleScreen();
  EXPECT_EQ(pc.kit().OpenWindows(), 1);
}

}  // namespace
}  // namespace docenta
