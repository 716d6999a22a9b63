/*
 * Each test runs a short chapter of command lines through RunTextChapter and compares the dumped
 * cells, colours, cursor and elapsed time with worked-out values. The screen-store tests save,
 * clear and bring back screens or hidden pages, while the scroll and block tests shift letters
 * laid out on the screen itself. Order within a chapter matters, since a store has to be filled
 * before it can be restored. Time is asserted exactly, so a pause added or dropped in a wipe or
 * scroll fails a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_run.h"

namespace docenta::testing {
namespace {

// A screen with text at the top and the bottom, saved into store 1 and then cleared away.
const std::vector<std::string> kSavedThenCleared = {"#C1,R1", "TOP",     "#C1,R25",
                                                    "BOTTOM", "#SK,S,1", "#EF,7,0"};

// Takes the base lines by value, so the shared constants stay as they are for the next test.
std::vector<std::string> Then(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(ScreenStoreCourse, SaveThenRestoreGivesBackTheScreenCursorAndShape) {
  // The key script stops the run inside the chapter. At an orderly end the cursor is turned on
  // before the dump, which would hide the restored cursor shape.
  const RunResult run = RunTextChapter(
      {"hello", "#C20,R7", "#OF", "#SK,S,1", "#EF", "other", "#C1,R20", "#ON", "#SK,R,N,1", "#D5"},
      "stop");
  EXPECT_EQ(run.dump.stopped, "stop");
  EXPECT_EQ(run.dump.Bytes(1, 1, 6), "hello ");
  EXPECT_EQ(run.dump.cursor_x, 20);
  EXPECT_EQ(run.dump.cursor_y, 7);
  EXPECT_FALSE(run.dump.cursor_visible);  // the shape kept with the store
}

// One restore mode and the time its wipe must take. The mode letter is spliced into the restore
// command, and name becomes the test's suffix.
struct WipeCase {
  std::string name;
  char mode;
  std::int64_t time_ms;
};

class ScreenWipe : public ::testing::TestWithParam<WipeCase> {};

TEST_P(ScreenWipe, EndsWithTheWholeStoreShownInItsTime) {
  const auto& c = GetParam();
  // The std::string on the left is needed: a plain literal plus a char would move a pointer
  // instead of joining text.
  const RunResult run =
      RunTextChapter(Then(kSavedThenCleared, {std::string("#SK,R,") + c.mode + ",1"}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 3), "TOP");
  EXPECT_EQ(run.dump.Bytes(1, 25, 6), "BOTTOM");
  EXPECT_EQ(run.dump.time_ms, c.time_ms);
}

// Up and Down pause 50 ms for each of 25 rows, so 1250 ms in all; Left and Right are expected to
// take no time. The names must stay unique, as they tell the generated tests apart.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenWipe,
                         ::testing::Values(WipeCase{"AtOnce", 'N', 0}, WipeCase{"Up", 'U', 25 * 50},
                                           WipeCase{"Down", 'D', 25 * 50}, WipeCase{"Left", 'L', 0},
                                           WipeCase{"Right", 'R', 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ScreenStoreCourse, UpWipeRisesFromTheBottomOneRowPerStep) {
  // Twelve pauses have passed: thirteen rows of the store stand at the bottom.
  const RunResult run = RunTextChapter(Then(kSavedThenCleared, {"#SK,R,U,1"}), "wait:600 stop");
  EXPECT_EQ(run.dump.stopped, "stop");
  // The thirteen rows shown are store rows 1 to 13 on screen rows 13 to 25. TOP is therefore on
  // row 25 - 13 + 1 = 13, and row 25 shows the blank store row 13.
  EXPECT_EQ(run.dump.Bytes(1, 13, 3), "TOP");
  EXPECT_EQ(run.dump.Bytes(1, 25, 6), "      ");
  EXPECT_EQ(run.dump.Bytes(1, 1, 3), "   ");
}

TEST(ScreenStoreCourse, DownWipeComesFromTheTopOneRowPerStep) {
  const RunResult run = RunTextChapter(Then(kSavedThenCleared, {"#SK,R,D,1"}), "wait:600 stop");
  EXPECT_EQ(run.dump.stopped, "stop");
  // Here the last thirteen store rows, 13 to 25, stand on screen rows 1 to 13, so BOTTOM has come
  // down to row 13 and row 25 is not reached yet.
  EXPECT_EQ(run.dump.Bytes(1, 13, 6), "BOTTOM");
  EXPECT_EQ(run.dump.Bytes(1, 25, 6), "      ");
}

TEST(ScreenStoreCourse, PageBuiltOnAHiddenPageStaysInvisibleUntilRestored) {
  const std::vector<std::string> build = {"shown", "#SK,V,2", "#C10,R10", "built out of sight"};
  // The first run stops before any restore, so its dump must hold only what was written before the
  // hidden page became active.
  const RunResult hidden = RunTextChapter(Then(build, {"#SK,N", "#D5"}), "stop");
  EXPECT_EQ(hidden.dump.Bytes(1, 1, 5), "shown");
  EXPECT_EQ(hidden.dump.Bytes(10, 10, 5), "     ");

  const RunResult shown = RunTextChapter(Then(build, {"#SK,N", "#SK,R,L,2"}));
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_EQ(shown.dump.Bytes(10, 10, 18), "built out of sight");
  EXPECT_EQ(shown.dump.Bytes(1, 1, 5), "     ");  // the page was cleared when made
  // A cleared page has yellow on black, unlike the 0x07 that a chapter's text starts with.
  EXPECT_EQ(shown.dump.Attr(1, 1), 0x0E);
}

TEST(ScreenStoreCourse, DisposingOfTheHiddenPageSendsOutputToTheScreenAgain) {
  // The closing restore is part of the check: were store 3 still filled, it would bring back
  // "lost" and cover "seen".
  const RunResult run =
      RunTextChapter({"#SK,V,3", "lost", "#SK,D,3", "#C1,R2", "seen", "#SK,R,N,3"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 2, 4), "seen");
  EXPECT_EQ(run.dump.Row(1).find("lost"), std::string::npos);
}

TEST(ScreenStoreCourse, StoresNeverSavedOrOutsideOneToTenDoNothing) {
  // Stores 3 to 6 were never saved, and 11, 0 and 12 are out of range. The last command must not
  // switch output to a hidden page, or "still here" would not be visible. Zero time shows that a
  // refused wipe does not pause either.
  const RunResult run = RunTextChapter({"kept", "#SK,R,N,3", "#SK,R,U,4", "#SK,P,N,5,1,1,9,9,1,1",
                                        "#SK,P,D,6,1,1,9,9", "#SK,S,11", "#EF", "#SK,R,N,11",
                                        "#SK,S,0", "#SK,R,D,0", "#SK,V,12", "still here"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 10), "still here");
  EXPECT_EQ(run.dump.time_ms, 0);
}

TEST(ScreenStoreCourse, StoreNumbersAreTakenModulo256) {
  // 257 modulo 256 is 1, so the range check has to come after the reduction; otherwise 257 would
  // be refused as 11 is.
  const RunResult run = RunTextChapter({"saved", "#SK,S,257", "#EF", "#SK,R,N,1"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "saved");
}

TEST(ScreenStoreCourse, BlockOfAStoreCopiedElsewhereOrWipedInAtItsPlace) {
  const RunResult copied =
      RunTextChapter(Then(kSavedThenCleared, {"#SK,P,N,1,1,1,3,1,40,12", "#C1,R2"}));
  ASSERT_EQ(copied.status, 0) << copied.output;
  // The rectangle is columns 1 to 3 of row 1, placed at column 40, row 12. The fourth cell stays
  // blank because the block is three wide.
  EXPECT_EQ(copied.dump.Bytes(40, 12, 4), "TOP ");
  EXPECT_EQ(copied.dump.Bytes(1, 1, 3), "   ");

  // The wipe form takes no target place. Its rectangle runs from row 20 to row 25, six rows at 50
  // ms each, which gives 300 ms.
  const RunResult wiped = RunTextChapter(Then(kSavedThenCleared, {"#SK,P,U,1,1,20,80,25"}));
  ASSERT_EQ(wiped.status, 0) << wiped.output;
  EXPECT_EQ(wiped.dump.Bytes(1, 25, 6), "BOTTOM");
  EXPECT_EQ(wiped.dump.Bytes(1, 1, 3), "   ");  // outside the rectangle
  EXPECT_EQ(wiped.dump.time_ms, 6 * 50);
}

// Rows 5..8 hold "ABCDEFGHIJKLMNO" from column 10.
const std::vector<std::string> kLetters = {"#C10,R5", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO",
                                           "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"};

TEST(ScrollCourse, LeftThreeTimesPullsInTheColumnAfterTheRectangle) {
  // Column 10 holds A and column 21 holds L. The first pass puts B to L in columns 10 to 20 and
  // blanks 21; two more passes leave D to L in columns 10 to 18.
  const RunResult run = RunTextChapter(Then(kLetters, {"#C1,R1", "#SS,L,10,5,20,8,3"}));
  ASSERT_EQ(run.status, 0) << run.output;
  for (int y = 5; y <= 8; ++y) {
    // Columns 11..21 moved left three times; 21, 20 and 19 end up blank; 22 on is untouched.
    EXPECT_EQ(run.dump.Bytes(10, y, 15), "DEFGHIJKL   MNO") << y;
    EXPECT_EQ(run.dump.Attr(20, y), run.dump.Attr(10, y)) << "blanks keep their colours";
  }
  EXPECT_EQ(run.dump.time_ms, 3 * 11 * 5);  // 5 ms after every column step
}

TEST(ScrollCourse, RightLeavesTheLastColumnAlone) {
  const RunResult run = RunTextChapter(Then(kLetters, {"#SS,R,10,5,17,5,1"}));
  ASSERT_EQ(run.status, 0) << run.output;
  // Columns 10 to 15 move one to the right, so A to F land in 11 to 16 and G is overwritten. H in
  // column 17 stays, and six column steps make 30 ms.
  EXPECT_EQ(run.dump.Bytes(10, 5, 9), " ABCDEFHI");
  EXPECT_EQ(run.dump.Bytes(10, 6, 9), "ABCDEFGHI");
  EXPECT_EQ(run.dump.time_ms, 6 * 5);
}

TEST(ScrollCourse, UpPullsInTheRowBelowAndPausesAfterEachPass) {
  const RunResult run = RunTextChapter(Then(kLetters, {"#C1,R1", "#SS,U,10,4,12,6,2"}));
  ASSERT_EQ(run.status, 0) << run.output;
  // Within columns 10..12 each pass pulls row y2 + 1 = 7 up and blanks it; column 13 and
  // row 8 are untouched.
  EXPECT_EQ(run.dump.Bytes(10, 4, 4), "ABC ");
  // Row 5 ends with the letters of row 7, which arrive through row 6 in the second pass. The D in
  // column 13 lies outside the rectangle and never moves.
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "ABCD");
  EXPECT_EQ(run.dump.Bytes(10, 6, 4), "   D");
  EXPECT_EQ(run.dump.Bytes(10, 7, 4), "   D");
  EXPECT_EQ(run.dump.Bytes(10, 8, 4), "ABCD");
  EXPECT_EQ(run.dump.time_ms, 2 * 500);
}

TEST(ScrollCourse, DownOverTwoRowsMovesNothingButStillPauses) {
  const RunResult run = RunTextChapter(Then(kLetters, {"#SS,D,10,5,24,6,2"}));
  ASSERT_EQ(run.status, 0) << run.output;
  // Row 5 is not even blanked, yet each of the two passes costs its 500 ms.
  EXPECT_EQ(run.dump.Bytes(10, 5, 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(run.dump.Bytes(10, 6, 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(run.dump.time_ms, 2 * 500);
}

TEST(ScrollCourse, CountZeroAndUnknownDirectionsDoNothing) {
  const RunResult run = RunTextChapter(Then(kLetters, {"#SS,L,10,5,20,8,0", "#SS,X,10,5,20,8,3"}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 15), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(run.dump.time_ms, 0);
}

TEST(BlockCourse, MoveOntoAnOverlappingPlaceBlanksOnlyTheUncoveredCells) {
  // The block of columns 10 to 14, rows 5 and 6, goes to columns 12 to 16, rows 6 and 7. Row 6
  // keeps columns 12 to 14, where old and new places overlap, and only columns 10 and 11 are
  // blanked.
  const RunResult run = RunTextChapter(Then(kLetters, {"#SM,D,10,5,14,6,12,6"}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 7), "     FG");
  EXPECT_EQ(run.dump.Bytes(10, 6, 7), "  ABCDE");
  EXPECT_EQ(run.dump.Bytes(10, 7, 8), "ABABCDEH");
  EXPECT_EQ(run.dump.Bytes(10, 8, 5), "ABCDE");
}

TEST(BlockCourse, CopyOntoAnOverlappingPlaceCopiesTheRectangleAsItWas) {
  const RunResult run = RunTextChapter(Then(kLetters, {"#SM,C,10,5,14,5,11,5"}));
  ASSERT_EQ(run.status, 0) << run.output;
  // Copying cell by cell from the left without a buffer would read cells already overwritten and
  // smear A across the row.
  EXPECT_EQ(run.dump.Bytes(10, 5, 7), "AABCDEG");
}

}  // namespace
}  // namespace docenta::testing
