// Matching quizzes (#QT,Q) from quiz files and from compiled chapters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

// Tones are counted by their frequency. In the tests below one wrong pick accounts for 40 tones at
// 200 Hz and one right match for a single tone at 800 Hz, which is why the expected counts are
// multiples of 40 or the number of pairs.
constexpr int kBuzzHz = 200;
constexpr int kChirpHz = 800;
// The text is 76 characters long and is compared with columns 3 to 78 of row 25, so a change in
// its length also needs a change in the substr(2, 76) below.
const char* const kStatus =
    "SPACEBAR or MOUSE to move Cursor.   Letter, ENTER or MOUSE button to select.";

// Gives the screen row of a 1-based position. Up to five pairs stand two rows apart, more stand on
// consecutive rows: position 3 is on row 14 in a quiz of four pairs and on row 12 in a quiz of
// six.
int Row(int pairs, int position) {
  return pairs <= 5 ? 10 + (position - 1) * 2 : 10 + (position - 1);
}

// The same record goes in twice, as the file PAIRS.QIZ for text runs and as embedded[1] for
// compiled runs. The 1 matches the zero-based index of the #QT,Q line, so a line put in front of
// it is only harmless when the course is run in text form.
QuestionCourse QuizCourse(const formats::QuizRecord& quiz, std::vector<std::string> after = {}) {
  QuestionCourse c;
  c.lines = {"#TBefore", "#QT,Q,PAIRS"};
  // An empty list stands for the usual tail, so a caller cannot ask for a course that has nothing
  // after the quiz.
  if (after.empty()) after = {"#T", "#D60", "#X"};
  c.lines.insert(c.lines.end(), after.begin(), after.end());
  c.files["PAIRS.QIZ"] = QuizFileBytes(quiz);
  c.embedded[1] = QuizRecordBytes(quiz);
  return c;
}

// The arrangement on the screen: where[k] is the position (1-based) showing right item k.
std::vector<int> Positions(const RunResult& run, int pairs) {
  // Index 0 is unused because items count from 1. A 0 left at a higher index means that the item
  // was not found on the screen.
  std::vector<int> where(pairs + 1, 0);
  for (int i = 1; i <= pairs; ++i) {
    // Eight cells hold the longest label, "Right 10". From the seventh character on stoi reads the
    // number and stops at a blank, so "Right 3 " gives 3. A screen without the quiz makes stoi or
    // at() throw, which fails the test.
    const std::string text = run.dump.Bytes(49, Row(pairs, i), 8);
    const int k = std::stoi(text.substr(6));
    where.at(k) = i;
  }
  return where;
}

// Looks at the first quiz screen in a run of its own, so that the answering run can be given the
// right keys. This holds only while both runs use the same course and options, because the
// arrangement repeats for the same virtual time; a test must not alter the course in between.
std::vector<int> Arrangement(const QuestionCourse& course, int pairs) {
  const RunResult peek = RunText(course, "stop");
  EXPECT_EQ(peek.dump.stopped, "stop") << peek.output;
  return Positions(peek, pairs);
}

// Right items are picked by the small letter of their position, so 3 gives "c". Left items are
// shown in order, so for Capital the item number and the position are the same.
std::string Small(int position) { return std::string(1, static_cast<char>('a' + position - 1)); }
std::string Capital(int k) { return std::string(1, static_cast<char>('A' + k - 1)); }

// A right pick, then no key while its partner blinks: a key then would end the blinking wait
// and be dropped with it.
std::string RightPick(const std::vector<int>& where, int k) {
  // With where[3] == 1 the result for pair 3 is "a wait:1300 ". The 1300 ms outlast the one second
  // of blinking, and the blank at the end lets callers append the next key directly.
  return Small(where[k]) + " wait:1300 ";
}

// Keys that match every pair rightly, in order.
std::string AllRight(const std::vector<int>& where, int pairs) {
  // For two pairs with where = {0, 2, 1} this builds "A b wait:1300 B a wait:1300 ".
  std::string keys;
  for (int k = 1; k <= pairs; ++k) keys += Capital(k) + " " + RightPick(where, k);
  return keys;
}

// A right position for pair k that is not its own.
int WrongFor(const std::vector<int>& where, int k) { return where[k] == 1 ? 2 : 1; }

// Checks the first screen cell by cell. Attributes hold the foreground in the low four bits, the
// background in the next three and blinking in the top bit, so 0x0E is yellow on black and 0x4F
// bright white on red.
TEST(QuizCourse, FivePairsLeaveABlankRowBetweenThem) {
  const auto quiz = SampleQuiz(5, formats::kModeTwoAttempts);
  const RunResult run = RunText(QuizCourse(quiz), "stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Pairs"), std::string::npos);
  EXPECT_EQ(run.dump.Bytes(3, 5, 27), "Match each item on the left");
  EXPECT_EQ(run.dump.Bytes(3, 6, 30), "with its partner on the right.");
  EXPECT_EQ(run.dump.Attr(3, 5), 0x0E);
  for (int i = 1; i <= 5; ++i) {
    const int row = 10 + 2 * (i - 1);
    EXPECT_EQ(run.dump.Bytes(5, row, 2), Capital(i) + ".");
    EXPECT_EQ(run.dump.Bytes(9, row, 6), "Left " + std::to_string(i));
    EXPECT_EQ(run.dump.Attr(9, row), 0x0E);
    EXPECT_EQ(run.dump.Bytes(45, row, 2), Small(i) + ".");
    EXPECT_EQ(run.dump.Attr(45, row), 0x0F);
    EXPECT_EQ(run.dump.Bytes(49, row, 6), "Right ");
    EXPECT_EQ(run.dump.Attr(49, row), 0x0E);
    // For the fifth pair this looks at row 19, so the row below the list must be blank as well as
    // the rows between the pairs.
    EXPECT_EQ(run.dump.RowBytes(row + 1), std::string(80, ' '));
  }
  // The left list is being picked from: its first label highlighted.
  EXPECT_EQ(run.dump.Attr(5, 10), 0x4F);
  // The second label has the plain colour, so exactly the first of these two is marked.
  EXPECT_EQ(run.dump.Attr(5, 12), 0x0F);
  EXPECT_EQ(run.dump.RowBytes(25).substr(2, 76), kStatus);
  EXPECT_EQ(run.dump.Attr(1, 25), 0x4E);
  // Every right item is shown once.
  const auto where = Positions(run, 5);
  // Five positions fill five entries, so an item shown twice would leave another entry at 0.
  // Requiring at least 1 for each therefore proves that the right list is a permutation.
  for (int k = 1; k <= 5; ++k) EXPECT_GE(where[k], 1) << k;
}

TEST(QuizCourse, SixPairsFillRowsTenToFifteen) {
  const RunResult run = RunText(QuizCourse(SampleQuiz(6, formats::kModeTwoAttempts)), "stop");
  // The rows are written out as 9 + i instead of calling Row, so the helper's rule for more than
  // five pairs is confirmed independently.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.dump.Bytes(5, 9 + i, 2), Capital(i) + ".");
  EXPECT_EQ(run.dump.RowBytes(16), std::string(80, ' '));
}

TEST(QuizCourse, ThePickedLeftItemBlinksUntilItsPairIsAnswered) {
  // The run stops after the left pick and before a right one. The small b selects the second left
  // item, on row 12, whose text then has the blink bit set: 0x8F is 0x0F plus 0x80.
  const RunResult run = RunText(QuizCourse(SampleQuiz(3, formats::kModeOneAttempt)), "b stop");
  EXPECT_EQ(run.dump.Attr(9, 12), 0x8F);
  EXPECT_EQ(run.dump.Attr(45, 10), 0x4F);  // the right list is being picked from now
}

// Each pair is answered rightly at the first attempt, so the score is the full 10 and the results
// screen shows its two comments for that score.
TEST(QuizCourse, AllRightInModeThreeReachesTheHundredMarkWithTheTune) {
  const auto quiz = SampleQuiz(4, formats::kModeOneAttempt);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 4);
  const RunResult run = RunText(course, AllRight(where, 4) + "stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("* * *  TEST  RESULTS  * * *"), std::string::npos);
  // The bar's top is on row 20 minus the score in these tests: 10 gives row 10, 8 gives row 12 and
  // 5 gives row 15.
  EXPECT_EQ(run.dump.Char(45, 10), 0xDB);
  EXPECT_EQ(run.dump.Attr(45, 10), 0x02);
  EXPECT_EQ(run.dump.Bytes(40, 7, 10), "Comment 11");
  EXPECT_EQ(run.dump.Bytes(40, 22, 10), "Comment 12");
  EXPECT_EQ(CountTones(run, kChirpHz), 4);
}

TEST(QuizCourse, ARightMatchChirpsAndBlinksThePartnerForASecond) {
  const auto quiz = SampleQuiz(3, formats::kModeOneAttempt);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 3);
  // The wait is written out here instead of using RightPick, whose 1300 ms would already be past
  // the blinking. At 500 ms the partner still blinks.
  const RunResult run = RunText(course, "A " + Small(where[1]) + " wait:500 stop");
  EXPECT_EQ(run.dump.Attr(49, Row(3, where[1])), 0xCF);  // 15 on 4, blinking
  EXPECT_EQ(run.dump.Attr(9, 10), 0x0F);                 // the left item is done
  // A fresh run of the same course, stopped 1500 ms after the match, when both the partner's text
  // and its label must have their plain colours again.
  const RunResult later = RunText(course, "A " + Small(where[1]) + " wait:1500 stop");
  EXPECT_EQ(later.dump.Attr(49, Row(3, where[1])), 0x0E);
  EXPECT_EQ(later.dump.Attr(45, Row(3, where[1])), 0x0F);
}

TEST(QuizCourse, ModeTwoTwoWrongPicksRecordTheWrongAnswerARightSecondPickCounts) {
  const auto quiz = SampleQuiz(4, formats::kModeTwoAttempts);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 4);
  // Pair A: wrong twice. Pair B: wrong, then right. C and D right.
  std::string keys = "A " + Small(WrongFor(where, 1)) + " " + Small(WrongFor(where, 1)) + " ";
  // The left letter is not repeated after a first wrong pick, since the second attempt goes on in
  // the right list. RightPick can therefore follow the wrong letter directly.
  keys += "B " + Small(WrongFor(where, 2)) + " " + RightPick(where, 2);
  keys += "C " + RightPick(where, 3) + "D " + RightPick(where, 4) + "stop";
  const RunResult run = RunText(course, keys);
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  // Three wrong picks, two for pair A and one for pair B, at 40 tones each give 120.
  EXPECT_EQ(CountTones(run, kBuzzHz), 3 * 40);
  // One of four wrong: 7.5 rounds up to 8.
  EXPECT_EQ(run.dump.Char(45, 12), 0xDB);
  // The blank cell above the bar rules out a score of 9 or more.
  EXPECT_EQ(run.dump.Char(45, 11), ' ');
  EXPECT_EQ(run.dump.Bytes(40, 7, 9), "Comment 9");
}

// The B straight after the wrong pick has to be taken as a left choice, which works only if pair A
// is already closed. Answering B rightly then finishes the quiz at one wrong out of two.
TEST(QuizCourse, ModeThreeOneWrongPickEndsThePair) {
  const auto quiz = SampleQuiz(2, formats::kModeOneAttempt);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 2);
  const RunResult run =
      RunText(course, "A " + Small(WrongFor(where, 1)) + " B " + RightPick(where, 2) + "stop");
  // One of two wrong: score 5, a green bar of five rows.
  EXPECT_EQ(run.dump.Char(45, 15), 0xDB);
  EXPECT_EQ(run.dump.Char(45, 14), ' ');
  EXPECT_EQ(run.dump.Bytes(40, 7, 9), "Comment 7");
}

TEST(QuizCourse, PracticeGoesOnUntilEveryPairIsRightThenClearsTheScreen) {
  const auto quiz = SampleQuiz(2, formats::kModePractice);
  // The usual #T is left out, because it would bring a title back on row 2 and the check for 25
  // blank rows would fail.
  const QuestionCourse course = QuizCourse(quiz, {"#D60", "#X"});
  const auto where = Arrangement(course, 2);
  const std::string wrong = Small(WrongFor(where, 1));
  // Pair A takes three wrong picks and then the right one without its left letter being given
  // again. There is no stop, so the course runs on to #X and the dump shows the cleared screen.
  const RunResult run = RunText(course, "A " + wrong + " " + wrong + " " + wrong + " " +
                                            RightPick(where, 1) + "B " + RightPick(where, 2));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountTones(run, kBuzzHz), 3 * 40);
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(run.dump.RowBytes(y), std::string(80, ' ')) << y;
  // The cleared cells are blanks that keep the yellow on black attribute.
  EXPECT_EQ(run.dump.Attr(1, 1), 0x0E);
}

TEST(QuizCourse, PickingAnAnsweredItemAgainShowsTheMessageForTwoSeconds) {
  const auto quiz = SampleQuiz(3, formats::kModeOneAttempt);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 3);
  const std::string first = "A " + RightPick(where, 1);
  // The second A comes after the pair is finished and its blinking is over, so it is read as a new
  // left choice. The stops at 1000 and 2500 ms lie on either side of the two seconds.
  const RunResult during = RunText(course, first + "A wait:1000 stop");
  const std::string message = " This question has already been answered.  Try another. ";
  EXPECT_EQ(during.dump.Bytes(13, 24, 56), message);
  EXPECT_EQ(during.dump.Attr(13, 24), 0x4E);
  const RunResult after = RunText(course, first + "A wait:2500 stop");
  EXPECT_EQ(after.dump.Bytes(13, 24, 56), message);
  // The characters stay in place and only the attribute changes to black on black, so the text
  // check above still holds although nothing can be seen.
  EXPECT_EQ(after.dump.Attr(13, 24), 0x00);
  EXPECT_EQ(after.dump.Attr(5, 10), 0x4F);  // asked again from the first item
}

TEST(QuizCourse, JWithFewerThanTenPairsPicksTheFirstItem) {
  // The letter j stands for the tenth position, which a quiz of three pairs does not have. The
  // blinking text on row 10 shows that item 1 was taken.
  const RunResult run = RunText(QuizCourse(SampleQuiz(3, formats::kModeOneAttempt)), "j stop");
  EXPECT_EQ(run.dump.Attr(9, 10), 0x8F);
}

TEST(QuizCourse, QuittingLeavesTheScreenAndTheQuizTitle) {
  // The two key strings quit at different moments: at the left choice, and after B has been
  // picked, while the right list is open.
  for (const char* keys : {"Ctrl+X", "B Esc"}) {
    const QuestionCourse course =
        QuizCourse(SampleQuiz(3, formats::kModeOneAttempt), {"#T", "#D60", "#X"});
    const RunResult run = RunText(course, keys);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(TraceEvents(run, "tone").empty()) << keys;
    // The #T after the quiz does not bring "Before" back here, in contrast to a quiz that was
    // finished.
    EXPECT_NE(run.dump.RowBytes(2).find("Pairs"), std::string::npos) << keys;
    EXPECT_EQ(run.dump.Bytes(9, 12, 6), "Left 2") << keys;
  }
}

TEST(QuizCourse, AFinishedQuizPutsThePreviousTitleBack) {
  const auto quiz = SampleQuiz(1, formats::kModeOneAttempt);
  // With one pair the only position is a, so no look at the arrangement is needed. The x leaves
  // the results screen, and the #T that follows restores the title.
  const RunResult run = RunText(QuizCourse(quiz), "A a wait:1300 x");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Before"), std::string::npos);
}

// The arrangement is read from the text form only and its keys are used for both forms, so the
// compiled run must arrange the items alike as well.
TEST(QuizCourse, TextAndCompiledFormsShowTheSameScreens) {
  const auto quiz = SampleQuiz(4, formats::kModeTwoAttempts);
  const QuestionCourse course = QuizCourse(quiz);
  const auto where = Arrangement(course, 4);
  const std::string right = AllRight(where, 4);
  // The stops cover the first screen, an open right list, a wrong pick, the results screen and the
  // course after leaving it.
  const std::vector<std::string> runs = {
      "stop", "B stop", "A " + Small(WrongFor(where, 1)) + " stop", right + "stop", right + "x"};
  for (const std::string& keys : runs) {
    ExpectSameRun(RunText(course, keys), RunCompiled(course, keys), keys);
  }
}

TEST(QuizCourse, TheSeedFixesTheArrangementWhateverTheTime) {
  auto quiz = SampleQuiz(10, formats::kModeOneAttempt);
  QuestionCourse soon = QuizCourse(quiz);
  QuestionCourse later = soon;
  // The pause moves the quiz to a later virtual time, and the wait:3000 in its keys lets it pass.
  // Both courses run in text form only, so the shifted line index does not matter for the embedded
  // record.
  later.lines.insert(later.lines.begin(), "#D3");
  RunOptions seeded;
  seeded.extra_args = {"--seed", "42"};
  // Ten items can stand in 3,628,800 orders, so two equal arrangements are hardly a coincidence.
  EXPECT_EQ(Positions(RunText(soon, "stop", seeded), 10),
            Positions(RunText(later, "wait:3000 stop", seeded), 10));
  // Without a seed the arrangement repeats for the same virtual time.
  EXPECT_EQ(Positions(RunText(soon, "stop"), 10), Positions(RunText(soon, "stop"), 10));
}

struct BadQuizCase {
  // The name is also the test's suffix, which gtest limits to letters, digits and underscores, and
  // the OtherTag case is recognised by it below.
  const char* name;
  // Changes the bytes of the whole quiz file in place, so offsets count from the file's start and
  // include the four bytes in front of the record.
  std::function<void(std::string&)> damage;
};

class QuizRefused : public ::testing::TestWithParam<BadQuizCase> {};

TEST_P(QuizRefused, WithTheFormatMessageAndTheChapterEnds) {
  QuestionCourse course = QuizCourse(SampleQuiz(3, formats::kModeOneAttempt));
  GetParam().damage(course.files["PAIRS.QIZ"]);
  const RunResult shown = RunText(course, "stop");
  EXPECT_NE(shown.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  const RunResult run = RunText(course, "x");
  EXPECT_EQ(run.status, 0) << run.output;
  // No virtual time has passed, which shows that #D60 was not reached even though the program
  // ended with status 0.
  EXPECT_EQ(run.dump.time_ms, 0);  // the chapter's pause never came
  // The embedded form of the same record is refused the same way.
  if (std::string(GetParam().name) != "OtherTag") {
    // The embedded record is the damaged file without its first four bytes. The OtherTag change
    // lies in those bytes and would be lost, leaving a valid record, so that case is run as a file
    // only.
    course.embedded[1] = course.files["PAIRS.QIZ"].substr(4);
    const RunResult compiled = RunCompiled(course, "x");
    EXPECT_EQ(compiled.status, 0) << compiled.output;
    EXPECT_EQ(compiled.dump.time_ms, 0);
  }
}

// The values lie just outside what is accepted: 0 and 4 for the mode, 0 and 11 for the number of
// pairs. Offsets 35 and 220 in the file are 31 and 216 in the embedded record.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizRefused,
    ::testing::Values(BadQuizCase{"OtherTag", [](std::string& b) { b[1] = 'T'; }},
                      BadQuizCase{"ModeFour", [](std::string& b) { b[35] = 4; }},
                      BadQuizCase{"ModeZero", [](std::string& b) { b[35] = 0; }},
                      BadQuizCase{"NoPairs", [](std::string& b) { b[220] = 0; }},
                      BadQuizCase{"ElevenPairs", [](std::string& b) { b[220] = 11; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the file is taken away. The embedded record stays in the course, but the text form does not
// use it.
TEST(QuizCourse, AMissingQuizFileEndsTheProgramWithItsName) {
  QuestionCourse course = QuizCourse(SampleQuiz(3, formats::kModeOneAttempt));
  course.files.clear();
  const RunResult run = RunText(course, "stop");
  EXPECT_NE(run.dump.RowBytes(19).find("ERROR - Unable to find the file PAIRS.QIZ."),
            std::string::npos);
  EXPECT_EQ(RunText(course, "x").status, 0);
}

TEST(QuizCourse, AShortFileIsTheRuntimeReadError) {
  QuestionCourse course = QuizCourse(SampleQuiz(3, formats::kModeOneAttempt));
  // 300 bytes keep the mode at 35 and the pair count at 220 and cut the data behind them. The
  // second resize leaves 2 bytes, so even the four bytes before the record are incomplete; both
  // must give the same status.
  course.files["PAIRS.QIZ"].resize(300);
  EXPECT_EQ(RunText(course, "x").status, 100);
  course.files["PAIRS.QIZ"].resize(2);
  EXPECT_EQ(RunText(course, "x").status, 100);
}

}  // namespace
}  // namespace docenta::testing
