// Inline questions (#QQ) played through the headless program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

constexpr int kBuzzHz = 200;

bool IsCorrectTune(const RunResult& run) {
  const auto tones = Tones(run);
  if (tones.size() != 10) return false;
  for (auto [t, hz] : tones)
    if (hz < 300 || hz > 499) return false;
  return true;
}

// ---- Type R ---------------------------------------------------------------------------

std::vector<std::string> PanelChapter(int lines) {
  std::vector<std::string> out = {"#QQ,R," + std::to_string(lines)};
  for (int i = 1; i <= lines; ++i) out.push_back("Line " + std::to_string(i));
  out.insert(out.end(), {"Four", "4,four", "after", "#D60", "#X"});
  return out;
}

TEST(PanelQuestion, RobotPanelVerdictAndModelAnswer) {
  const RunResult run = RunLines(PanelChapter(2), "\"it is 14\" Enter stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  // The robot's first and last rows, in yellow on black.
  EXPECT_EQ(run.dump.Row(11).rfind(std::string(15, ' ') + "  ╓┴─╤─┴╖  ", 0), 0u);
  EXPECT_EQ(run.dump.Attr(18, 11), 0x0E);
  EXPECT_EQ(run.dump.Row(22).substr(15, 3 * 7 + 2), "  ╘══╩══╛");
  // The panel, its label and the centred question lines.
  EXPECT_EQ(run.dump.Char(31, 12), 0xDA);
  EXPECT_EQ(run.dump.Char(75, 21), 0xD9);
  EXPECT_EQ(run.dump.Attr(31, 12), 0x0F);
  EXPECT_EQ(run.dump.Bytes(32, 13, 10), "Question :");
  EXPECT_EQ(run.dump.Bytes(33, 14, 40), std::string(17, ' ') + "Line 1" + std::string(17, ' '));
  EXPECT_EQ(run.dump.Attr(50, 14), 0x0E);
  EXPECT_EQ(run.dump.Bytes(32, 17, 43), std::string(43, '\xC4'));
  EXPECT_EQ(run.dump.Bytes(32, 19, 43), std::string(43, '\xC4'));
  EXPECT_EQ(run.dump.Bytes(33, 18, 11), "A> it is 14");
  EXPECT_EQ(run.dump.Attr(36, 18), 0x0F);
  // The verdict shows while its sound plays: 14 holds the accepted 4.
  EXPECT_EQ(run.dump.Bytes(36, 20, 18), "Yes - that's right");
  EXPECT_EQ(run.dump.Attr(36, 20), 0x03);
  // The rest of the screen below the title rows is cleared in light cyan on black.
  EXPECT_EQ(run.dump.Attr(1, 4), 0x0B);
  EXPECT_EQ(run.dump.Attr(80, 25), 0x0B);
}

TEST(PanelQuestion, AfterTheSoundOnlyTheModelAnswerStaysAndTheChapterGoesOn) {
  const RunResult run = RunLines(PanelChapter(2), "\"five\" Enter wait:2000 stop");
  ASSERT_EQ(run.dump.stopped, "stop");
  EXPECT_EQ(CountTones(run, kBuzzHz), 40);
  EXPECT_EQ(run.dump.Bytes(36, 20, 38), "Four" + std::string(34, ' '));
  EXPECT_EQ(run.dump.Attr(36, 20), 0x0F);
  EXPECT_EQ(run.dump.Attr(60, 20), 0x0E);
  // The next text line starts where the answer's Enter left the cursor, in the normal colours.
  EXPECT_EQ(run.dump.Bytes(1, 19, 5), "after");
  EXPECT_EQ(run.dump.Attr(1, 19), 0x0E);
}

TEST(PanelQuestion, AFourthLineLandsOnTheSeparatorRow) {
  const RunResult run = RunLines(PanelChapter(4), "\"4\" Enter stop");
  EXPECT_EQ(run.dump.Bytes(33, 16, 40), std::string(17, ' ') + "Line 3" + std::string(17, ' '));
  // Row 17 holds the separator drawn over "Line 4"; the answer still judges against line 6.
  EXPECT_EQ(run.dump.Bytes(32, 17, 43), std::string(43, '\xC4'));
  EXPECT_EQ(run.dump.Bytes(36, 20, 18), "Yes - that's right");
}

TEST(PanelQuestion, AnEmptyAnswerIsAskedForAgain) {
  const RunResult run = RunLines(PanelChapter(1), "Enter Enter \"4\" Enter stop");
  EXPECT_EQ(run.dump.Bytes(33, 18, 4), "A> 4");
  EXPECT_EQ(run.dump.Bytes(36, 20, 18), "Yes - that's right");
}

TEST(PanelQuestion, ANegativeCountReadsAsNoLines) {
  // With no question lines the next two lines are the model and the accepted answers.
  const RunResult run =
      RunLines({"#QQ,R,-3", "Model", "yes", "#D60", "#X"}, "\"yes\" Enter wait:2000 stop");
  EXPECT_EQ(run.dump.Bytes(33, 14, 40), std::string(40, ' '));
  EXPECT_EQ(run.dump.Bytes(36, 20, 5), "Model");
  EXPECT_TRUE(IsCorrectTune(run));
}

// ---- Type B ---------------------------------------------------------------------------

std::vector<std::string> WindowChapter(const std::string& count, int lines,
                                       const std::string& text = "Question line") {
  std::vector<std::string> out = {"#T Title", "#QQ,B," + count};
  for (int i = 1; i <= lines; ++i) out.push_back(text + " " + std::to_string(i));
  out.insert(out.end(), {"Model answer", "yes,oui", "#D60", "#X"});
  return out;
}

TEST(WindowQuestion, TwentyLinesShowTwelveInACentredWindow) {
  // Lines 13 and 14 become the model answer and the accepted answers.
  auto lines = WindowChapter("20", 12, "Question line");
  lines.insert(lines.begin() + 14, {"Model 13", "yes"});
  const RunResult run = RunLines(lines, "\"no\" Enter stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  // n = 12: top 6, bottom 24; m = 16: left 30, right 49.
  EXPECT_EQ(run.dump.Char(30, 6), 0xC9);
  EXPECT_EQ(run.dump.Char(49, 24), 0xBC);
  EXPECT_EQ(run.dump.Attr(30, 6), 0x3F);
  EXPECT_EQ(run.dump.Bytes(32, 8, 15), "Question line 1");
  EXPECT_EQ(run.dump.Bytes(32, 19, 16), "Question line 12");
  EXPECT_EQ(run.dump.Attr(32, 19), 0x31);
  EXPECT_EQ(run.dump.Bytes(32, 21, 8), "ANSWER :");
  EXPECT_EQ(run.dump.Attr(32, 21), 0x3F);
  EXPECT_EQ(run.dump.Bytes(41, 21, 2), "no");
  EXPECT_EQ(run.dump.Attr(41, 21), 0x31);
  EXPECT_EQ(run.dump.Bytes(32, 23, 20), "Sorry - that's wrong");
  EXPECT_EQ(run.dump.Attr(32, 23), 0x31);
}

TEST(WindowQuestion, ModelAnswerShowsForTenSecondsThenTheWindowGoes) {
  const RunResult during = RunLines(WindowChapter("2", 2), "\"oui\" Enter wait:3000 stop");
  // n = 2: top 11, answer row 16, verdict row 18; m = 15: left 31, right 49.
  EXPECT_EQ(during.dump.Bytes(32, 18, 17), " Model answer    ");
  EXPECT_EQ(during.dump.Attr(32, 18), 0x3F);
  // The verdict is longer than a narrow window; the blanks stop inside the frame, so the end
  // of "Yes - that's right" stays on it.
  EXPECT_EQ(during.dump.Bytes(49, 18, 2), "ht");
  EXPECT_FALSE(during.dump.cursor_visible);

  const RunResult after = RunLines(WindowChapter("2", 2), "\"oui\" Enter");
  EXPECT_TRUE(IsCorrectTune(after));
  // 1300 ms of tune, 10 s of model answer, then the minute's pause of #D60 runs out.
  EXPECT_EQ(after.dump.time_ms, 1300 + 10000 + 60000);
  EXPECT_EQ(after.dump.Bytes(31, 11, 19), std::string(19, ' '));
  EXPECT_EQ(after.dump.Attr(31, 11), 0x07);
}

TEST(WindowQuestion, AKeyEndsTheModelAnswerWait) {
  const RunResult run = RunLines(WindowChapter("1", 1), "\"yes\" Enter x");
  EXPECT_EQ(run.dump.time_ms, 1300 + 100 + 60000);
}

TEST(WindowQuestion, ALineTooLongForTheScreenPutsTheWindowInColumnOne) {
  const std::string long_line(90, 'w');
  const RunResult run =
      RunLines({"#QQ,B,1", long_line, "M", "m", "#D60", "#X"}, "\"m\" Enter stop");
  EXPECT_EQ(run.dump.Char(1, 12), 0xC9);
  EXPECT_EQ(run.dump.Char(80, 12), 0xBB);
  EXPECT_EQ(run.dump.Bytes(3, 14, 71), std::string(70, 'w') + " ");
}

TEST(WindowQuestion, ANegativeCountShowsNoLines) {
  const RunResult run = RunLines({"#QQ,B,-2", "Model", "yes", "#D60", "#X"}, "\"yes\" Enter stop");
  // n = 0: top 12, answer row 15; m = 0: left 38.
  EXPECT_EQ(run.dump.Bytes(40, 15, 8), "ANSWER :");
  EXPECT_EQ(run.dump.Char(38, 12), 0xC9);
}

// ---- Types C and K ---------------------------------------------------------------------

std::vector<std::string> BranchChapter(const std::string& question, const std::string& accepted) {
  return {"#C5,R6", question,     accepted, "hidden", "&1",   "right line",
          "&2",     "wrong line", "&3",     "after",  "#D60", "#X"};
}

struct BranchCase {
  const char* name;
  std::vector<std::string> lines;
  std::string keys;
  const char* shown;  // the branch's line, on the row below the question
};

class BranchQuestion : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchQuestion, RunsTheChosenBranchAndGoesOnAfterTheBlock) {
  const RunResult run = RunLines(GetParam().lines, GetParam().keys);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(5, 7, 10), std::string(GetParam().shown).substr(0, 10));
  EXPECT_EQ(run.dump.Bytes(5, 8, 5), "after");
  EXPECT_EQ(run.dump.RowBytes(9), std::string(80, ' '));
  EXPECT_EQ(run.dump.RowBytes(6).find("hidden"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BranchQuestion,
    ::testing::Values(
        BranchCase{"TypedRight", BranchChapter("#QQ,C", "4,four"), "\"four\" Enter", "right line"},
        BranchCase{"TypedWrong", BranchChapter("#QQ,C", "4,four"), "\"five\" Enter", "wrong line"},
        // The blank after the comma is taken out for type C, so "four" is found.
        BranchCase{"BlankAfterCommaRemoved", BranchChapter("#QQ,C", "4, four"), "\"four\" Enter",
                   "right line"},
        BranchCase{"TwoWordsApart", BranchChapter("#QQ,C", "new york"), "\"new york\" Enter",
                   "wrong line"},
        BranchCase{"KeyRight", BranchChapter("#QQ,K", "yes,no"), "n", "right line"},
        BranchCase{"KeyWrong", BranchChapter("#QQ,K", "yes,no"), "x", "wrong line"},
        BranchCase{"CapitalKeyTypedSmall", BranchChapter("#QQ,K", "Y"), "y", "right line"},
        BranchCase{"CapitalKeyTypedCapital", BranchChapter("#QQ,K", "Y"), "Y", "right line"},
        BranchCase{"ExtendedKey", BranchChapter("#QQ,K", "\xC8"), "Up", "right line"},
        BranchCase{"MouseButton", BranchChapter("#QQ,K", "\x85"), "ClickLeft", "right line"},
        // Only the first five accepted answers and the first six keys count.
        BranchCase{"SixthAnswerIgnored", BranchChapter("#QQ,C", "a1,a2,a3,a4,a5,six"),
                   "\"six\" Enter", "wrong line"},
        BranchCase{"FifthAnswerCounts", BranchChapter("#QQ,C", "a1,a2,a3,a4,five,six"),
                   "\"five\" Enter", "right line"},
        BranchCase{"SeventhKeyIgnored", BranchChapter("#QQ,K", "a,b,c,d,e,f,g"), "g", "wrong line"},
        BranchCase{"SixthKeyCounts", BranchChapter("#QQ,K", "a,b,c,d,e,f,g"), "f", "right line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BranchQuestionCourse, TheTypedAnswerStaysAtTheCursorInTheConsoleColours) {
  const RunResult run = RunLines(BranchChapter("#QQ,C", "4"), "\"4\" Enter");
  EXPECT_EQ(run.dump.Bytes(5, 6, 1), "4");
  EXPECT_EQ(run.dump.Attr(5, 6), 0x07);
}

TEST(BranchQuestionCourse, AnRAnswerIsNotFoundWhereTheBlankAfterTheCommaBelongsToIt) {
  const RunResult run = RunLines({"#QQ,R,1", "Two plus two?", "Four", "4x, four", "#D60", "#X"},
                                 "\"four\" Enter stop");
  EXPECT_EQ(run.dump.Bytes(36, 20, 20), "Sorry - that's wrong");
}

TEST(BranchQuestionCourse, MarkersDoNotNestAQuestionInABranchTakesTheNextMarkers) {
  const std::vector<std::string> lines = {
      "#C1,R5", "#QQ,C",       "a",  "&1",          "#QQ,K", "y",
      "&1",     "inner right", "&2", "inner wrong", "&3",    "outer right goes on",
      "&2",     "outer wrong", "&3", "after",       "#D60",  "#X"};
  const RunResult run = RunLines(lines, "\"a\" Enter y");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 7, 11), "inner right");
  EXPECT_EQ(run.dump.Bytes(1, 8, 19), "outer right goes on");
  EXPECT_EQ(run.dump.Bytes(1, 9, 5), "after");
  EXPECT_EQ(run.dump.RowBytes(10), std::string(80, ' '));
}

TEST(BranchQuestionCourse, ACommandInABranchRunsAndAnEndOfChapterEndsTheQuestion) {
  const std::vector<std::string> lines = {"#QQ,K",     "y",  "&1", "#C20,R10",        "moved", "#X",
                                          "not shown", "&2", "&3", "not shown either"};
  const RunResult run = RunLines(lines, "y");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(20, 10, 5), "moved");
  EXPECT_EQ(run.dump.Bytes(20, 11, 9), std::string(9, ' '));
  EXPECT_EQ(run.dump.stopped, "end");
}

TEST(BranchQuestionCourse, AChapterEndingBeforeTheMarkerEndsTheChapterInBothForms) {
  // No "&3": the search stops at the end of the file instead of reading on for ever.
  QuestionCourse course;
  course.lines = {"#QQ,K", "y", "&1", "right", "&2", "wrong"};
  for (const char* key : {"y", "n"}) {
    const RunResult text = RunText(course, key);
    EXPECT_EQ(text.status, 0) << key << text.output;
    EXPECT_EQ(text.dump.stopped, "end") << key;
    const RunResult compiled = RunCompiled(course, key);
    EXPECT_EQ(compiled.status, 0) << key << compiled.output;
    EXPECT_EQ(compiled.dump.stopped, "end") << key;
    ExpectSameRun(text, compiled, key);
  }
}

TEST(BranchQuestionCourse, TextAndCompiledFormsRunTheSameBranches) {
  QuestionCourse course;
  course.lines = BranchChapter("#QQ,C", "4,four");
  for (const char* keys : {"\"four\" Enter", "\"no\" Enter", "\"no\" Enter stop"})
    ExpectSameRun(RunText(course, keys), RunCompiled(course, keys), keys);
}

// ---- Type F ---------------------------------------------------------------------------

TEST(LetterByLetter, ThreeWrongKeysWriteTheLetterAnywayAndTheNextIsAsked) {
  const RunResult run = RunLines({"#C1,R3", "#QQ,F,10,5,3,cat", "#D60", "#X"}, "x y z A q t");
  ASSERT_EQ(run.status, 0) << run.output;
  // "c" after three wrong keys, "a" typed as a capital, "t" after one wrong key.
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "cat ");
  EXPECT_EQ(run.dump.Attr(10, 5), 0x07);  // the console colours of start-up
  EXPECT_TRUE(run.trace.empty());         // no verdict sound
}

TEST(LetterByLetter, UnderlinesShowTheLettersStillToType) {
  const RunResult run = RunLines({"#QQ,F,10,5,0,word", "#D60", "#X"}, "w o stop");
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "wo__");
  EXPECT_TRUE(run.dump.cursor_visible);
  EXPECT_EQ(run.dump.cursor_x, 12);
}

TEST(LetterByLetter, NoLimitWaitsForTheRightKeyAndThenTheCursorGoesBack) {
  const RunResult run =
      RunLines({"#C3,R2", "#QQ,F,10,5,0,ab", "next", "#D60", "#X"}, "x x x x a b stop");
  EXPECT_EQ(run.dump.Bytes(10, 5, 2), "ab");
  EXPECT_EQ(run.dump.Bytes(3, 2, 4), "next");
  EXPECT_FALSE(run.dump.cursor_visible);
}

TEST(LetterByLetter, ABadAttemptsNumberIsReportedAndTheTextAfterTheRowIsTheWord) {
  const RunResult run = RunLines({"#QQ,F,10,5,x,ab", "#D60", "#X"}, "stop");
  EXPECT_NE(run.dump.RowBytes(19).find("Problem with the number in this Command."),
            std::string::npos);
  const RunResult done = RunLines({"#QQ,F,10,5,x,ab", "#D60", "#X"}, "Enter x , a b");
  EXPECT_EQ(done.dump.Bytes(10, 5, 4), "x,ab");
}

// ---- Other letters --------------------------------------------------------------------

TEST(QuestionFamily, UnknownLettersOnlyResetTheColoursThatQQResets) {
  const RunResult run =
      RunLines({"#A", "~Cxx", "#QQ,Z", "after", "#QZ", "#QT,Z,name", "b", "#D60", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 2, 5), "after");
  EXPECT_EQ(run.dump.Attr(1, 2), 0x0E);  // the normal colours of the course
}

}  // namespace
}  // namespace docenta::testing
