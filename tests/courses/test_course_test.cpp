// Multiple-choice tests (#QT,T) from test files and from compiled chapters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

using formats::TestRecord;

constexpr int kBuzzHz = 200;
constexpr int kChirpHz = 800;

// Rows mirror what the screen uses: up to three answers stand on every other row from 16 (16, 18,
// 20), four or five on consecutive rows from 17, and six on consecutive rows from 16 so that the
// last still ends on row 21. Positions count from 1.
int AnswerRow(int answers, int position) {
  if (answers == 6) return 16 + (position - 1);
  if (answers >= 4) return 17 + (position - 1);
  return 16 + 2 * (position - 1);
}

// Builds one course in two forms from the same record, a test file for the text run and an
// embedded record for the compiled run, so both can be compared. An empty list for the lines after
// the test means the default ones, so a caller cannot ask for no lines at all.
QuestionCourse TestCourse(const TestRecord& test, std::vector<std::string> after = {}) {
  QuestionCourse c;
  c.lines = {"#TBefore", "#QT,T,CHECKS"};
  if (after.empty()) after = {"#T", "#D60", "#X"};
  c.lines.insert(c.lines.end(), after.begin(), after.end());
  c.files["CHECKS.TST"] = TestFileBytes(test);
  c.embedded[1] = TestRecordBytes(test);
  return c;
}

// Positions count from 1, so 1 gives "a" and 3 gives "c".
std::string Letter(int position) { return std::string(1, static_cast<char>('a' + position - 1)); }

// The position showing answer 1 (the right one) on the screen of a run stopped at a question.
int RightPosition(const RunResult& run, int answers) {
  // The right answer is looked up on the screen because its letter is not fixed by its place in
  // the record. Callers use the position in later runs of the same course, so the order must come
  // out the same whenever the same keys are replayed.
  for (int i = 1; i <= answers; ++i)
    if (run.dump.Bytes(7, AnswerRow(answers, i), 9) == "Answer 1 ") return i;
  // The failure is not fatal: the test is marked as failed, but position 1 still gives the caller
  // a usable letter to go on with.
  ADD_FAILURE() << "no right answer on the screen";
  return 1;
}

// Replays the course from its start with the keys given so far, then reads the next question.
// Empty keys give the first question.
int RightPositionAfter(const QuestionCourse& course, const std::string& keys, int answers) {
  // Past the sound of the last judgement, at the next question.
  return RightPosition(RunText(course, keys + " wait:1000 stop"), answers);
}

// Holds only for questions with two or more answers: if the right one is 1 it gives 2, and
// position 2 must exist.
int WrongFor(int right) { return right == 1 ? 2 : 1; }

TEST(TestCourse, ThreeAnswersWithABlankRowBetweenAndTheStatusLine) {
  const TestRecord test =
      SampleTest(formats::kModeTwoAttempts, {SampleQuestion({"Which one?", "Pick it."}, 3)});
  const RunResult run = RunText(TestCourse(test), "stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Checks"), std::string::npos);
  // Two lines: rows 6 and 7, from column (80 - 10) / 2.
  EXPECT_EQ(run.dump.Bytes(35, 6, 10), "Which one?");
  EXPECT_EQ(run.dump.Bytes(35, 7, 8), "Pick it.");
  EXPECT_EQ(run.dump.Attr(35, 6), 0x0E);
  // Labels start in column 3 and answer texts in column 7. The text is compared without its
  // number, since the order on the screen can differ from the record; only the first label carries
  // the highlight.
  for (int i = 1; i <= 3; ++i) {
    const int row = 16 + 2 * (i - 1);
    EXPECT_EQ(run.dump.Bytes(3, row, 3), std::string(" ") + static_cast<char>('A' + i - 1) + ".");
    EXPECT_EQ(run.dump.Attr(3, row), i == 1 ? 0x4F : 0x70);
    EXPECT_EQ(run.dump.Bytes(7, row, 7), "Answer ");
    EXPECT_EQ(run.dump.Attr(7, row), 0x0E);
  }
  // Row 17 lies between answers A and B, and row 23 is where HINT would stand if the question had
  // one.
  EXPECT_EQ(run.dump.RowBytes(17), std::string(80, ' '));
  EXPECT_EQ(run.dump.RowBytes(23), std::string(80, ' '));
  // Offset 2 in the row string is column 3, because screen columns count from 1 and string offsets
  // from 0.
  EXPECT_EQ(run.dump.RowBytes(25).substr(2, 76),
            "SPACEBAR or MOUSE to move Cursor.   Letter, ENTER or MOUSE button to select.");
  EXPECT_EQ(run.dump.Attr(40, 25), 0x4E);
}

// One screen layout: how many question lines and answers go in, and the rows where the first and
// last of each must come out.
struct LayoutCase {
  const char* name;
  int lines, answers;
  int first_line_row;
  int first_answer_row, last_answer_row;
};

class TestLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TestLayout, LinesAndAnswersOnTheirRows) {
  const auto& c = GetParam();
  std::vector<std::string> lines;
  // With a single digit each line is six characters wide and centred at column (80 - 6) / 2 = 37.
  // A case with ten or more lines would need wider comparisons and another column.
  for (int i = 1; i <= c.lines; ++i) lines.push_back("Line " + std::to_string(i));
  const TestRecord test =
      SampleTest(formats::kModeOneAttempt, {SampleQuestion(lines, c.answers, true)});
  const RunResult run = RunText(TestCourse(test), "stop");
  EXPECT_EQ(run.dump.Bytes(37, c.first_line_row, 6), "Line 1");
  EXPECT_EQ(run.dump.Bytes(37, c.first_line_row + c.lines - 1, 6),
            "Line " + std::to_string(c.lines));
  // A blank row just above proves that the text does not begin higher than expected.
  EXPECT_EQ(run.dump.RowBytes(c.first_line_row - 1), std::string(80, ' '));
  EXPECT_EQ(run.dump.Bytes(3, c.first_answer_row, 3), " A.");
  EXPECT_EQ(run.dump.Bytes(3, c.last_answer_row, 2),
            std::string(" ") + static_cast<char>('A' + c.answers - 1));
  // The question is built with a hint, so its label appears on row 23, not highlighted while the
  // first answer is.
  EXPECT_EQ(run.dump.Bytes(3, 23, 6), " HINT ");
  EXPECT_EQ(run.dump.Attr(3, 23), 0x70);
}

// The cases sit on both sides of each change in layout: the question starts on row 6 with up to
// four lines and on row 5 from five, and the answers change rows between two and four and again
// between five and six.
INSTANTIATE_TEST_SUITE_P(Cases, TestLayout,
                         ::testing::Values(LayoutCase{"ThreeLines", 3, 2, 6, 16, 18},
                                           LayoutCase{"FourLines", 4, 4, 6, 17, 20},
                                           LayoutCase{"FiveLines", 5, 5, 5, 17, 21},
                                           LayoutCase{"EightLines", 8, 6, 5, 16, 21},
                                           LayoutCase{"OneLine", 1, 1, 6, 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys d, e and f name answers that a question with three does not have, and they fall back to the
// first one instead of being ignored.
TEST(TestCourse, WithThreeAnswersCTakesTheThirdAndDEOrFTheFirst) {
  const TestRecord test =
      SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 3), SampleQuestion({"R?"}, 3)});
  const QuestionCourse course = TestCourse(test);
  for (const char* key : {"c", "d", "e", "f"}) {
    const RunResult run = RunText(course, std::string(key) + " stop");
    const int taken = std::string(key) == "c" ? 3 : 1;
    // The sound of the judgement is playing: the taken label is highlighted.
    EXPECT_EQ(run.dump.Attr(3, AnswerRow(3, taken)), 0x4F) << key;
    EXPECT_EQ(Tones(run).size(), 1u) << key;
  }
}

// The frame is four columns wider than the text: 20 + 4 = 24, centred from column (80 - 24) / 2 +
// 0 = 28 to 51. Text starts two columns inside it, and a blank row 14 separates the text from the
// bottom edge.
TEST(TestCourse, HintOpensItsWindowAndTheClosingKeysCloseIt) {
  const TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 3, true)});
  const QuestionCourse course = TestCourse(test);
  const RunResult open = RunText(course, "h stop");
  // Two lines, width 20: top 11, left 28, bottom 15, right 51.
  EXPECT_EQ(open.dump.Char(28, 11), 0xC9);
  EXPECT_EQ(open.dump.Char(51, 15), 0xBC);
  EXPECT_EQ(open.dump.Attr(28, 11), 0x4E);
  EXPECT_EQ(open.dump.Bytes(30, 12, 18), "Think of the first");
  EXPECT_EQ(open.dump.Bytes(30, 13, 7), "answer.");
  EXPECT_EQ(open.dump.Attr(30, 12), 0x4E);
  EXPECT_EQ(open.dump.Attr(50, 14), 0x4E);  // the inside cleared in the window's colours
  // Opening the hint is not an answer, so no judgement may sound.
  EXPECT_TRUE(TraceEvents(open, "tone").empty());
  for (const char* close : {"Esc", "Enter", "ClickRight", "MouseRight"}) {
    // Upper-case H must open the window too. The x is typed while it is open and must not reach
    // the question as an answer, which the empty tone list below confirms.
    const RunResult run = RunText(course, std::string("H x ") + close + " stop");
    EXPECT_EQ(run.dump.Char(28, 11), ' ') << close;
    EXPECT_EQ(run.dump.Attr(3, 23), 0x4F) << close;  // HINT stays highlighted
    EXPECT_TRUE(TraceEvents(run, "tone").empty()) << close;
  }
}

TEST(TestCourse, WithoutAHintHTakesTheLastAnswerAndJudgesIt) {
  const TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 4)});
  const RunResult run = RunText(TestCourse(test), "H stop");
  // Row 20 belongs to the last of four answers: 17 + (4 - 1).
  EXPECT_EQ(run.dump.Attr(3, 20), 0x4F);
  EXPECT_EQ(Tones(run).size(), 1u);
}

TEST(TestCourse, ModeTwoAWrongFirstAnswerBuzzesAndASecondWrongClosesTheQuestion) {
  const TestRecord test =
      SampleTest(formats::kModeTwoAttempts, {SampleQuestion({"Q?"}, 3), SampleQuestion({"R?"}, 3)});
  const QuestionCourse course = TestCourse(test);
  const int right = RightPositionAfter(course, "", 3);
  const std::string wrong = Letter(WrongFor(right));
  const RunResult once = RunText(course, wrong + " wait:1000 stop");
  // One wrong answer sounds as a buzz of 40 tones at 200 Hz, so the count divided by 40 is the
  // number of wrong answers judged.
  EXPECT_EQ(CountTones(once, kBuzzHz), 40);
  EXPECT_EQ(once.dump.Bytes(39, 6, 2), "Q?");  // still the first question
  // The same wrong letter is used for both attempts, so the answers must keep their places between
  // them.
  const RunResult twice = RunText(course, wrong + " " + wrong + " wait:2000 stop");
  EXPECT_EQ(CountTones(twice, kBuzzHz), 80);
  EXPECT_EQ(twice.dump.Bytes(39, 6, 2), "R?");
  // Second question right: one of two wrong, score 5.
  const int second = RightPositionAfter(course, wrong + " " + wrong, 3);
  // Stopping straight after the key catches the chirp at its first tone; the later run waits 500
  // ms to get past it to the results screen.
  const RunResult done = RunText(course, wrong + " " + wrong + " " + Letter(second) + " stop");
  EXPECT_EQ(CountTones(done, kChirpHz), 1);
  const RunResult results =
      RunText(course, wrong + " " + wrong + " " + Letter(second) + " wait:500 stop");
  // The bar grows upwards from row 19, one row for each point, so its top is on row 20 minus the
  // score: 20 - 5 = 15. The blank on row 14 proves that the score is not higher.
  EXPECT_EQ(results.dump.Char(45, 15), 0xDB);
  EXPECT_EQ(results.dump.Char(45, 14), ' ');
  EXPECT_EQ(results.dump.Bytes(40, 7, 9), "Comment 7");
}

TEST(TestCourse, AWrongAnswerThenARightOneCountsAsRightInModeTwo) {
  const TestRecord test = SampleTest(formats::kModeTwoAttempts, {SampleQuestion({"Q?"}, 3)});
  const QuestionCourse course = TestCourse(test);
  // The position is read before the wrong answer is given and is used after it, which works
  // because the question stays as it is for the second attempt.
  const int right = RightPosition(RunText(course, "stop"), 3);
  const RunResult run =
      RunText(course, Letter(WrongFor(right)) + " " + Letter(right) + " wait:2000 stop");
  // A score of 10 puts the top of the bar on row 20 - 10 = 10. Had the first, wrong attempt
  // counted against the learner, that cell would not belong to the bar.
  EXPECT_EQ(run.dump.Attr(45, 10), 0x02);  // a full bar
}

TEST(TestCourse, ModeThreeOneAnswerEndsEachQuestion) {
  const TestRecord test =
      SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 2), SampleQuestion({"R?"}, 2),
                                            SampleQuestion({"S?"}, 2), SampleQuestion({"T?"}, 2)});
  const QuestionCourse course = TestCourse(test);
  std::string keys;
  // The right letter of each question can only be read once the questions before it are answered,
  // so every pass replays all the earlier keys and then adds one more.
  for (int q = 0; q < 4; ++q) {
    const int right = RightPositionAfter(course, keys, 2);
    // The first three right, the last wrong.
    keys += (q < 3 ? Letter(right) : Letter(WrongFor(right))) + " ";
  }
  const RunResult run = RunText(course, keys + "wait:1000 stop");
  EXPECT_EQ(CountTones(run, kChirpHz), 3);
  EXPECT_EQ(CountTones(run, kBuzzHz), 40);
  // Three of four right: 7.5 rounds up to 8.
  EXPECT_EQ(run.dump.Char(45, 12), 0xDB);
  // The top of the bar is on row 20 - 8 = 12, so row 11 must be empty; a bar reaching it would
  // mean a score of 9.
  EXPECT_EQ(run.dump.Char(45, 11), ' ');
  EXPECT_EQ(run.dump.Bytes(40, 22, 10), "Comment 10");
}

TEST(TestCourse, PracticeEndsWithAClearedScreenAndNoScore) {
  const TestRecord test = SampleTest(formats::kModePractice, {SampleQuestion({"Q?"}, 3)});
  // The default "#T" is left out here because it would show a title again, and then the rows could
  // not all be blank at the end.
  const QuestionCourse course = TestCourse(test, {"#D60", "#X"});
  const int right = RightPosition(RunText(course, "stop"), 3);
  const std::string wrong = Letter(WrongFor(right));
  // Three wrong answers in a row leave a practice question open, and only the right one ends it.
  // There is no "stop" in the keys, so the chapter runs to its end.
  const RunResult run = RunText(course, wrong + " " + wrong + " " + wrong + " " + Letter(right));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountTones(run, kBuzzHz), 3 * 40);
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(run.dump.RowBytes(y), std::string(80, ' ')) << y;
}

TEST(TestCourse, APracticeTestEndingRightAfterAHintClearsInTheHintColours) {
  // With a single answer, "a" is right whatever the order, so no run is needed to look it up.
  const TestRecord test = SampleTest(formats::kModePractice, {SampleQuestion({"Q?"}, 1, true)});
  const RunResult run = RunText(TestCourse(test, {"#D60", "#X"}), "h Esc a");
  ASSERT_EQ(run.status, 0) << run.output;
  // The hint's colours, 0x4E, are still in force when the screen is cleared, so they fill it all;
  // the first and the last cell stand for the whole.
  EXPECT_EQ(run.dump.Attr(1, 1), 0x4E);
  EXPECT_EQ(run.dump.Attr(80, 25), 0x4E);
}

TEST(TestCourse, TheIntroductionShowsInAWindowOverTheHeading) {
  TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 2)});
  // The frame adds four columns to the width, as for a hint: 34 columns centred from (80 - 34) / 2
  // = 23.
  test.introduction = formats::HintBlock{30, {"Read each question.", "Then pick."}};
  const QuestionCourse course = TestCourse(test);
  const RunResult run = RunText(course, "stop");
  // Width 30: left 23; two lines: top 11.
  EXPECT_EQ(run.dump.Char(23, 11), 0xC9);
  EXPECT_EQ(run.dump.Bytes(25, 12, 19), "Read each question.");
  EXPECT_NE(run.dump.RowBytes(2).find("Checks"), std::string::npos);
  // Enter closes the introduction, and the first question comes up only then.
  const RunResult next = RunText(course, "Enter stop");
  EXPECT_EQ(next.dump.Bytes(39, 6, 2), "Q?");
}

TEST(TestCourse, AFinishedTestPutsThePreviousTitleBack) {
  const TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 1)});
  // The first key answers the only question and the second leaves the results. The "#T" after the
  // test then brings back the title set by "#TBefore".
  const RunResult run = RunText(TestCourse(test), "a x");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Before"), std::string::npos);
}

TEST(TestCourse, ATestWithoutQuestionsShowsNoScoreAndTheChapterGoesOn) {
  // With no questions there is no share of right answers to work out. The results heading still
  // appears, but the lowest row of the bar, row 19, and the first comment row stay blank.
  const TestRecord test = SampleTest(formats::kModeTwoAttempts, {});
  const RunResult during = RunText(TestCourse(test), "stop");
  EXPECT_NE(during.dump.RowBytes(2).find("* * *  TEST  RESULTS  * * *"), std::string::npos);
  EXPECT_EQ(during.dump.Char(45, 19), ' ');
  EXPECT_EQ(during.dump.Bytes(40, 7, 10), std::string(10, ' '));
  const RunResult run = RunText(TestCourse(test), "x x");
  EXPECT_EQ(run.status, 0) << run.output;
  // A chapter that runs through reports "end", where a run halted by the keys reports "stop".
  EXPECT_EQ(run.dump.stopped, "end");
}

// The two forms are compared with each other and not with fixed rows, so the keys need not know
// which answers are right. It does require both forms to put the answers in the same order.
TEST(TestCourse, TextAndCompiledFormsShowTheSameScreens) {
  TestRecord test =
      SampleTest(formats::kModeTwoAttempts,
                 {SampleQuestion({"Q?", "second line"}, 4, true), SampleQuestion({"R?"}, 6)});
  test.introduction = formats::HintBlock{12, {"Hello"}};
  const QuestionCourse course = TestCourse(test);
  // The scripts halt at the introduction, at the first question, inside its hint and after two
  // answers, and then run on through both questions. Each script that goes past the introduction
  // needs Enter first.
  for (const std::string& keys :
       std::vector<std::string>{"stop", "Enter stop", "Enter h stop", "Enter h Esc a b stop",
                                "Enter a b c d e f a b c d e f", "Enter a b c d e f a b c d e f x"})
    ExpectSameRun(RunText(course, keys), RunCompiled(course, keys), keys);
}

// Starts from a valid record and breaks one limit in it, so a refusal can have no other cause.
struct BadTestCase {
  const char* name;
  std::function<void(TestRecord&)> change;
};

class TestRefused : public ::testing::TestWithParam<BadTestCase> {};

TEST_P(TestRefused, WithTheFormatMessageAndTheChapterEndsBeforeAnyQuestion) {
  TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 2)});
  GetParam().change(test);
  const QuestionCourse course = TestCourse(test);
  const RunResult shown = RunText(course, "stop");
  EXPECT_NE(shown.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  // Some cases put the bad question second, after a sound one, and even then the first must not be
  // asked.
  EXPECT_EQ(shown.dump.RowBytes(6).find("Q?"), std::string::npos);
  // The x answers the message box. The clock still at 0 shows that no sound or timed wait ran, in
  // the text form or in the compiled one.
  for (const RunResult& run : {RunText(course, "x"), RunCompiled(course, "x")}) {
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.dump.time_ms, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestRefused,
    ::testing::Values(
        BadTestCase{"ModeFour", [](TestRecord& t) { t.mode = 4; }},
        BadTestCase{"ModeZero", [](TestRecord& t) { t.mode = 0; }},
        BadTestCase{"ElevenQuestions",
                    [](TestRecord& t) { t.questions.resize(11, SampleQuestion({"x"}, 2)); }},
        BadTestCase{"NoAnswers",
                    [](TestRecord& t) { t.questions.push_back(SampleQuestion({"x"}, 0)); }},
        BadTestCase{"SevenAnswers",
                    [](TestRecord& t) { t.questions.push_back(SampleQuestion({"x"}, 7)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestCourse, AFileOfAnotherKindIsRefusedAndAShortOneIsTheReadError) {
  const TestRecord test = SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 2)});
  QuestionCourse course = TestCourse(test);
  // Changes one character near the start of the file, leaving its length alone, so that it no
  // longer reads as a test file. The refusal ends with status 0, unlike a failed read.
  course.files["CHECKS.TST"][1] = 'Q';
  const RunResult refused = RunText(course, "x");
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.dump.time_ms, 0);
  // The first 38 bytes come before the questions, so 100 bytes end 62 bytes into the first
  // question, and the read fails with status 100.
  course.files["CHECKS.TST"] = TestFileBytes(test).substr(0, 100);
  EXPECT_EQ(RunText(course, "x").status, 100);
  course.files.clear();
  const RunResult missing = RunText(course, "stop");
  EXPECT_NE(missing.dump.RowBytes(19).find("ERROR - Unable to find the file CHECKS.TST."),
            std::string::npos);
}

// A record read while the test runs: one that ends too soon still asks the questions it holds
// whole, and the read that fails ends the program with the runtime's error.
struct ShortCase {
  const char* name;
  std::size_t kept;  // bytes of the file kept
  // Questions that lie completely within the kept bytes. Keeping 38 + 218 + 10 = 266 bytes holds
  // one of them and 10 bytes of the next.
  int whole_questions;
};

class ShortTestFile : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortTestFile, AsksTheWholeQuestionsThenEndsWithTheReadError) {
  const TestRecord test =
      SampleTest(formats::kModeOneAttempt, {SampleQuestion({"Q?"}, 2), SampleQuestion({"R?"}, 2)});
  QuestionCourse course = TestCourse(test);
  course.files["CHECKS.TST"] = TestFileBytes(test).substr(0, GetParam().kept);
  const int whole = GetParam().whole_questions;
  std::string answers;
  // Any letter will do: with one attempt, a wrong answer ends the question just as a right one
  // does.
  for (int q = 0; q < whole; ++q) answers += "a ";
  const RunResult failed = RunText(course, answers);
  EXPECT_EQ(failed.status, 100) << failed.output;
  EXPECT_NE(failed.output.find("Runtime error 100"), std::string::npos) << failed.output;
  // Nothing was asked, so the clock has not moved and there is no question to look at below.
  if (whole == 0) {
    EXPECT_EQ(failed.dump.time_ms, 0);
    return;
  }
  // One answer short, the last whole question still waits for its answer.
  std::string fewer;
  // Starts from 1 to give one answer fewer than there are whole questions: none for one question,
  // a single "a" for two. The wait lets the judgement's sound end before the screen is read.
  for (int q = 1; q < whole; ++q) fewer += "a wait:1000 ";
  const RunResult asking = RunText(course, fewer + "stop");
  // Status 75 instead of 100 shows that the failing read has not happened yet; it comes only after
  // the last whole question is answered.
  EXPECT_EQ(asking.status, 75) << asking.output;
  EXPECT_EQ(asking.dump.Bytes(39, 6, 2), whole == 1 ? "Q?" : "R?");
}

// Tag, title, mode and flag: 38 bytes; each question 5 + 71 + 2 x 71 = 218; the end byte 474.
INSTANTIATE_TEST_SUITE_P(Cases, ShortTestFile,
                         ::testing::Values(ShortCase{"InsideTheTitle", 20, 0},
                                           ShortCase{"InsideTheSecondQuestion", 38 + 218 + 10, 1},
                                           ShortCase{"BeforeTheEndByte", 38 + 2 * 218, 2},
                                           ShortCase{"InsideTheComments", 38 + 2 * 218 + 100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docenta::testing
