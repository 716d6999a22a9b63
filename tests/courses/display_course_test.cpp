#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

TEST(BoxCourse, BoxWithNoLinesPutsTheTextInsideIt) {
  const RunResult run = RunTextChapter({"#BN,10,5,30,10,1,0,0,0,14,1", "inside", "more"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(10, 5), 218);
  EXPECT_EQ(run.dump.Char(30, 10), 217);
  EXPECT_EQ(run.dump.Attr(10, 5), 0x1E);
  EXPECT_EQ(run.dump.Bytes(12, 6, 6), "inside");
  EXPECT_EQ(run.dump.Attr(12, 6), 0x07);  // the box colours were put back
  EXPECT_EQ(run.dump.Bytes(12, 7, 4), "more");
}

TEST(BoxCourse, BoxLinesAreTheNextChapterLinesWithTheirCodes) {
  const RunResult run = RunTextChapter({"#BN,10,5,30,10,2,0,1,2,15,1", "~Yhi", "#C1,R1", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(10, 5), 201);
  // Centred in 30 - 10 - 2 = 18 columns: the code is counted as invisible.
  EXPECT_EQ(run.dump.Bytes(12, 6, 18), std::string(8, ' ') + "hi" + std::string(8, ' '));
  EXPECT_EQ(run.dump.Attr(20, 6), 0x16);
  EXPECT_EQ(run.dump.Bytes(12, 7, 12), "      #C1,R1");  // shown as text, not run
  EXPECT_EQ(run.dump.Bytes(12, 8, 5), "after");
}

TEST(BoxCourse, ABoxNarrowerThanItsFrameCentresItsLinesInNoWidth) {
  // x2 < x1 + 2 leaves no room inside: a centred line is cut to nothing rather than padded
  // to 254 columns that would blank the rest of its row.
  const RunResult run =
      RunTextChapter({"#HF,1,1,80,25,35", "#BN,10,5,11,8,1,2,1,1", "Hi", "#C1,R20", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(12, 6, 69), std::string(69, '#'));
  EXPECT_EQ(run.dump.Bytes(1, 20, 5), "after");
}

// The growing box is seen: each step shows for 10 ms of the clock. The steps are no wait of
// the course's, so a key script's stop still comes at the pause after the box.
TEST(BoxCourse, AnExplodingBoxGrowsOnTheClockAndEndsWhole) {
  const RunResult run = RunTextChapter({"#BN,10,5,30,11,2,1,0,0,14,1", "#D5", "#X"}, "stop");
  EXPECT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_EQ(run.dump.Char(10, 5), 201);
  EXPECT_EQ(run.dump.Char(30, 11), 188);
  EXPECT_EQ(run.dump.Attr(20, 8), 0x1E);
  // From the centre cell (20, 8), 3 columns and 1 row wider each step: four steps before the
  // full box.
  EXPECT_EQ(run.dump.time_ms, 40);
}

TEST(BoxCourse, EffectTwoDrawsNoBoxButShowsTheLines) {
  const RunResult run = RunTextChapter({"#BN,10,5,30,10,1,2,0,1", "inside", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(10, 5), ' ');
  EXPECT_EQ(run.dump.Char(30, 10), ' ');
  EXPECT_EQ(run.dump.Bytes(12, 6, 6), "inside");
  EXPECT_EQ(run.dump.Bytes(12, 7, 5), "after");
}

const std::vector<std::string> kPopUp = {"under the box", "#BO,1,1,20,6,1,0,0,1,15,4", "pop",
                                         "after"};

TEST(PopUpCourse, StaysUpWhileItWaits) {
  const RunResult run = RunTextChapter(kPopUp, "stop");
  EXPECT_EQ(run.dump.stopped, "stop");
  EXPECT_EQ(run.dump.Char(1, 1), 218);
  EXPECT_EQ(run.dump.Bytes(3, 2, 3), "pop");
  EXPECT_EQ(run.dump.Attr(3, 2), 0x4F);
}

TEST(PopUpCourse, KeyClosesItAndTheTextGoesOnAtColumnFiveRowFour) {
  const RunResult run = RunTextChapter(kPopUp, "x");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.time_ms, 100);
  EXPECT_EQ(run.dump.Bytes(1, 1, 13), "under the box");
  EXPECT_EQ(run.dump.Bytes(5, 4, 5), "after");
  EXPECT_EQ(run.dump.Bytes(3, 2, 3), "   ");
}

TEST(PopUpCourse, ClosesByItselfAfterSixtySeconds) {
  const RunResult run = RunTextChapter(kPopUp);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.time_ms, 60000);
  EXPECT_EQ(run.dump.Bytes(1, 1, 13), "under the box");
  EXPECT_EQ(run.dump.Bytes(5, 4, 5), "after");
}

TEST(PopUpCourse, ClickClosesIt) {
  const RunResult run = RunTextChapter(kPopUp, "wait:500 ClickLeft");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_LT(run.dump.time_ms, 60000);
  EXPECT_EQ(run.dump.Bytes(5, 4, 5), "after");
}

TEST(LinesCourse, HorizontalLineFromTheFirstColumnWhenTheSecondIsSmaller) {
  const RunResult run = RunTextChapter({"#HH,20,4,17,2"});
  ASSERT_EQ(run.status, 0) << run.output;
  for (int x = 20; x <= 23; ++x) {
    EXPECT_EQ(run.dump.Char(x, 4), 205) << x;
    EXPECT_EQ(run.dump.Attr(x, 4), 0x0F) << x;
  }
  EXPECT_EQ(run.dump.Char(19, 4), ' ');
  EXPECT_EQ(run.dump.Char(24, 4), ' ');
}

TEST(LinesCourse, VerticalLinesOfACharacterCode) {
  const RunResult run = RunTextChapter({"#HV,10,3,6,5", "#HV,12,6,3,219", "#HV,14,3,4,3,12,1"});
  ASSERT_EQ(run.status, 0) << run.output;
  for (int y = 3; y <= 6; ++y) {
    EXPECT_EQ(run.dump.Char(10, y), 5) << y;
    EXPECT_EQ(run.dump.Char(12, y), 219) << y;
  }
  EXPECT_EQ(run.dump.Char(10, 7), ' ');
  EXPECT_EQ(run.dump.Char(12, 2), ' ');
  EXPECT_EQ(run.dump.Char(14, 4), 186);
  EXPECT_EQ(run.dump.Attr(14, 4), 0x1C);
}

TEST(LinesCourse, ArrowRightInWhiteOnRedByDefault) {
  const RunResult run = RunTextChapter({"#HP,A,R,10,5", "text"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(10, 5), 26);
  EXPECT_EQ(run.dump.Attr(10, 5), 0x4F);
  // The arrow is console output: the next line starts just after it, in the text colours.
  EXPECT_EQ(run.dump.Bytes(11, 5, 4), "text");
  EXPECT_EQ(run.dump.Attr(11, 5), 0x07);
}

TEST(LinesCourse, FillAndRecolour) {
  const RunResult run = RunTextChapter({"abcdef", "#HF,1,3,3,4,177", "#HS,2,1,3,1,15,2", "x"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(3, 4), 177);
  EXPECT_EQ(run.dump.Attr(3, 4), 0x07);
  EXPECT_EQ(run.dump.Bytes(1, 1, 6), "abcdef");
  EXPECT_EQ(run.dump.Attr(1, 1), 0x07);
  EXPECT_EQ(run.dump.Attr(2, 1), 0x2F);
  EXPECT_EQ(run.dump.Attr(4, 1), 0x07);
  EXPECT_EQ(run.dump.Attr(1, 2), 0x2F);  // the recolour's colours stay the text colours
}

TEST(EraseCourse, RowWithOneArgumentUsesTheTextColoursAndWithThreeItsOwn) {
  const RunResult run = RunTextChapter({"~Y~g", "#EL,5", "#EL,6,1,2", "x"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Attr(1, 5), 0x26);
  EXPECT_EQ(run.dump.Attr(80, 5), 0x26);
  EXPECT_EQ(run.dump.Attr(40, 6), 0x21);
  EXPECT_EQ(run.dump.Attr(1, 2), 0x21);  // 1 on 2 became the text colours
}

TEST(EraseCourse, TextAreaClearKeepsTheTitleBar) {
  const RunResult run = RunTextChapter({"#TTitle", "#C1,R10", "gone", "#EW", "here"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(1, 1), 201);
  EXPECT_NE(run.dump.Row(2).find("Title"), std::string::npos);
  EXPECT_EQ(run.dump.Char(1, 3), 200);
  EXPECT_EQ(run.dump.Bytes(1, 10, 4), "    ");
  EXPECT_EQ(run.dump.Attr(1, 10), 0x0E);
  EXPECT_EQ(run.dump.Bytes(1, 4, 4), "here");
  EXPECT_EQ(run.dump.Attr(1, 4), 0x0E);
}

TEST(EraseCourse, FullClearWithoutACommaTakesTheNormalColours) {
  const RunResult run = RunTextChapter({"#C30,R12", "text", "#EF", "top"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(30, 12, 4), "    ");
  EXPECT_EQ(run.dump.Attr(80, 25), 0x0E);
  EXPECT_EQ(run.dump.Bytes(1, 1, 3), "top");
  EXPECT_EQ(run.dump.Attr(1, 1), 0x0E);
}

TEST(EraseCourse, RectangleClear) {
  const RunResult run = RunTextChapter({"aaaaaa", "aaaaaa", "#ES,2,1,3,2,0,3", "b"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 6), "ab aaa");  // "b" at the rectangle's corner
  EXPECT_EQ(run.dump.Bytes(1, 2, 6), "a  aaa");
  EXPECT_EQ(run.dump.Attr(3, 2), 0x30);
}

}  // namespace
}  // namespace docenta::testing
