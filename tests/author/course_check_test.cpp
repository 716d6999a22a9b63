/*
 * Writes small courses into test folders, has CheckCourse examine them and compares the findings
 * by file, line and a piece of the message. One course with many broken lines is shared as a
 * fixture, and tables of cases cover TOML mistakes, number syntax, hot words, limits of the player
 * and branch markers. The smoke run, switched on by an option, also plays the chapters and reports
 * an error that only appears on the screen. The expected line numbers depend on the exact text of
 * the courses, so a line added to one shifts them.
 */
#include "author/course_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "docenta_run.h"
#include "formats/byte_io.h"
#include "formats/quiz_file.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

constexpr const char* kConfiguration = R"(
[configuration]
name = "broken"
first_chapter = "START"

[[menus]]
name = "MAIN"
entries = [
  { item = "Lesson", chapter = "LESSON" },
  { item = "Ghost", chapter = "GHOST" },
]
)";

// One broken line per problem; the comments give the line numbers the tests expect.
const std::vector<std::string> kStart = {
    "#EF",                  // 1
    "#Z nothing",           // 2: no such family
    "#EQ",                  // 3: no such sub-letter
    "#D2x",                 // 4: bad number
    "#QM,A,1,2",            // 5: choice 2 has no marker
    "first",                // 6
    "second",               // 7
    "@1",                   // 8
    "#GT,LOGO",             // 9: no screens file
    "#PTUNE",               // 10: no music file
    "#VHELLO",              // 11: no voice file
    "#QT,Q,FRUIT",          // 12: no quiz file
    "#WH",                  // 13: no help file
    "A |hot| word.",        // 14: no hypertext page
    "#Uecho hello",         // 15: a shell command
    std::string(256, 'x'),  // 16: too long
    "#MMAIN",               // 17
    "#SKQ",                 // 18: no such selector
    "#X",                   // 19
};

// Builds the broken course and checks it anew for each test, so the tests only read report_ and
// cannot disturb one another.
class BrokenCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("course.toml", kConfiguration);
    dir_.Write("START.chp", docenta::testing::TextChapter(kStart));
    dir_.Write("LESSON.chp", "Fine.\n#X\n");
    // Neither the menu nor another chapter names ORPHAN, and it has no #X: two separate warnings
    // about one file.
    dir_.Write("ORPHAN.chp", "Nobody comes here.\n");
    report_ = CheckCourse(dir_.path(), {});
  }
  static bool Has(const std::vector<Finding>& list, const std::string& file, int line,
                  const std::string& says) {
    for (const auto& f : list) {
      // The length is compared first: with a shorter path the subtraction would wrap round to a
      // huge position, and compare would throw.
      if (f.file.size() >= file.size() &&
          f.file.compare(f.file.size() - file.size(), file.size(), file) == 0 && f.line == line &&
          f.message.find(says) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  static std::string All(const std::vector<Finding>& list) {
    std::string out;
    for (const auto& f : list) out += f.Text() + "\n";
    return out;
  }
  CourseDir dir_;
  CheckReport report_;
};

struct Expected {
  const char* name;
  const char* file;
  int line;
  const char* says;
};

// BrokenCourse already is a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BrokenCourseError : public BrokenCourse, public ::testing::WithParamInterface<Expected> {};

TEST_P(BrokenCourseError, IsFoundWithFileAndLine) {
  EXPECT_TRUE(Has(report_.errors, GetParam().file, GetParam().line, GetParam().says))
      << All(report_.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCourseError,
    ::testing::Values(Expected{"UnknownFamily", "START.chp", 2, "#Z is no command family"},
                      Expected{"UnknownSubLetter", "START.chp", 3, "Q is not a sub-letter of #E"},
                      Expected{"BadNumber", "START.chp", 4, "bad number"},
                      Expected{"MissingMarker", "START.chp", 5, "\"@2\""},
                      Expected{"MissingScreens", "START.chp", 9, "SCREENS.SCR is missing"},
                      Expected{"MissingMusic", "START.chp", 10, "TUNE.MUS is missing"},
                      Expected{"MissingVoice", "START.chp", 11, "HELLO.VOI is missing"},
                      Expected{"MissingQuiz", "START.chp", 12, "FRUIT.QIZ is missing"},
                      Expected{"MissingHelp", "START.chp", 13, "HELP.hlp is missing"},
                      Expected{"LongLine", "START.chp", 16, "at most 255"},
                      Expected{"UnknownSelector", "START.chp", 18, "takes one of"},
                      Expected{"MenuChapterMissing", "course.toml", 6, "GHOST, which is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenCourse, WarningsAreKeptApartFromErrors) {
  EXPECT_TRUE(Has(report_.warnings, "START.chp", 14, "\"hot\" has no page"))
      << All(report_.warnings);
  EXPECT_TRUE(Has(report_.warnings, "ORPHAN.chp", 0, "no menu leads")) << All(report_.warnings);
  EXPECT_TRUE(Has(report_.warnings, "ORPHAN.chp", 0, "no #X")) << All(report_.warnings);
  EXPECT_FALSE(Has(report_.warnings, "LESSON.chp", 0, "no menu leads")) << "reached from the menu";
  EXPECT_FALSE(Has(report_.errors, "START.chp", 14, "hot"));
}

TEST_F(BrokenCourse, EveryShellCommandIsListed) {
  ASSERT_EQ(report_.shell_commands.size(), 1u);
  EXPECT_EQ(report_.shell_commands[0].line, 15);
  // The message holds just the command, without the #U before it.
  EXPECT_EQ(report_.shell_commands[0].message, "echo hello");
}

TEST_F(BrokenCourse, TheCommandExitsWith1) {
  const auto r = testing::RunDocentaCommand({"check", dir_.path(), "--no-run"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("error: " + dir_.path() + "/START.chp:2: #Z"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shell commands (#U)"), std::string::npos) << r.out;
}

struct TomlFault {
  const char* name;
  const char* toml;
  int line;
  const char* says;
};

class CourseTomlFault : public ::testing::TestWithParam<TomlFault> {};

TEST_P(CourseTomlFault, IsAnErrorAtItsLine) {
  CourseDir dir;
  dir.Write("course.toml", GetParam().toml);
  dir.Write("START.chp", "#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  ASSERT_FALSE(report.errors.empty());
  // Only the first error is compared, so a mistake may have consequences further on as long as it
  // is reported first.
  EXPECT_EQ(report.errors[0].line, GetParam().line) << report.errors[0].Text();
  EXPECT_NE(report.errors[0].message.find(GetParam().says), std::string::npos)
      << report.errors[0].Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourseTomlFault,
    ::testing::Values(
        TomlFault{"HeadingLongerThanItsField",
                  "[configuration]\nname='c'\nfirst_chapter='START'\n[[menus]]\nname='M'\n"
                  "heading='"
                  "12345678901234567890123456789012345678901"
                  "'\n",
                  6, "holds 40"},
        TomlFault{"TenMenuChapters",
                  "[configuration]\nname='c'\nfirst_chapter='START'\n[[menus]]\nname='M'\n"
                  "entries=[{item='a',chapter='A'},{item='a',chapter='A'},{item='a',chapter='A'},"
                  "{item='a',chapter='A'},{item='a',chapter='A'},{item='a',chapter='A'},"
                  "{item='a',chapter='A'},{item='a',chapter='A'},{item='a',chapter='A'},"
                  "{item='a',chapter='A'}]\n",
                  6, "at most 9"},
        TomlFault{"ColourOutsideThePalette",
                  "[configuration]\nname='c'\nfirst_chapter='START'\nnormal=[3, 9]\n", 1,
                  "background"},
        TomlFault{"NoGlyph", "[configuration]\nname='c'\n\nfirst_chapter='ST☃'\n", 4, "glyph"},
        TomlFault{"TomlSyntax", "[configuration]\nname='c'\nfirst_chapter=\n", 3, ""},
        TomlFault{"FirstChapterMissing", "[configuration]\nname='c'\nfirst_chapter='NONE'\n", 1,
                  "NONE has no .chp source"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  const char* line;
  bool bad;
};

class CommandNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CommandNumbers, AreCheckedWhereTheCommandReadsNumbers) {
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname='c'\nfirst_chapter='START'\n");
  dir.Write("START.chp", std::string(GetParam().line) + "\n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  bool found = false;
  for (const auto& e : report.errors)
    found = found || (e.line == 1 && e.message.find("bad number") != std::string::npos);
  EXPECT_EQ(found, GetParam().bad) << GetParam().line;
}

// A number may be given in hex after a $ sign, as in #R$5 or as $B for 11 in a box, with a minus
// sign before it too, but the $ alone is refused. Seconds follow other rules: #D2.5 and #D1e1 are
// accepted, #D$10 is not. A blank is allowed before the row and refused after it, and letters that
// a command takes before its numbers, as in #HP,T,L,60,11, are not read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandNumbers,
    ::testing::Values(
        NumberCase{"Box", "#BN,3,5,38,11,2,1,1,4,14,1", false},
        NumberCase{"BoxWithAWord", "#BO,3,5,38,eleven,2,1,1,4", true},
        NumberCase{"LineWithALetter", "#HH,42,x,77,2", true},
        NumberCase{"PointerLettersThenNumbers", "#HP,T,L,60,11", false},
        NumberCase{"ClearWithATrailingComma", "#EF,7,", false},
        NumberCase{"ClearRowBad", "#EL,five", true},
        NumberCase{"ScrollAfterItsLetter", "#SS,L,1,1,10,10,q", true},
        NumberCase{"RestoreWithWipe", "#SK,R,N,3", false},
        NumberCase{"RestoreWithBadStore", "#SK,R,N,x", true},
        NumberCase{"CursorColumnAndRow", "#C10,R7", false},
        NumberCase{"CursorBadRow", "#C10,Rx", true}, NumberCase{"PauseInTenths", "#D2.5", false},
        NumberCase{"MultipleChoiceBadCount", "#QM,A,1,x", true},
        NumberCase{"RowInHex", "#R$5", false}, NumberCase{"CursorInHex", "#C$A,R$5", false},
        NumberCase{"SlotInHex", "#Y$1", false},
        NumberCase{"BoxInHex", "#BN,$3,5,38,$B,2,0,0,1", false},
        NumberCase{"SignedHex", "#EF,-$1,1", false}, NumberCase{"HexWithoutDigits", "#R$", true},
        NumberCase{"SecondsAreNeverHex", "#D$10", true},
        NumberCase{"SecondsWithAnExponent", "#D1e1", false},
        NumberCase{"BlankAfterTheRow", "#R5 ", true},
        NumberCase{"BlankBeforeTheRow", "#R 5", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HotWordCase {
  const char* name;
  const char* line;
  const char* word;  // the word the player records, which has no page
};

class HotWords : public ::testing::TestWithParam<HotWordCase> {};

TEST_P(HotWords, AreTheWordsThePlayerRecords) {
  CourseDir dir;
  // The word cpu is the only one with a page, so a warning tells which word the check took from
  // the line. That shows where it saw a word begin and end.
  dir.Write("course.toml", R"(
[configuration]
name = "c"
first_chapter = "START"
[hypertext]
name = "HYPER"
words = [ { name = "cpu", text = "The processor." } ]
)");
  dir.Write("START.chp", std::string(GetParam().line) + "\n#W\n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  std::vector<std::string> without_page;
  for (const auto& w : report.warnings) {
    const auto open = w.message.find("the hot word \"");
    if (w.line == 1 && open != std::string::npos) {
      // The phrase searched for, with its opening quote, is 14 characters long, so start is the
      // first character of the word; a change to the phrase must change this number.
      const auto start = open + 14;
      without_page.push_back(w.message.substr(start, w.message.find('"', start) - start));
    }
  }
  // An empty word in the case means that no warning is expected. The lists are compared whole, so
  // an additional word fails the test too.
  const std::vector<std::string> expected =
      *GetParam().word ? std::vector<std::string>{GetParam().word} : std::vector<std::string>{};
  EXPECT_EQ(without_page, expected) << GetParam().line;
}

// A bar directly after the opening one belongs to the word: ||ab| gives |ab. In ~|hot the tilde
// takes the bar with it, so no word opens there and |cpu| is read as the first one. Inside a word
// a tilde is an ordinary character, and a word without a closing bar runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotWords,
    ::testing::Values(HotWordCase{"Defined", "The |cpu| runs.", ""},
                      HotWordCase{"EndedByTheLineEnd", "The |cpu| and the |memory", "memory"},
                      HotWordCase{"ABarFirstBelongsToTheWord", "A ||ab| word.", "|ab"},
                      HotWordCase{"ATildeCodeTakesTheBar", "Not ~|hot at all |cpu|", ""},
                      HotWordCase{"ATildeInsideAWordIsPlain", "The |c~u| here.", "c~u"}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Repeated(const std::string& line, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), line);
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct LimitCase {
  const char* name;
  std::vector<std::string> lines;  // the chapter, "#X" added
  int line;                        // where the finding stands; 0: no such finding anywhere
  const char* says;
};

// Googletest finds this overload through the namespace of LimitCase and prints the name; without
// it a failing case would be shown as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class CheckLimits : public ::testing::TestWithParam<LimitCase> {};

// Each limit of the player, just within it and one past it.
TEST_P(CheckLimits, HoldAtTheirEdge) {
  const LimitCase& c = GetParam();
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname='c'\nfirst_chapter='START'\n");
  auto lines = c.lines;
  lines.push_back("#X");
  dir.Write("START.chp", docenta::testing::TextChapter(lines));
  const CheckReport report = CheckCourse(dir.path(), {});
  std::vector<int> at;
  std::string all;
  for (const auto* list : {&report.errors, &report.warnings})
    for (const auto& f : *list) {
      all += f.Text() + "\n";
      // Each matching finding adds its line, so the comparison below also fails when a limit is
      // reported twice or in the wrong place.
      if (f.message.find(c.says) != std::string::npos) at.push_back(f.line);
    }
  EXPECT_EQ(at, c.line == 0 ? std::vector<int>{} : std::vector<int>{c.line}) << all;
}

const std::string k30 = std::string(30, 'w');
const std::string k31 = std::string(31, 'w');

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLimits,
    ::testing::Values(
        LimitCase{"Title78", {"#T" + std::string(78, 't')}, 0, "shows only 78"},
        LimitCase{"Title79", {"#T" + std::string(79, 't')}, 1, "shows only 78"},
        LimitCase{"HotWord30", {"A |" + k30 + "| word."}, 0, "longer than 30"},
        LimitCase{"HotWord31", {"A |" + k31 + "| word."}, 1, "longer than 30"},
        LimitCase{"HotWord31AtTheLineEnd", {"A |" + k31}, 1, "longer than 30"},
        LimitCase{"TenHotWords", Repeated("|a| and |b|", 5), 0, "more than 10 hot words"},
        LimitCase{"ElevenHotWords", Joined(Repeated("|a| and |b|", 5), {"|c|"}), 6,
                  "more than 10 hot words"},
        LimitCase{"TenHotWordsOnOneLineThenOne",
                  {"|a||b||c||d||e||f||g||h||i||j|", "|k|"},
                  2,
                  "more than 10 hot words"},
        LimitCase{"TenOnEachSideOfAW",
                  Joined(Joined(Repeated("|a| and |b|", 5), {"#W"}), Repeated("|a| and |b|", 5)), 0,
                  "more than 10 hot words"},
        LimitCase{"ButtonLettersAllThree", {"#WHNP"}, 0, "ask for no layout"},
        LimitCase{"ButtonLettersForNine", {"#WPP"}, 1, "ask for no layout"},
        LimitCase{"ButtonLettersAllThreeAndOneMore", {"#WHNPH"}, 1, "ask for no layout"},
        LimitCase{"SmallButtonLettersCountForNothing", {"#WPpNnHh"}, 0, "ask for no layout"},
        LimitCase{"PageMarkers150", Repeated("%", 150), 0, "151st page marker"},
        LimitCase{"PageMarkers151", Repeated("%", 151), 151, "151st page marker"},
        // ê is code page 437 136, the page marker of a compiled chapter
        LimitCase{"PageMarkersOfBothKinds151", Joined(Repeated("%", 100), Repeated("\u00EA", 51)),
                  151, "151st page marker"},
        LimitCase{"PageMarkers152", Joined(Repeated("%", 151), {"text", "%"}), 151,
                  "151st page marker"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseCheck, WarnsOfAKeyNoTableTakes) {
  CourseDir dir;
  dir.Write("course.toml", R"([configuration]
name = "c"
first_chapter = "START"
[[quizzes]]
name = "Q"
mdoe = 3
pairs = [ { left = "a", right = "b", rigth = "c" } ]
)");
  dir.Write("START.chp", "#QT,Q,Q\n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  // Exactly two: the misspelt key of the table and the one inside an entry of its list. Stopping
  // here also guards the indexing below.
  ASSERT_EQ(report.warnings.size(), 2u);
  EXPECT_EQ(report.warnings[0].line, 6);
  EXPECT_NE(report.warnings[0].message.find("\"mdoe\" is no key"), std::string::npos);
  EXPECT_EQ(report.warnings[1].line, 7);
  EXPECT_NE(report.warnings[1].message.find("\"rigth\""), std::string::npos);
}

struct BranchCase {
  const char* name;
  const char* chapter;
  int line;  // of the question whose marker is missing; 0: none missing
  const char* marker;
};

class BranchMarkers : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchMarkers, AMissingOneIsFoundAtItsQuestion) {
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname='c'\nfirst_chapter='START'\n");
  dir.Write("START.chp", GetParam().chapter);
  const CheckReport report = CheckCourse(dir.path(), {});
  // Filled only by an error at the question's own line, so a marker reported elsewhere leaves it
  // empty and fails the test.
  std::string found;
  for (const auto& e : report.errors) {
    if (e.message.find("never comes") != std::string::npos && e.line == GetParam().line)
      found = e.message;
  }
  if (GetParam().line == 0) {
    // The text after the check is built only on failure, when the list has a first element to
    // show.
    EXPECT_TRUE(report.errors.empty()) << report.errors[0].Text();
  } else {
    EXPECT_NE(found.find(std::string("\"") + GetParam().marker + "\""), std::string::npos) << found;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BranchMarkers,
    ::testing::Values(BranchCase{"AllThree", "#QQ,C\nyes\n&1\nRight\n&2\nWrong\n&3\n#X\n", 0, ""},
                      BranchCase{"NoEnd", "#EF\n#QQ,C\nyes\n&1\nRight\n&2\nWrong\n#X\n", 2, "&3"},
                      BranchCase{"WrongBeforeRight", "#QQ,K\ny,n\n&2\nno\n&1\nyes\n&3\n#X\n", 1,
                                 "&2"},
                      BranchCase{"MarkersAreWholeLines", "#QQ,K\ny\n&1 \n&2\n&3\n#X\n", 1, "&1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseCheck, WarnsOfAMenuCommandOutsideTheFirstChapter) {
  CourseDir dir;
  dir.Write("course.toml", R"([configuration]
name = "c"
first_chapter = "START"
[[menus]]
name = "MAIN"
entries = [ { item = "Lesson", chapter = "LESSON" } ]
)");
  dir.Write("START.chp", "#MMAIN\n#X\n");
  dir.Write("LESSON.chp", "#EF\n#MMAIN\n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  EXPECT_TRUE(report.errors.empty()) << report.errors[0].Text();
  // START.chp has the same command and draws no warning, so the single one belongs to LESSON.chp,
  // where the menu would be made a second time.
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].file.find("LESSON.chp"), std::string::npos);
  EXPECT_EQ(report.warnings[0].line, 2);
  EXPECT_NE(report.warnings[0].message.find("Menu has already been created!"), std::string::npos);
}

TEST(CourseCheck, AChapterTooShortForThePlayerIsAnError) {
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname='c'\nfirst_chapter='START'\n");
  dir.Write("START.chp", "A");  // "A" and a line end: 3 bytes
  const CheckReport report = CheckCourse(dir.path(), {});
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].message.find("Runtime error 100"), std::string::npos)
      << report.errors[0].Text();
}

TEST(CourseCheck, AnAnsiScreenWithoutANameIsNamedAsSuch) {
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname='c'\nfirst_chapter='START'\n");
  // The blank after #GA is no name, so the message has to say that none is given instead of
  // reporting a missing file.
  dir.Write("START.chp", "#EF\n#GA \n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].line, 2);
  EXPECT_NE(report.errors[0].message.find("names no file"), std::string::npos)
      << report.errors[0].Text();
}

TEST(CourseCheck, TheBundledCoursePassesAndEveryChapterRuns) {
  const auto r = testing::RunDocentaCommand(
      {"check", std::string(DOCENTA_SOURCE_DIR) + "/examples", "--docplay", DOCPLAY_PATH});
  EXPECT_EQ(r.status, 0) << r.out;
  // The line break before the 0 keeps a count such as 10 errors from matching.
  EXPECT_NE(r.out.find("\n0 errors"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("chapters ran headless"), std::string::npos) << r.out;
  // The tour's menu leads to every chapter; the one warning is the screen name STORED.chp
  // shows on purpose to be missing.
  EXPECT_EQ(r.out.find("no menu leads to this chapter"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 errors, 1 warnings"), std::string::npos) << r.out;
}

TEST(CourseCheck, LooksIntoTheScreensQuizAndTestFilesAChapterNames) {
  CourseDir dir;
  // BAD.TST and ODD.QIZ are taken over by copy, so they exist in the course and only their content
  // can be refused.
  dir.Write("course.toml", R"(
copy = ["BAD.TST", "ODD.QIZ"]
[configuration]
name = "c"
first_chapter = "START"
[screens]
name = "SCREENS"
pictures = [ { name = "LOGO", rows = ["logo"] } ]
)");
  dir.Write("BAD.TST", "\x03TST and then too little");
  formats::QuizRecord odd;
  odd.mode = 4;  // the player refuses it as outside the format
  odd.left_items = {"a"};
  odd.right_items = {"b"};
  dir.Write("ODD.QIZ", formats::BytesOf(formats::WriteQuizFile(odd)));
  dir.Write("START.chp", "#GT,logo\n#GT,OTHER\n#QT,Q,ODD\n#QT,T,BAD\n#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_EQ(report.warnings[0].line, 2);
  EXPECT_NE(report.warnings[0].message.find("\"OTHER\" is not in SCREENS.SCR"), std::string::npos);
  ASSERT_EQ(report.errors.size(), 2u);
  // The errors come in the order of the lines that name the files, not of the copy list, where
  // BAD.TST is first.
  EXPECT_EQ(report.errors[0].line, 3);
  EXPECT_NE(report.errors[0].message.find("ODD.QIZ is not in its format"), std::string::npos);
  EXPECT_EQ(report.errors[1].line, 4);
  EXPECT_NE(report.errors[1].message.find("BAD.TST is not in its format"), std::string::npos);
}

TEST(CourseCheck, TheSmokeRunFindsAnErrorThePlayerShows) {
  CourseDir dir;
  dir.Write("course.toml",
            "copy = ['MAIN.MNU']\n[configuration]\nname='c'\nfirst_chapter='START'\n");
  // A menu file of the wrong kind: only running the chapter shows it.
  docenta::testing::MenuSpec wrong_kind;
  wrong_kind.tag = "SCR";
  dir.Write("MAIN.MNU", docenta::testing::MenuFileBytes(wrong_kind));
  dir.Write("START.chp", "Before.\n#MMAIN\n#X\n");
  CheckOptions options;
  options.smoke_run = true;
  const CheckReport report = CheckCourse(dir.path(), options);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].message.find("The file is not in the correct format."),
            std::string::npos)
      << report.errors[0].Text();
}

// The chapters run side by side: each problem still goes to its own chapter, and every
// chapter is run once.
TEST(CourseCheck, TheSmokeRunGivesEachChapterItsOwnResult) {
  CourseDir dir;
  dir.Write("course.toml",
            "copy = ['MAIN.MNU']\n[configuration]\nname='c'\nfirst_chapter='CH0'\n"
            "[check]\nallow = ['W001', 'W005']\n");
  docenta::testing::MenuSpec wrong_kind;
  wrong_kind.tag = "SCR";
  dir.Write("MAIN.MNU", docenta::testing::MenuFileBytes(wrong_kind));
  std::vector<std::string> broken;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "CH" + std::to_string(i);
    // True for 3, 10, 17, 24, 31 and 38: six chapters spread among forty, so a result handed to a
    // neighbour would show.
    const bool shows_error = i % 7 == 3;
    dir.Write(name + ".chp", "Chapter " + std::to_string(i) + "\n" +
                                 (shows_error ? "#MMAIN\n" : "#D1\n") + "#X\n");
    if (shows_error) broken.push_back(name + ".chp");
  }
  // Sorted as text, where CH10.chp comes before CH3.chp, because the loop made the names in number
  // order and the failed ones are sorted in the same way below.
  std::sort(broken.begin(), broken.end());
  CheckOptions options;
  options.smoke_run = true;
  const CheckReport report = CheckCourse(dir.path(), options);
  EXPECT_EQ(report.smoke_run.size(), 40u);
  std::vector<std::string> failed;
  for (const auto& e : report.errors) {
    EXPECT_NE(e.message.find("smoke run: the player showed \"ERROR - The file is not in the "
                             "correct format.\""),
              std::string::npos)
        << e.Text();
    failed.push_back(std::filesystem::path(e.file).filename().string());
  }
  std::sort(failed.begin(), failed.end());
  // Equal lists mean that no chapter is missing, none is blamed for another and none is reported
  // twice.
  EXPECT_EQ(failed, broken);
}

}  // namespace
}  // namespace docenta::author
