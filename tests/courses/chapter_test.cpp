// Chapters in both forms, the line kinds and the chapter's ends, run through the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

const std::string kBlank(1, static_cast<char>(156));

std::string CompiledLines(const std::vector<std::string>& lines, std::uint8_t addend = 107) {
  CompiledChapterSpec spec;
  spec.lines = lines;
  spec.scramble_addend = addend;
  return CompiledChapterBytes(spec);
}

class ChapterCourse : public ::testing::Test {
 protected:
  ChapterCourse() { dir.Write("course.cnf", ConfigBytes({})); }
  RunResult Run(const std::string& keys = "", const RunOptions& options = {}) {
    return RunHeadless(dir, "course", keys, options);
  }
  CourseDir dir;
};

void ExpectOrderlyEnd(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.stopped, "end");
}

const std::vector<std::string> kSampleLines = {
    "First line of text",
    "",
    "{~Yliteral, shown as written",
    "%",
    "After the page marker",
    " #D is text when a blank comes first",
    "#x",
    "#Z",
    "#",
    "Last line",
    "#X",
    "Never shown",
};

TEST_F(ChapterCourse, BothFormsOfAChapterGiveTheSameScreen) {
  dir.Write("START.chp", TextChapter(kSampleLines));
  const auto text = Run();
  ExpectOrderlyEnd(text);

  CourseDir compiled_dir;
  compiled_dir.Write("course.cnf", ConfigBytes({}));
  compiled_dir.Write("START.bin", CompiledLines(kSampleLines));
  const auto compiled = RunHeadless(compiled_dir, "course", "");
  ExpectOrderlyEnd(compiled);

  EXPECT_EQ(text.dump.chars, compiled.dump.chars);
  EXPECT_EQ(text.dump.attrs, compiled.dump.attrs);
  EXPECT_EQ(text.dump.cursor_y, compiled.dump.cursor_y);

  const auto& d = text.dump;
  EXPECT_EQ(d.Bytes(1, 1, 18), "First line of text");
  EXPECT_EQ(d.Attr(1, 1), 0x07);
  EXPECT_EQ(d.RowBytes(2), std::string(80, ' '));  // the empty line
  EXPECT_EQ(d.Bytes(1, 3, 29), "~Yliteral, shown as written  ");
  EXPECT_EQ(d.Attr(1, 3), 0x0E);
  EXPECT_EQ(d.Bytes(1, 4, 21), "After the page marker");
  EXPECT_EQ(d.Bytes(1, 5, 36), " #D is text when a blank comes first");
  EXPECT_EQ(d.Bytes(1, 6, 9), "Last line");
  EXPECT_EQ(d.RowBytes(7), std::string(80, ' '));
  EXPECT_EQ(d.cursor_y, 7);
}

TEST(DosCourse, FileNamesAreFoundWhateverTheirCase) {
  CourseDir dir;
  ConfigSpec config;
  config.start_chapter = "intro";
  dir.Write("COURSE.CNF", ConfigBytes(config));
  dir.Write("INTRO.CHP", TextChapter({"Found in capitals", "#X"}));
  const RunResult run = RunHeadless(dir, "course", "");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 17), "Found in capitals");
}

TEST_F(ChapterCourse, TheCompiledChapterIsPreferred) {
  dir.Write("START.chp", TextChapter({"from the text form", "#X"}));
  dir.Write("START.bin", CompiledLines({"from the compiled form", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 22), "from the compiled form");
}

TEST_F(ChapterCourse, AChapterFileWithAnotherKindsTagIsRefused) {
  dir.Write("START.chp", LengthPrefixed("MNU", 4) + "\r\nNot a chapter\r\n#X\r\n");
  const auto waiting = Run();
  ASSERT_EQ(waiting.status, 75) << waiting.output;
  const std::string message = "ERROR - The file is not in the correct format.";
  EXPECT_EQ(waiting.dump.Bytes(18, 19, static_cast<int>(message.size())), message);

  const auto after = Run("Enter");
  ExpectOrderlyEnd(after);
  EXPECT_EQ(after.dump.RowBytes(2).find("Not a chapter"), std::string::npos);
}

TEST_F(ChapterCourse, ABinFileWithoutTheCompiledTagIsReadAsText) {
  dir.Write("START.bin", TextChapter({"Plain text in a bin file", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 24), "Plain text in a bin file");
}

TEST_F(ChapterCourse, ACompiledChapterWithoutItsEndIsARuntimeError) {
  dir.Write("START.bin", CompiledLines({"Only line"}));
  const auto r = Run();
  EXPECT_EQ(r.status, 100) << r.output;
  EXPECT_EQ(r.dump.exit, 100);
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.Bytes(1, 1, 9), "Only line");
  EXPECT_EQ(r.dump.Bytes(1, 2, 17), "Runtime error 100");
}

TEST_F(ChapterCourse, ATextChapterWithoutItsEndEndsAtTheEndOfTheFile) {
  dir.Write("START.chp", TextChapter({"One", "Two"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 2, 3), "Two");
  EXPECT_EQ(r.dump.cursor_y, 3);
}

TEST_F(ChapterCourse, InATextChapterOnlyTheEndCommandEndsIt) {
  dir.Write("START.chp",
            TextChapter({" #X after a blank", "Says #X here", "#x", "Still here", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 17), " #X after a blank");
  EXPECT_EQ(r.dump.Bytes(1, 2, 12), "Says #X here");
  EXPECT_EQ(r.dump.Bytes(1, 3, 10), "Still here");
}

TEST_F(ChapterCourse, TheEndCommandIgnoresWhatFollowsIt) {
  dir.Write("START.chp", TextChapter({"Before", "#XYZ", "After"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.RowBytes(2), std::string(80, ' '));
}

TEST_F(ChapterCourse, AStoredBlankInACompiledLineIsShownAsABlank) {
  dir.Write("START.bin", CompiledLines({"two" + kBlank + "words", "#X" + kBlank, "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 10), "two words ");
}

TEST_F(ChapterCourse, ATextLineWithTheEndInsideEndsACompiledChapterOnly) {
  const std::vector<std::string> lines = {"Says #X here", "Next"};
  dir.Write("START.bin", CompiledLines(lines));
  const auto compiled = Run();
  ExpectOrderlyEnd(compiled);
  EXPECT_EQ(compiled.dump.Bytes(1, 1, 12), "Says #X here");
  EXPECT_EQ(compiled.dump.RowBytes(2), std::string(80, ' '));
}

TEST_F(ChapterCourse, TheScrambleAddendCanBeChanged) {
  dir.Write("START.bin", CompiledLines({"Other addend", "#X"}, 50));
  RunOptions options;
  options.extra_args = {"--scramble", "50"};
  const auto r = Run("", options);
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 12), "Other addend");
}

TEST_F(ChapterCourse, HeaderCountsBeyondTheCapacitiesAreRefused) {
  CompiledChapterSpec spec;
  spec.lines = {"Never shown", "#X"};
  spec.page_table = std::vector<std::int32_t>(151, 1100);
  dir.Write("START.bin", CompiledChapterBytes(spec));
  const auto waiting = Run();
  ASSERT_EQ(waiting.status, 75) << waiting.output;
  EXPECT_NE(waiting.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  const auto after = Run("Enter");
  ExpectOrderlyEnd(after);
  EXPECT_EQ(after.dump.RowBytes(1), std::string(80, ' '));
}

TEST_F(ChapterCourse, ACompiledLineLongerThanAScriptLineIsRefused) {
  dir.Write("START.bin", CompiledLines({"Shown", std::string(256, 'y'), "#X"}));
  const auto waiting = Run();
  ASSERT_EQ(waiting.status, 75) << waiting.output;
  EXPECT_NE(waiting.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  const auto after = Run("Enter");
  ExpectOrderlyEnd(after);
  EXPECT_EQ(after.dump.Bytes(1, 1, 5), "Shown");
  EXPECT_EQ(after.dump.RowBytes(2), std::string(80, ' '));
}

// Families A, B, H, Q and S drop everything from the sub-letter up to the first comma, E does
// the same or takes the whole line, G, N and O take one character: text between the sub-letter
// and the comma is lost. Each case would draw elsewhere, or nothing, under another family's rule.
struct SubLetterCase {
  const char* line;
  int x, y;
  std::uint8_t ch, attr;
  const char* text = "";    // when given, the screen shows it from (x, y)
  const char* before = "";  // a chapter line before the command, when given
};

class SubLetterRule : public ::testing::TestWithParam<SubLetterCase> {};

TEST_P(SubLetterRule, DropsWhatStandsBetweenTheSubLetterAndTheComma) {
  const SubLetterCase& c = GetParam();
  std::vector<std::string> lines;
  if (*c.before) lines.push_back(c.before);
  lines.insert(lines.end(), {c.line, "#X"});
  const RunResult run = RunTextChapter(lines);
  ExpectOrderlyEnd(run);
  EXPECT_EQ(run.dump.Char(c.x, c.y), c.ch) << c.line;
  EXPECT_EQ(run.dump.Attr(c.x, c.y), c.attr) << c.line;
  const std::string text = c.text;
  if (!text.empty()) {
    EXPECT_EQ(run.dump.Bytes(c.x, c.y, static_cast<int>(text.size())), text) << c.line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, SubLetterRule,
    ::testing::Values(
        // a fill of A over (1,1)..(3,3) in 7 on 0
        SubLetterCase{"#HF9,1,1,3,3,65", 3, 3, 'A', 0x07},
        // a single frame over (2,2)..(12,6) in the text colours
        SubLetterCase{"#BN9,2,2,12,6,1,0,0,0", 12, 6, 0xD9, 0x07},
        // a cleared rectangle (1,1)..(3,3) in 1 on 4
        SubLetterCase{"#ES9,1,1,3,3,1,4", 3, 3, ' ', 0x41},
        // no comma: the whole line goes, and the default colours clear the screen
        SubLetterCase{"#EF1", 80, 25, ' ', 0x0E},
        // the pointer's shape and direction letters are taken the same way, one after the other
        SubLetterCase{"#HPx,Ay,Rz,5,5", 5, 5, 0x1A, 0x4F},
        // the small picture at (30,10) in 15 on 1
        SubLetterCase{"#AC9,30,10,15,1", 31, 10, 0xDA, 0x1F},
        // "AB" of row 1 copied to (5,5)
        SubLetterCase{"#SM9,C9,1,1,2,1,5,5", 5, 5, 'A', 0x07, "AB", "AB"},
        // only the one letter goes: the file name follows it directly
        SubLetterCase{"#GAnone.ans", 1, 1, 'F', 0x07, "File not found - none.ans"}),
    NameBy(&SubLetterCase::line));

// The families of one letter ignore what follows it: N sounds by its letter alone and O sets
// the cursor by its own.
TEST(SubLetterRule, OneLetterFamiliesTakeOnlyTheirLetter) {
  const RunResult bell = RunTextChapter({"#NB9,E", "#X"});
  ExpectOrderlyEnd(bell);
  EXPECT_EQ(TraceEvents(bell, "bell").size(), 1u);
  EXPECT_TRUE(TraceEvents(bell, "tone").empty());
  const RunResult on = RunTextChapter({"#OF", "#ON,F", "#D1"}, "stop");
  EXPECT_TRUE(on.dump.cursor_visible);
  const RunResult off = RunTextChapter({"#ON", "#OF,N", "#D1"}, "stop");
  EXPECT_FALSE(off.dump.cursor_visible);
}

// The quiz family's further letter and the file name come after the comma: the quiz is looked
// for, and its absence ends the program.
TEST(SubLetterRule, TheQuizFamilyDropsWhatStandsBeforeTheComma) {
  const RunResult run = RunTextChapter({"#QT9,Q,FRUIT", "#X"});
  EXPECT_NE(run.output.find("Unable to find the file FRUIT.QIZ."), std::string::npos) << run.output;
  EXPECT_NE(run.dump.stopped, "end");
}

}  // namespace
}  // namespace docenta::testing
