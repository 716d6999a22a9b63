// Multiple-choice blocks (#QM) played through the headless program, in both chapter forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

// Checks how #QM asks a question and moves through a chapter by its markers: L goes to @Q, C goes
// to @C, and A offers the choices and goes to the answer block @1, @2 and so on that matches the
// pick. The text form looks for marker lines as it runs, while the compiled form jumps by a table
// and the block last asked. The path taken is read from the order of the rows on the final screen,
// and a virtual time of 0 shows that a #D60 pause was not reached.
const char* const kStatus =
    "SPACEBAR or MOUSE to move Cursor.  Letter, ENTER or MOUSE button to select.";

// The typical block: ask, answer blocks that go on, ask again or fall out of the block.
QuestionCourse TypicalBlock() {
  QuestionCourse c;
  c.lines = {"#QM,L,0", "@Q0",     "Pick one:", "#QM,A,0,3", "First", "Second",  "Third",
             "@1",      "one",     "#QM,C,0",   "@2",        "two",   "#QM,L,0", "@3",
             "three",   "#QM,C,0", "@C0",       "after",     "#D60",  "#X"};
  return c;
}

TEST(ChoiceBlock, FourChoicesFillRowsTwentyToTwentyThreeWithTheStatusLineBelow) {
  const RunResult run = RunLines({"#QM,A,1,4", "one", "two", "three", "four", "#X"}, "stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  // The choices end at row 23, so the first of n stands on row 24 - n: four begin at row 20. The
  // label fills columns 3 to 5 and the text starts at 7; the highlight is on the label, not on the
  // text.
  for (int i = 0; i < 4; ++i) {
    const int row = 20 + i;
    EXPECT_EQ(run.dump.Bytes(3, row, 3), std::string(" ") + static_cast<char>('A' + i) + ".");
    EXPECT_EQ(run.dump.Attr(3, row), i == 0 ? 0x4F : 0x70) << row;
    EXPECT_EQ(run.dump.Attr(7, row), 0x07) << row;  // the current colours
  }
  EXPECT_EQ(run.dump.Bytes(7, 20, 3), "one");
  EXPECT_EQ(run.dump.Bytes(7, 23, 4), "four");
  EXPECT_EQ(run.dump.RowBytes(19), std::string(80, ' '));
  const std::string status = run.dump.RowBytes(25);
  EXPECT_EQ(status.substr(2, 75), kStatus);
  EXPECT_EQ(status.substr(0, 2), "  ");
  EXPECT_EQ(run.dump.Attr(1, 25), 0x4E);
  EXPECT_EQ(run.dump.Attr(80, 25), 0x4E);
}

struct PickCase {
  const char* name;
  std::string keys;
  const char* block_line;  // what the chosen answer block shows
};

class ChoicePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ChoicePick, GoesToTheChosenAnswerBlockInBothForms) {
  const RunResult text = RunText(TypicalBlock(), GetParam().keys);
  ASSERT_EQ(text.status, 0) << text.output;
  const std::string shown = GetParam().block_line;
  // One character more than the text is compared, so "one" must be followed by a blank. Row 2
  // comes directly below the question: the choices at the bottom of the screen use up no row of
  // the running text.
  EXPECT_EQ(text.dump.Bytes(1, 2, shown.size() + 1), shown + " ");
  EXPECT_EQ(text.dump.Bytes(1, 3, 5), "after");
  ExpectSameRun(text, RunCompiled(TypicalBlock(), GetParam().keys), GetParam().name);
}

// The cursor starts on A: three steps down come back to A, one step up wraps to C and two mouse
// moves down reach C. A letter past the last choice is not ignored but picks the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoicePick,
    ::testing::Values(PickCase{"LetterC", "c", "three"}, PickCase{"CapitalA", "A", "one"},
                      PickCase{"LetterEBeyondThreeTakesTheFirst", "e", "one"},
                      PickCase{"DownWrapsToTheFirst", "Down Down Down Enter", "one"},
                      PickCase{"UpFromTheFirstIsTheLast", "Up Enter", "three"},
                      PickCase{"MouseDownAndClick", "MouseDown MouseDown ClickLeft", "three"}),
    [](const auto& info) { return std::string(info.param.name); });

// The jump back does not clear the screen, so the repeated question goes below the answer and the
// rows record both rounds.
TEST(ChoiceBlock, AskingAgainRereadsTheQuestionFromItsMarker) {
  const QuestionCourse course = TypicalBlock();
  const RunResult text = RunText(course, "b a");
  ASSERT_EQ(text.status, 0) << text.output;
  // "two", then the question once more, then "one" and the place after the block.
  EXPECT_EQ(text.dump.Bytes(1, 1, 9), "Pick one:");
  EXPECT_EQ(text.dump.Bytes(1, 2, 3), "two");
  EXPECT_EQ(text.dump.Bytes(1, 3, 9), "Pick one:");
  EXPECT_EQ(text.dump.Bytes(1, 4, 3), "one");
  EXPECT_EQ(text.dump.Bytes(1, 5, 5), "after");
  ExpectSameRun(text, RunCompiled(course, "b a"), "again");
}

// The first jump passes over question 2 to @C2, and the L there goes back to @Q2. So "question 2"
// appears once, and "never" is left out.
TEST(ChoiceBlock, GoingToAQuestionFindsItsMarkerBeforeTheCurrentPlace) {
  const RunResult run = RunLines({"start", "#QM,C,2", "@Q2", "question 2", "#QM,C,3", "@C2",
                                  "#QM,L,2", "never", "@C3", "end", "#D60", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "start");
  EXPECT_EQ(run.dump.Bytes(1, 2, 10), "question 2");
  EXPECT_EQ(run.dump.Bytes(1, 3, 5), "end  ");
}

// C searches forward only. From the first line it passes @C2 and stops at @C9; after "first" that
// @C2 lies behind, and the search runs through "second", the pause and #X to the end.
TEST(ChoiceBlock, GoingPastABlockFindsOnlyALaterMarkerAndTheChapterEndsWithoutOne) {
  const RunResult run =
      RunLines({"#QM,C,9", "@C2", "@C9", "first", "#QM,C,2", "second", "#D60", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "first");
  EXPECT_EQ(run.dump.RowBytes(2), std::string(80, ' '));
  EXPECT_EQ(run.dump.time_ms, 0);  // the pause was passed over by the search
}

// A marker has to match as a whole line, case and trailing blank included, so both lines here are
// passed over and the search takes "hidden" with them.
TEST(ChoiceBlock, AMarkerWrittenDifferentlyIsNotFound) {
  const RunResult run = RunLines({"#QM,C,1", "@c1", "@C1 ", "hidden", "#D60", "#X"});
  EXPECT_EQ(run.dump.stopped, "end");
  EXPECT_EQ(run.dump.RowBytes(1), std::string(80, ' '));
}

// A count of 0 becomes 1, a single choice on row 23. A count of 9 becomes 6, which gives A to F on
// rows 18 to 23. The row above is checked to be blank each time.
TEST(ChoiceBlock, ChoiceCountsOutsideOneToSixAreClamped) {
  const RunResult none = RunLines({"#QM,A,1,0", "only", "more", "@1", "#X"}, "stop");
  EXPECT_EQ(none.dump.Bytes(3, 23, 8), " A. only");
  EXPECT_EQ(none.dump.Bytes(3, 22, 3), "   ");
  std::vector<std::string> lines = {"#QM,A,1,9"};
  for (int i = 1; i <= 9; ++i) lines.push_back("choice " + std::to_string(i));
  lines.push_back("#X");
  const RunResult many = RunLines(lines, "stop");
  EXPECT_EQ(many.dump.Bytes(3, 18, 12), " A. choice 1");
  EXPECT_EQ(many.dump.Bytes(3, 23, 12), " F. choice 6");
  EXPECT_EQ(many.dump.Bytes(3, 17, 3), "   ");
}

// Choice b needs a block @2, which this chapter lacks. The text form then simply ends the chapter
// with status 0, where a compiled one shows the format message.
TEST(ChoiceBlock, TheAnswerBlockSearchStopsAtTheEndOfATextChapter) {
  const RunResult run = RunLines({"#QM,A,1,2", "a", "b", "@1", "one"}, "b");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
}

struct CompiledFault {
  const char* name;
  std::vector<std::string> lines;
  std::string keys;
};

class ChoiceBlockCompiledFault : public ::testing::TestWithParam<CompiledFault> {};

// With stop the run ends while the message can be read on row 19. With x the message is answered,
// and the chapter must end without running its remaining lines.
TEST_P(ChoiceBlockCompiledFault, GivesTheFormatMessageAndEndsTheChapter) {
  QuestionCourse course;
  course.lines = GetParam().lines;
  const RunResult shown = RunCompiled(course, GetParam().keys + " stop");
  EXPECT_NE(shown.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  const RunResult run = RunCompiled(course, GetParam().keys + " x");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
  EXPECT_EQ(run.dump.RowBytes(1).find("not shown"), std::string::npos);
  EXPECT_EQ(run.dump.time_ms, 0);
}

// A block number has to be at most 9 and has to be in the table: 3 is not when only @Q0 exists,
// and without markers there is not even a block 0. In the last case three choices are offered but
// only two answer blocks exist, so c has no target.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceBlockCompiledFault,
    ::testing::Values(
        CompiledFault{"BlockAboveNine", {"#QM,A,12,2", "a", "b", "@1", "not shown", "#D60"}, "a"},
        CompiledFault{
            "BlockPastTheTable", {"@Q0", "#QM,A,3,2", "a", "b", "@1", "not shown", "#D60"}, "a"},
        CompiledFault{"NoBlocksAtAll", {"#QM,L,0", "not shown", "#D60"}, ""},
        CompiledFault{"ContinueWithoutBlocks", {"#QM,C,0", "not shown", "#D60"}, ""},
        CompiledFault{
            "ChoicePastTheBlocksAnswers",
            {"@Q0", "#QM,A,0,3", "a", "b", "c", "@1", "x", "@2", "y", "@C0", "not shown", "#D60"},
            "c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceBlock, CompiledJumpsUseTheBlockLastAskedNotTheirArgument) {
  QuestionCourse course;
  course.lines = {"start", "@Q1",     "asked", "#QM,A,1,2", "a",    "b",
                  "@1",    "#QM,L,7", "@2",    "second",    "#D60", "#X"};
  // Key a leads to #QM,L,7, which returns to block 1, the one just asked. The first "asked" is on
  // row 3 because the marker line, read through on the way, takes a row; the jump lands behind the
  // marker, so the second is on row 4.
  const RunResult run = RunCompiled(course, "a b");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 3, 5), "asked");
  EXPECT_EQ(run.dump.Bytes(1, 4, 5), "asked");
  EXPECT_EQ(run.dump.Bytes(1, 5, 6), "second");
  // The text form looks for the marker the argument names, finds none and ends the chapter.
  const RunResult text = RunText(course, "a b");
  EXPECT_EQ(text.dump.RowBytes(4), std::string(80, ' '));
  EXPECT_EQ(text.dump.time_ms, 0);
}

}  // namespace
}  // namespace docenta::testing
