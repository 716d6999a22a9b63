// The course seen from outside: start-up and its messages, the chapter files and their lines,
// the argument readers and the headless run, each checked cell by cell on the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Byte 156 is how a compiled line stores a blank: the cases below expect "#X" followed by this
// byte to be shown as "#X " from a compiled chapter, while a text chapter shows the byte
// unchanged.
const std::string kStoredBlank(1, static_cast<char>(156));
const std::string kFormatMessage = "ERROR - The file is not in the correct format.";

// Gives the 1-based column where a centred message starts. The division rounds down, so an odd
// spare column goes to the right: a 43-character text leaves 37, half is 18, and the text starts
// in column 19. At 80 characters or more it starts in column 1.
int MessageColumn(const std::string& text) {
  return text.size() >= 80 ? 1 : 1 + (80 - static_cast<int>(text.size())) / 2;
}

// The message box: a double frame over rows 18..20 in yellow on red, the text centred on row 19.
void ExpectMessageBox(const Dump& d, const std::string& text) {
  // The cut keeps the expected row at 80 cells. Without it, a longer text would make the replace
  // below lengthen the row and the comparison could not match.
  const std::string shown = text.substr(0, 80);
  // Attribute 0x4E is background 4 (red) and foreground 14 (yellow). ASSERT leaves this helper at
  // the first wrong cell, which avoids up to 240 failures for one wrong box, but the calling test
  // still goes on.
  for (int x = 1; x <= 80; ++x) {
    for (int y = 18; y <= 20; ++y) ASSERT_EQ(d.Attr(x, y), 0x4E) << x << "," << y;
  }
  EXPECT_EQ(d.Char(1, 18), 0xC9);
  EXPECT_EQ(d.Char(80, 18), 0xBB);
  EXPECT_EQ(d.Char(1, 20), 0xC8);
  EXPECT_EQ(d.Char(80, 20), 0xBC);
  EXPECT_EQ(d.Bytes(2, 18, 78), std::string(78, '\xCD'));
  EXPECT_EQ(d.Bytes(2, 20, 78), std::string(78, '\xCD'));
  // The side bars go in first and the text is laid over them, so a message of full width replaces
  // both bars, as the program is expected to do. The column is 1-based and the string index
  // 0-based, hence the minus one.
  std::string row(80, ' ');
  row[0] = '\xBA';
  row[79] = '\xBA';
  row.replace(MessageColumn(shown) - 1, shown.size(), shown);
  EXPECT_EQ(d.RowBytes(19), row) << d.Row(19);
}

// Checks characters and colours together, since a cleared row with a leftover attribute would
// still show as a coloured strip. The default 0x07 is light grey on black.
void ExpectBlankRows(const Dump& d, int from, int to, std::uint8_t attr = 0x07) {
  for (int y = from; y <= to; ++y) {
    EXPECT_EQ(d.RowBytes(y), std::string(80, ' ')) << "row " << y << ": " << d.Row(y);
    for (int x = 1; x <= 80; ++x) ASSERT_EQ(d.Attr(x, y), attr) << x << "," << y;
  }
}

// The process status and the exit code written in the dump are checked separately, so a run that
// records one result and returns another fails here.
void ExpectOrderlyEnd(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.exit, 0);
  EXPECT_EQ(r.dump.stopped, "end");
}

// Status 75 with "input" means that the key script ran out while the program was waiting. Running
// with no keys is therefore the way to look at the screen at the first wait. A command waiting for
// a typed line ends in the same state, so callers tell the two apart by looking for the message
// box.
void ExpectWaitingForAKey(const RunResult& r) {
  EXPECT_EQ(r.status, 75) << r.output;
  EXPECT_EQ(r.dump.exit, 75);
  EXPECT_EQ(r.dump.stopped, "input");
}

// A runtime error counts as an end and not as a wait, so "stopped" is "end" although the code is
// 100. The position is that of the cursor when the read failed, which also shows how far the
// chapter had got.
void ExpectRuntimeError(const RunResult& r, int x, int y) {
  EXPECT_EQ(r.status, 100) << r.output;
  EXPECT_EQ(r.dump.exit, 100);
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.Bytes(x, y, 17), "Runtime error 100") << r.dump.Row(y);
  EXPECT_EQ(r.dump.Attr(x, y), 0x07);
}

std::string Compiled(const std::vector<std::string>& lines) {
  CompiledChapterSpec spec;
  spec.lines = lines;
  return CompiledChapterBytes(spec);
}

// The name may contain a folder, which must exist before the call. The copy fails with an
// exception if the target is already there. The mode is set so that the copy can be started as a
// program.
std::string CopyProgram(const CourseDir& dir, const std::string& name) {
  const std::string copy = dir.path() + "/" + name;
  std::filesystem::copy_file(DOCPLAY_PATH, copy);
  chmod(copy.c_str(), 0755);
  return copy;
}

// A course folder with its configuration, run by the configuration's name.
class Course : public ::testing::Test {
 protected:
  // The default configuration is written before the test body runs. A test that needs other
  // settings writes COURSE.cnf again before its first Run.
  Course() { dir.Write("COURSE.cnf", ConfigBytes({})); }
  // Starts the program afresh from the first chapter line. Two calls in one test are two separate
  // runs over the same folder, so the second must be given the keys for the whole way, not just
  // those after the first.
  RunResult Run(const std::string& keys = "", const RunOptions& options = {}) {
    return RunHeadless(dir, "COURSE", keys, options);
  }
  CourseDir dir;
};

// ---------------------------------------------------------------- start-up's ways out

struct WayOut {
  const char* name;
  bool write_config;
  // The full record is cut to this many bytes, so 40 gives a file that lacks just its last byte.
  // The value has no effect when write_config is false.
  std::size_t config_size;  // 41 for a full record
  bool write_chapter;
  const char* chapter_file;
  const char* argument;
  const char* message;
  bool cursor_visible_after;  // fatal ends keep the hidden cursor, the others turn it on
};
// GoogleTest finds this overload through the type's namespace and uses it to describe a failing
// parameter, in place of a dump of the struct's bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name << ": " << Quoted(w.message); }

class StartUpWayOut : public ::testing::TestWithParam<WayOut> {};

// Each way out is run twice: once without keys to catch the box on the screen, then again with one
// key to see what is left after it. Time stays at 0 in both runs, so waiting for the key must not
// advance the clock.
TEST_P(StartUpWayOut, ShowsItsMessageThenEndsOnAKey) {
  const WayOut& w = GetParam();
  CourseDir dir;
  if (w.write_config) dir.Write("COURSE.cnf", ConfigBytes({}).substr(0, w.config_size));
  // The chapter text says "never shown" because both runs demand blank rows around or after the
  // box. A start-up that went on to the chapter in spite of the message would leave this text on
  // row 1.
  if (w.write_chapter) dir.Write(w.chapter_file, TextChapter({"never shown", "#X"}));

  const auto waiting = RunHeadless(dir, w.argument, "");
  ExpectWaitingForAKey(waiting);
  ExpectMessageBox(waiting.dump, w.message);
  ExpectBlankRows(waiting.dump, 1, 17);
  ExpectBlankRows(waiting.dump, 21, 25);
  EXPECT_FALSE(waiting.dump.cursor_visible);
  EXPECT_EQ(waiting.dump.time_ms, 0);

  const auto after = RunHeadless(dir, w.argument, "x");
  ExpectOrderlyEnd(after);
  ExpectBlankRows(after.dump, 1, 25);
  EXPECT_EQ(after.dump.cursor_visible, w.cursor_visible_after);
  EXPECT_EQ(after.dump.time_ms, 0);
}

// The last case shows how the argument becomes a file name: "dir/COURSEWARE.cfg" loses its folder
// and extension, "COURSEWARE" is cut to "COURSEWA", and ".cnf" is added. The two first-chapter
// cases expect the same message, since a START.doc does not count as a chapter.
INSTANTIATE_TEST_SUITE_P(
    Messages, StartUpWayOut,
    ::testing::Values(
        WayOut{"NoArgument", true, 41, true, "START.chp", "",
               "Please use the format : docplay Configfile ", true},
        WayOut{"MissingConfiguration", false, 0, true, "START.chp", "COURSE",
               "ERROR - Unable to find the file COURSE.cnf.", false},
        WayOut{"OldFormat", true, 40, true, "START.chp", "COURSE",
               "Wrong format. Please update COURSE.cnf with DOCENTA \"Configure\" option", true},
        WayOut{"MissingFirstChapter", true, 41, false, "", "COURSE",
               "ERROR - Unable to find the file START.", false},
        WayOut{"FirstChapterWithAnotherExtension", true, 41, true, "START.doc", "COURSE",
               "ERROR - Unable to find the file START.", false},
        WayOut{"LongArgumentKeepsEightCharacters", false, 0, false, "", "dir/COURSEWARE.cfg",
               "ERROR - Unable to find the file COURSEWA.cnf.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, TheUsageNamesTheProgramByItsNamePart) {
  CourseDir dir;
  RunOptions options;
  // The folder name has a dot of its own, so cutting at the first dot of the path would give the
  // wrong name. The expected "tutor" is what stands after the last slash and before the extension.
  // The folder must exist before the program is copied into it.
  std::filesystem::create_directory(dir.path() + "/v1.2");
  options.program = CopyProgram(dir, "v1.2/tutor.run");
  const auto r = RunHeadless(dir, "", "", options);
  ExpectWaitingForAKey(r);
  // The blank at the end of the message counts in the centring. With it the text has 41 characters
  // and starts in column 20; without it there would be 40 and it would start in column 21.
  ExpectMessageBox(r.dump, "Please use the format : tutor Configfile ");
}

TEST(StartUp, FurtherArgumentsAreIgnored) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Runs", "#X"}));
  // The configuration comes first; the words after it are not configurations.
  const std::string program = DOCPLAY_PATH;
  // The command line is built by hand because this test passes several words after the
  // configuration, while the other tests give RunHeadless a single argument. The change of folder
  // lets both the course files and out.json be named without a path.
  const std::string cmd = "cd '" + dir.path() + "' && '" + program +
                          "' --headless --dump out.json COURSE other words >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // The exit status has a meaning only if the command ended by itself, so this must hold before
  // the next check reads it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto dump = nlohmann::json::parse(dir.Read("out.json"));
  EXPECT_EQ(dump["text"][0].get<std::string>().substr(0, 4), "Runs");
}

// Covers the widest message, where the centred text starts in column 1 and takes the place of both
// side bars on row 19. The frame rows above and below keep their corners.
TEST(StartUp, AWarningOfEightyCharactersCoversTheFrameSides) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"never shown", "#X"}));
  std::string bytes;
  {
    std::ifstream in(DOCPLAY_PATH, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Damage the stored check value itself rather than the code.
  bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x01);
  // The altered bytes go into the test's own folder, so the real program stays as built for the
  // other tests. The written file needs execute permission before it can be run.
  dir.Write("docplay", bytes);
  RunOptions options;
  options.program = dir.path() + "/docplay";
  chmod(options.program.c_str(), 0755);

  const auto r = RunHeadless(dir, "COURSE", "", options);
  ExpectWaitingForAKey(r);
  const std::string warning =
      "WARNING - The program file has been changed or damaged. Please install it again.";
  // The length is asserted first because the row comparison rests on it: only a text of exactly 80
  // characters is equal to the whole row.
  ASSERT_EQ(warning.size(), 80u);
  EXPECT_EQ(r.dump.RowBytes(19), warning);
  EXPECT_EQ(r.dump.Char(1, 18), 0xC9);
  EXPECT_FALSE(r.dump.cursor_visible);

  // After the key the screen is blank and the chapter has not appeared, so the warning ends the
  // program and is not a notice that it continues from.
  const auto after = RunHeadless(dir, "COURSE", "Enter", options);
  ExpectOrderlyEnd(after);
  ExpectBlankRows(after.dump, 1, 25);
}

TEST_F(Course, AKeyTypedBeforeAMessageBoxMakesItVanishAtOnce) {
  // The chirp's pauses are plain waits: a key typed then waits in the buffer, and the box of
  // the bad slot number takes it at once. The slot's line input then waits for the learner.
  dir.Write("START.chp", TextChapter({"#NC", "#YA", "#X"}));
  const auto without = Run("");
  ExpectWaitingForAKey(without);
  ExpectMessageBox(without.dump, "Problem with the number in this Command.");

  // The same chapter is run with a key that is already in the buffer when the box opens. Both runs
  // end waiting for input, so the blank rows 18 to 20 are what shows that the box has gone and the
  // later wait was reached.
  const auto typed_ahead = Run("ahead:x");
  ExpectWaitingForAKey(typed_ahead);
  ExpectBlankRows(typed_ahead.dump, 18, 20);
}

// Two commands each raise a box. The plain key closes the first and the run stops at the second.
// F1 delivers two codes, one for each box, so a single key press carries the chapter through to
// "done".
TEST_F(Course, AFunctionKeyLeavesItsSecondCodeForTheNextMessage) {
  dir.Write("START.chp", TextChapter({"#HF,1,1,1,1,x", "#HF,1,1,1,1,x", "done", "#X"}));
  const auto plain = Run("x");
  ExpectWaitingForAKey(plain);
  ExpectMessageBox(plain.dump, "Problem with the number in this Command.");

  const auto function_key = Run("F1");
  ExpectOrderlyEnd(function_key);
  EXPECT_EQ(function_key.dump.Bytes(1, 1, 4), "done");
}

TEST_F(Course, AMessageBoxGivesBackTheRowsAndTheCursorItCovered) {
  // Rows 18 to 20 are filled beforehand because those are the ones the box covers. The cursor is
  // then left at column 5, row 3, by writing "abc" on row 2, so that its return can be seen from
  // where "def" lands.
  dir.Write("START.chp", TextChapter({"#C1,R18", "row eighteen", "row nineteen", "row twenty",
                                      "#C5,R2", "abc", "#HF,10,10,12,12,x", "def", "#X"}));
  const auto waiting = Run("");
  ExpectWaitingForAKey(waiting);
  ExpectMessageBox(waiting.dump, "Problem with the number in this Command.");

  const auto after = Run("Enter");
  ExpectOrderlyEnd(after);
  const char* rows[] = {"row eighteen", "row nineteen", "row twenty"};
  for (int y = 18; y <= 20; ++y) {
    std::string row(80, ' ');
    row.replace(0, std::string(rows[y - 18]).size(), rows[y - 18]);
    EXPECT_EQ(after.dump.RowBytes(y), row);
    EXPECT_EQ(after.dump.Attr(1, y), 0x07);
    // Column 80 is checked as well as column 1, so that colours left behind at the far end of the
    // box would be noticed.
    EXPECT_EQ(after.dump.Attr(80, y), 0x07);
  }
  // The next line starts where the cursor was before the box, below "abc".
  EXPECT_EQ(after.dump.Bytes(5, 3, 3), "def");
}

TEST(StartUp, TheProgramIsCheckedBeforeItsArgumentIs) {
  CourseDir dir;
  std::string bytes;
  {
    std::ifstream in(DOCPLAY_PATH, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A byte the program never runs or reads (the section headers at the end of the file, before
  // the seal): a flipped bit in its code could crash it before it checks itself.
  const std::size_t changed = bytes.size() - 5;
  bytes[changed] = static_cast<char>(bytes[changed] ^ 0x10);
  dir.Write("docplay", bytes);
  RunOptions options;
  options.program = dir.path() + "/docplay";
  chmod(options.program.c_str(), 0755);
  // The argument is empty on purpose. If the argument were looked at first, the usage message
  // would stand on row 19 in place of the warning.
  const auto r = RunHeadless(dir, "", "", options);
  ExpectWaitingForAKey(r);
  EXPECT_EQ(r.dump.Bytes(1, 19, 9), "WARNING -");
}

TEST_F(Course, TheConfiguredNormalColoursAreCommandDefaultsNotTheFirstTextColours) {
  // Replaces the fixture's configuration. The expected 0x1B further down is background 1 times 16
  // plus foreground 11, which shows that the command took the normal pair. The line before it
  // still comes out in 0x07.
  dir.Write("COURSE.cnf",
            ConfigBytes(
                {.normal_fore = 11, .normal_back = 1, .highlight_fore = 15, .highlight_back = 4}));
  dir.Write("START.chp", TextChapter({"first", "#ES,1,2,80,2", "normal", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 5), "first");
  EXPECT_EQ(r.dump.Attr(1, 1), 0x07);
  EXPECT_EQ(r.dump.Bytes(1, 2, 6), "normal");
  EXPECT_EQ(r.dump.Attr(1, 2), 0x1B);
}

// ---------------------------------------------------------------- the runtime's I/O error

struct ReadFailure {
  const char* name;
  std::string file;
  // A string object and not a char pointer, because the contents may hold zero bytes and their
  // exact length is what is being tested.
  std::string bytes;
  int x, y;  // where the report is written: at the cursor
};
void PrintTo(const ReadFailure& f, std::ostream* os) {
  *os << f.name << ": " << f.file << " of " << f.bytes.size() << " bytes";
}

// Joins the course folder of the fixture with a parameter, so TEST_P bodies can use dir and Run
// directly. The other parameterised fixtures below are made the same way.
class RuntimeReadError : public Course, public ::testing::WithParamInterface<ReadFailure> {};

TEST_P(RuntimeReadError, IsReportedAtTheCursorAndIsTheExitCode) {
  dir.Write(GetParam().file, GetParam().bytes);
  const auto r = Run();
  ExpectRuntimeError(r, GetParam().x, GetParam().y);
}

// Cuts a compiled chapter without lines inside its header. Four tag bytes, one page count byte and
// two block bytes come first, so 6 splits the block number in the middle and 7 keeps it whole with
// nothing after it.
std::string HeaderOnly(std::size_t size) { return Compiled({}).substr(0, size); }

// The tag literal is written in two pieces because C is a hexadecimal digit: in one piece, "\x03C"
// would be read as a single escape. The explicit 9 keeps the zero bytes at its end. In the last
// case two lines are shown before the data runs out, so the report stands on row 3.
INSTANTIATE_TEST_SUITE_P(
    Chapters, RuntimeReadError,
    ::testing::Values(ReadFailure{"EmptyChapterFile", "START.chp", "", 1, 1},
                      ReadFailure{"ChapterShorterThanItsTag", "START.chp", "ab\r", 1, 1},
                      ReadFailure{"PageTableShorterThanItsCount", "START.bin",
                                  std::string("\x03"
                                              "CHP\x02\x4c\x04\x00\x00",
                                              9),
                                  1, 1},
                      ReadFailure{"HeaderWithoutItsBlockCount", "START.bin", HeaderOnly(6), 1, 1},
                      ReadFailure{"HeaderWithoutALineStream", "START.bin", HeaderOnly(7), 1, 1},
                      ReadFailure{"CompiledLinesWithoutTheEnd", "START.bin",
                                  Compiled({"Hello", "World"}), 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- kind tags

struct KindCase {
  const char* name;
  std::string head;  // the first bytes of START.chp
  bool refused;
};
void PrintTo(const KindCase& k, std::ostream* os) {
  *os << k.name << ": " << Quoted(k.head) << (k.refused ? " refused" : " taken as text");
}

class ChapterKind : public Course, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ChapterKind, OnlyTheTagsOfOtherCourseFilesAreRefused) {
  // The tag bytes form the first line of the file. When they are taken as text, that line is shown
  // on row 1, which is why "Hello" is looked for on row 2.
  dir.Write("START.chp", GetParam().head + "\r\nHello\r\n#X\r\n");
  if (GetParam().refused) {
    const auto waiting = Run();
    ExpectWaitingForAKey(waiting);
    ExpectMessageBox(waiting.dump, kFormatMessage);
    ExpectBlankRows(waiting.dump, 1, 17);
    const auto after = Run("Enter");
    ExpectOrderlyEnd(after);
    ExpectBlankRows(after.dump, 1, 25);
    EXPECT_TRUE(after.dump.cursor_visible);  // the course ended through shutdown
  } else {
    const auto r = Run();
    ExpectOrderlyEnd(r);
    EXPECT_EQ(r.dump.Bytes(1, 2, 5), "Hello");
  }
}

// A tag is refused only as a length byte 3 followed by one of the known names in capitals. The
// last four cases each break one part of this, through case, length, a lacking length byte or an
// unknown name, and must be read as ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Tags, ChapterKind,
    ::testing::Values(KindCase{"HLP", "\x03HLP", true}, KindCase{"HYP", "\x03HYP", true},
                      KindCase{"PRE", "\x03PRE", true}, KindCase{"PST", "\x03PST", true},
                      KindCase{"TST", "\x03TST", true}, KindCase{"QIZ", "\x03QIZ", true},
                      KindCase{"SCR", "\x03SCR", true}, KindCase{"MNU", "\x03MNU", true},
                      KindCase{"LowerCase", "\x03mnu", false},
                      KindCase{"WrongLength", "\x04MNU!", false},
                      KindCase{"NoLengthByte", "MNU!", false},
                      KindCase{"UnknownTag", "\x03XYZ", false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the file begins with decides how it is read, not its extension. Some tests below rely on
// the reverse and put a text chapter in START.bin.
TEST_F(Course, TheCompiledTagMakesAChpFileCompiled) {
  dir.Write("START.chp", Compiled({"Compiled text", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 13), "Compiled text");
}

// START.bin is chosen although START.chp is also there. Once it has been chosen, a format error
// does not lead back to the other file. The count in the string constructor is needed to store the
// zero bytes.
TEST_F(Course, AFormatErrorSkipsTheChapterAndTheCourseEndsInOrder) {
  dir.Write("START.bin", "\x03TST" + std::string(100, '\0'));
  dir.Write("START.chp", TextChapter({"the text form is not tried", "#X"}));
  const auto r = Run("Enter");
  ExpectOrderlyEnd(r);
  ExpectBlankRows(r.dump, 1, 25);
}

// ---------------------------------------------------------------- the compiled header

CompiledChapterSpec AtTheCapacities() {
  CompiledChapterSpec spec;
  spec.lines = {"Full header", "#X"};
  spec.compute_page_table = false;
  spec.page_table.assign(150, 1100);
  for (int b = 0; b < 10; ++b)
    spec.blocks.push_back({1100, 1100, {1100, 1100, 1100, 1100, 1100, 1100}});
  return spec;
}

TEST_F(Course, AHeaderFilledToItsCapacitiesIsRead) {
  dir.Write("START.bin", CompiledChapterBytes(AtTheCapacities()));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 11), "Full header");
}

// Each case starts from the full header and adds a single item, so just the limit it names is
// exceeded. With the test before it, this fixes both sides of each limit: 150 is read and 151
// refused, six answers are read and seven refused.
TEST_F(Course, OneMoreThanACapacityIsAFormatError) {
  struct Over {
    const char* what;
    CompiledChapterSpec spec;
  };
  std::vector<Over> cases;
  cases.push_back({"151 pages", AtTheCapacities()});
  cases.back().spec.page_table.push_back(1100);
  cases.push_back({"block 10", AtTheCapacities()});
  cases.back().spec.blocks.push_back({1100, 1100, {}});
  cases.push_back({"7 answers", AtTheCapacities()});
  cases.back().spec.blocks[4].answers.push_back(1100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("START.bin", CompiledChapterBytes(c.spec));
    const auto waiting = Run();
    ExpectWaitingForAKey(waiting);
    ExpectMessageBox(waiting.dump, kFormatMessage);
    const auto after = Run("Enter");
    ExpectOrderlyEnd(after);
    EXPECT_EQ(after.dump.RowBytes(1), std::string(80, ' '));
  }
}

TEST_F(Course, ANegativeBlockNumberBelowMinusOneMeansNoBlocks) {
  std::string bytes = Compiled({"No blocks", "#X"});
  // The block field holds the highest block number as a signed 16-bit value, low byte first, so -1
  // stands for none. Here -5 is 0xFFFB, stored as FB then FF. It must be treated like -1 and the
  // lines after it read as usual.
  bytes[5] = static_cast<char>(0xFB);  // b = -5, right after n = 0
  bytes[6] = static_cast<char>(0xFF);
  dir.Write("START.bin", bytes);
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 9), "No blocks");
}

// ---------------------------------------------------------------- line lengths

TEST_F(Course, ATextLineIsCutToItsFirst255Characters) {
  // The line has 300 characters with Z as the 255th. Text beyond the right edge ends up in column
  // 80, so the last character kept is the one seen there. A cut one earlier would show "a" and one
  // later "b".
  const std::string line = std::string(254, 'a') + "Z" + std::string(45, 'b');
  dir.Write("START.chp", TextChapter({line, "next", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.RowBytes(1), std::string(79, 'a') + "Z");
  EXPECT_EQ(r.dump.Bytes(1, 2, 5), "next ");
}

TEST_F(Course, ACompiledLineOf255CharactersIsRead) {
  dir.Write("START.bin", Compiled({std::string(254, 'a') + "Z", "next", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.RowBytes(1), std::string(79, 'a') + "Z");
  EXPECT_EQ(r.dump.Bytes(1, 2, 5), "next ");
}

TEST_F(Course, ATextChaptersLastLineNeedsNoLineEnd) {
  // The second chapter has no "#X" at all and still ends in order when the file is used up. This
  // differs from a compiled chapter, where running out of lines is runtime error 100.
  for (const std::string& bytes : {std::string("one\r\n#X"), std::string("one\r\ntwo")}) {
    SCOPED_TRACE(bytes);
    dir.Write("START.chp", bytes);
    const auto r = Run();
    ExpectOrderlyEnd(r);
    EXPECT_EQ(r.dump.Bytes(1, 1, 4), "one ");
    EXPECT_EQ(r.dump.time_ms, 0);
  }
}

// ---------------------------------------------------------------- the end in compiled lines

struct EndCase {
  const char* name;
  std::string line;
  bool ends_compiled;
  std::string shown;  // how the box shows the line
};
void PrintTo(const EndCase& e, std::ostream* os) { *os << e.name << ": " << Quoted(e.line); }

class EndInALine : public Course, public ::testing::WithParamInterface<EndCase> {};

// A box reads the line for its own use, so only the compiled reader can end the chapter.
TEST_P(EndInALine, EndsACompiledChapterWhoeverReadsIt) {
  const std::vector<std::string> lines = {"#BN,1,1,30,5,1,0,0,1", GetParam().line, "After", "#X"};
  // Both forms are written to START.bin, so the contents alone decide which reader is used. In the
  // text form the box takes even a plain "#X" as its content, and "After" must then appear.
  for (bool compiled : {true, false}) {
    SCOPED_TRACE(compiled ? "compiled" : "text");
    dir.Write("START.bin", compiled ? Compiled(lines) : TextChapter(lines));
    const auto r = Run();
    ExpectOrderlyEnd(r);
    const std::string& shown = compiled ? GetParam().shown : GetParam().line;
    EXPECT_EQ(r.dump.Bytes(3, 2, static_cast<int>(shown.size())), shown);
    const bool ended = compiled && GetParam().ends_compiled;
    EXPECT_EQ(r.dump.RowBytes(3).find("After") != std::string::npos, !ended) << r.dump.Row(3);
  }
}

// The letter directly after the last hash decides: "#Z #X" ends the chapter, "#X#Y" and "# X" do
// not. Ordinary spaces elsewhere do no harm, as in "see #X here", but a stored blank prevents the
// end even when it is far from the hash.
INSTANTIATE_TEST_SUITE_P(
    Lines, EndInALine,
    ::testing::Values(EndCase{"EndAlone", "#X", true, "#X"},
                      EndCase{"DoubleHash", "##X", true, "##X"},
                      EndCase{"EndWithWord", "#XRAY", true, "#XRAY"},
                      EndCase{"InsideText", "see #X here", true, "see #X here"},
                      EndCase{"LastHashDecides", "#Z #X", true, "#Z #X"},
                      EndCase{"StoredBlank", "#X" + kStoredBlank, false, "#X "},
                      EndCase{"BlankFarAway", kStoredBlank + "ab #X", false, " ab #X"},
                      EndCase{"HashAfterEnd", "#X#", false, "#X#"},
                      EndCase{"OtherLetterAfterLastHash", "#X#Y", false, "#X#Y"},
                      EndCase{"LowerCase", "#x", false, "#x"},
                      EndCase{"BlankBetween", "# X", false, "# X"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- line kinds

TEST_F(Course, LinesThatNameNoFamilyDoNothing) {
  for (const std::string& line :
       {std::string("#"), std::string("# X"), std::string("#1"), std::string("#F"),
        std::string("#I"), std::string("#J"), std::string("#K"), std::string("#L"),
        std::string("#Z"), std::string("#x"), std::string("#~X")}) {
    SCOPED_TRACE(line);
    for (bool compiled : {false, true}) {
      // The unknown line stands between two texts. If it were shown or moved the cursor, "cd"
      // would not come out directly below "ab".
      const std::vector<std::string> lines = {"ab", line, "cd", "#X"};
      dir.Write("START.bin", compiled ? Compiled(lines) : TextChapter(lines));
      const auto r = Run();
      ExpectOrderlyEnd(r);
      EXPECT_EQ(r.dump.RowBytes(1), "ab" + std::string(78, ' '));
      EXPECT_EQ(r.dump.RowBytes(2), "cd" + std::string(78, ' '));
      ExpectBlankRows(r.dump, 3, 25);
    }
  }
}

TEST_F(Course, EachCompiledLineLooksForTheEndAfresh) {
  // The first line ends with a hash and the second begins with X. A reader that carried the hash
  // over from one line to the next would see an end there, and the second line would be lost.
  dir.Write("START.bin", Compiled({"ends with #", "X starts this one", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 2, 17), "X starts this one");
}

TEST_F(Course, PageMarkersShowNothingAndLeaveTheCursor) {
  const std::string marker136 = std::string(1, static_cast<char>(136)) + "hidden";
  for (bool compiled : {false, true}) {
    SCOPED_TRACE(compiled);
    // Column 10 is set first so that a marker which reset the cursor would be noticed. A marker is
    // a line beginning with a percent sign or with byte 136, and the rest of that line is not
    // shown. "cd" must follow on row 2, still in column 10.
    const std::vector<std::string> lines = {"#C10",    "ab", "%", "%hidden too",
                                            marker136, "cd", "#X"};
    dir.Write("START.bin", compiled ? Compiled(lines) : TextChapter(lines));
    const auto r = Run();
    ExpectOrderlyEnd(r);
    EXPECT_EQ(r.dump.RowBytes(1), std::string(9, ' ') + "ab" + std::string(69, ' '));
    EXPECT_EQ(r.dump.RowBytes(2), std::string(9, ' ') + "cd" + std::string(69, ' '));
    ExpectBlankRows(r.dump, 3, 25);
  }
}

TEST_F(Course, AnEmptyLineMovesDownAtTheCursorsColumn) {
  // Starting on row 1, the first empty line leads to row 2, where "x" is written. The cursor goes
  // to row 3, two empty lines take it to row 5 for "y", and it ends on row 6. The column stays 10
  // throughout.
  dir.Write("START.chp", TextChapter({"#C10", "", "x", "", "", "y", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Char(10, 2), 'x');
  EXPECT_EQ(r.dump.Char(10, 5), 'y');
  EXPECT_EQ(r.dump.cursor_x, 10);
  EXPECT_EQ(r.dump.cursor_y, 6);
}

TEST_F(Course, AnEmptyLineOnTheLastRowCannotMoveFurther) {
  dir.Write("START.chp", TextChapter({"above", "#C1,R25", "", "x", "", "y", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 6), "above ");  // nothing scrolled
  EXPECT_EQ(r.dump.RowBytes(24), std::string(80, ' '));
  // On the bottom row a text line leaves the cursor behind its last character, as there is no row
  // below. The empty line changes nothing, so "y" is written right next to "x".
  EXPECT_EQ(r.dump.Bytes(1, 25, 3), "xy ");
}

TEST_F(Course, ALiteralLineIsYellowFromTheCursorAndEndsInColumnOne) {
  dir.Write("START.chp",
            TextChapter({"#C10", "{~Hcode |hot| as written", "plain", "{", "after empty", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  // The tilde and the bars are expected as they stand: a literal line is not searched for markup.
  // Only the opening brace is dropped.
  const std::string literal = "~Hcode |hot| as written";
  EXPECT_EQ(r.dump.Bytes(10, 1, static_cast<int>(literal.size())), literal);
  for (int x = 10; x < 10 + static_cast<int>(literal.size()); ++x) {
    EXPECT_EQ(r.dump.Attr(x, 1), 0x0E) << x;
  }
  EXPECT_EQ(r.dump.Bytes(1, 2, 6), "plain ");  // column 1, not the line's start column 10
  EXPECT_EQ(r.dump.Attr(1, 2), 0x07);          // the text colours are unchanged
  // A brace with nothing after it still uses up a row, so row 3 is blank and the next text stands
  // on row 4.
  EXPECT_EQ(r.dump.RowBytes(3), std::string(80, ' '));
  EXPECT_EQ(r.dump.Bytes(1, 4, 12), "after empty ");
}

TEST_F(Course, ALiteralLineWritesAtMostEightyCharacters) {
  dir.Write("START.chp", TextChapter({"{" + std::string(80, 'L') + "MMMMM", "next", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.RowBytes(1), std::string(80, 'L'));
  EXPECT_EQ(r.dump.Bytes(1, 2, 5), "next ");
  // The whole screen is searched because the surplus letters could otherwise turn up on a later
  // row, where the checks of rows 1 and 2 might miss them.
  for (int y = 1; y <= 25; ++y) {
    EXPECT_EQ(r.dump.RowBytes(y).find('M'), std::string::npos) << y;
  }
}

// ---------------------------------------------------------------- argument readers

struct ColourCase {
  const char* line;
  std::uint8_t attr;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " gives attribute " << int{c.attr};
}

class TakenColours : public Course, public ::testing::WithParamInterface<ColourCase> {};

// The word "before" is there to be wiped out. The far corner is checked for the new attribute,
// since a clear that coloured just the text would leave it unchanged.
TEST_P(TakenColours, ClearTheScreenAndColourTheNextText) {
  dir.Write("START.chp", TextChapter({"before", GetParam().line, "ab", "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 3), "ab ");
  EXPECT_EQ(r.dump.Attr(1, 1), GetParam().attr);
  EXPECT_EQ(r.dump.Attr(80, 25), GetParam().attr);
  EXPECT_EQ(r.dump.RowBytes(2), std::string(80, ' '));
}

// The attribute is background times 16 plus foreground, so "15,4" gives 0x4F. A lone number is the
// background, with foreground 0, so "2" gives 0x20. A field that cannot be read counts as 0, as in
// "9 ,1", where the trailing blank spoils the number. In "265,3" just the low part of 265 remains,
// which is 9.
INSTANTIATE_TEST_SUITE_P(
    Lines, TakenColours,
    ::testing::Values(
        ColourCase{"#EF", 0x0E}, ColourCase{"#EF,", 0x0E}, ColourCase{"#EF,2", 0x20},
        ColourCase{"#EF,15,4", 0x4F}, ColourCase{"#EF,x,3", 0x30}, ColourCase{"#EF,1,2,rest", 0x21},
        ColourCase{"#EF,$F,$1", 0x1F}, ColourCase{"#EF, 9,+1", 0x19}, ColourCase{"#EF,9 ,1", 0x10},
        ColourCase{"#EF,265,3", 0x39},
        // A field before a comma counts with its first 20 characters; the last field is whole.
        ColourCase{"#EF,000000000000000000005,3", 0x30},
        ColourCase{"#EF,1,000000000000000000004,x", 0x01},
        ColourCase{"#EF,1,000000000000000000004", 0x41}),
    NameBy(&ColourCase::line));

struct NumberCase {
  const char* argument;
  bool reported;
};
void PrintTo(const NumberCase& n, std::ostream* os) {
  *os << Quoted(n.argument) << (n.reported ? " reported" : " taken");
}

class TakenNumber : public Course, public ::testing::WithParamInterface<NumberCase> {};

// Either way the run stops for input with status 75, at the box or at the slot's line input. The
// box on rows 18 to 20 is the only difference between a reported and an accepted number.
TEST_P(TakenNumber, ReportsWhatIsNotANumber) {
  dir.Write("START.chp", TextChapter({std::string("#Y") + GetParam().argument, "#X"}));
  const auto r = Run();
  ExpectWaitingForAKey(r);
  if (GetParam().reported) {
    ExpectMessageBox(r.dump, "Problem with the number in this Command.");
  } else {
    ExpectBlankRows(r.dump, 18, 20);
  }
}

// Leading blanks, a sign and a dollar prefix are accepted, but a trailing blank or an empty field
// is not. The last two cases have an "x" after 20 zeros. Before a comma it lies beyond the part
// that is read and goes unnoticed, but in a last field it is reported.
INSTANTIATE_TEST_SUITE_P(Fields, TakenNumber,
                         ::testing::Values(NumberCase{"5", false}, NumberCase{" 5", false},
                                           NumberCase{"+5", false}, NumberCase{"-5", false},
                                           NumberCase{"$A", false}, NumberCase{"5,rest", false},
                                           NumberCase{"5 ", true}, NumberCase{"", true},
                                           NumberCase{"A", true}, NumberCase{"-", true},
                                           NumberCase{"$", true}, NumberCase{"5x", true},
                                           NumberCase{"5 ,rest", true}, NumberCase{",5", true},
                                           NumberCase{"00000000000000000000x,rest", false},
                                           NumberCase{"00000000000000000000x", true}),
                         NameBy(&NumberCase::argument));

TEST_F(Course, AfterTheNumberMessageTheCommandGoesOn) {
  dir.Write("START.chp", TextChapter({"#YA", "#X"}));
  // The message takes the first key; the slot's line input then takes the typed line.
  const auto r = Run("Enter \"hi\" Enter");
  ExpectOrderlyEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 3), "hi ");
  ExpectBlankRows(r.dump, 18, 20);
}

struct CentreCase {
  const char* title;
  int column;  // where the title's text begins
};
void PrintTo(const CentreCase& c, std::ostream* os) {
  *os << Quoted(c.title) << " from column " << c.column;
}

class CentredTitle : public Course, public ::testing::WithParamInterface<CentreCase> {};

// The expected column is 41 less half the counted length, rounded down: "abc" gives 40 and "abcd"
// 39. A tilde lowers the count although it is drawn, so the four characters of "~Hab" start where
// a text of two or three would. With ten tildes the title goes to the left limit, column 2.
TEST_P(CentredTitle, StandsInTheMiddleOfSeventyEightColumns) {
  dir.Write("START.chp", TextChapter({std::string("#T") + GetParam().title, "#X"}));
  const auto r = Run();
  ExpectOrderlyEnd(r);
  const std::string title = GetParam().title;
  EXPECT_EQ(r.dump.Bytes(GetParam().column, 2, static_cast<int>(title.size())), title)
      << r.dump.Row(2);
  // Everything from column 2 up to the title must be blank, so a second or shifted copy would be
  // found. For a title that starts in column 2 the length is zero and nothing is compared.
  EXPECT_EQ(r.dump.Bytes(2, 2, GetParam().column - 2), std::string(GetParam().column - 2, ' '));
}

INSTANTIATE_TEST_SUITE_P(Texts, CentredTitle,
                         ::testing::Values(CentreCase{"abc", 40}, CentreCase{"abcd", 39},
                                           CentreCase{"~Hab", 40}, CentreCase{"a~", 41},
                                           CentreCase{"~~~~~~~~~~", 2}),
                         NameBy(&CentreCase::title));

// ---------------------------------------------------------------- timed waits and time

struct PauseCase {
  const char* line;
  const char* keys;
  std::int64_t time_ms;
  // A key after a quiet time may come at the step where the quiet time ends or at the next.
  std::int64_t time_ms_late = 0;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " with keys " << Quoted(c.keys) << " lasts " << c.time_ms << " ms";
}

class TimedPause : public Course, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(TimedPause, LastsWholeStepsOfATenthUntilAKeyOrButton) {
  dir.Write("START.chp", TextChapter({GetParam().line, "done", "#X"}));
  const auto r = Run(GetParam().keys);
  ExpectOrderlyEnd(r);
  if (GetParam().time_ms_late == 0) {
    EXPECT_EQ(r.dump.time_ms, GetParam().time_ms);
  } else {
    EXPECT_GE(r.dump.time_ms, GetParam().time_ms);
    EXPECT_LE(r.dump.time_ms, GetParam().time_ms_late);
  }
  EXPECT_EQ(r.dump.Bytes(1, 1, 4), "done");
}

// Parts of a tenth are cut off and not rounded: 0.15 lasts 100 ms and 0.99 lasts 900. A key that
// is already there still costs one step, hence 100 ms for "#D3" with "x". A negative number or a
// word gives no wait.
INSTANTIATE_TEST_SUITE_P(Waits, TimedPause,
                         ::testing::Values(PauseCase{"#D0.05", "", 0}, PauseCase{"#D0.15", "", 100},
                                           PauseCase{"#D1", "", 1000}, PauseCase{"#D.5", "", 500},
                                           PauseCase{"#D3", "x", 100},
                                           PauseCase{"#D3", "ClickLeft", 100},
                                           PauseCase{"#D3", "wait:1000 x", 1000, 1100},
                                           PauseCase{"#Dabc", "", 0}, PauseCase{"#D0.99", "", 900},
                                           PauseCase{"#D100", "", 100000},
                                           PauseCase{"#D-1", "", 0}),
                         NameBy([](const PauseCase& c) {
                           // The line alone would not do as a test name: "#D3" occurs three times
                           // with different keys, and names within a suite must be unique. The
                           // keys are therefore added when there are any.
                           return CaseName(c.line) + (*c.keys ? "Keys" + CaseName(c.keys) : "");
                         }));

// If the key stayed in the buffer after ending the wait, it would close the message box at once.
// The box still being there shows that it was used up, and 100 ms shows that it did cut the three
// seconds short.
TEST_F(Course, TheKeyThatEndsATimedWaitIsDropped) {
  dir.Write("START.chp", TextChapter({"#D3", "#YA", "#X"}));
  const auto r = Run("x");
  ExpectWaitingForAKey(r);
  ExpectMessageBox(r.dump, "Problem with the number in this Command.");
  EXPECT_EQ(r.dump.time_ms, 100);
}

// ---------------------------------------------------------------- the headless run itself

struct Raw {
  int status;
  std::string output;
  std::string dump;
};

// Runs the program through the shell with the arguments put in unquoted, so callers can pass
// several words and must quote special characters themselves. A status of -1 means that the
// command did not exit normally. The dump is picked up only if the caller names it raw.json, and
// stays empty if none was written.
Raw RunRaw(const CourseDir& dir, const std::string& args) {
  const std::string cmd =
      "cd '" + dir.path() + "' && '" + std::string(DOCPLAY_PATH) + "' " + args + " >raw.out 2>&1";
  const int status = std::system(cmd.c_str());
  Raw r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.output = dir.Read("raw.out");
  if (std::filesystem::exists(dir.path() + "/raw.json")) r.dump = dir.Read("raw.json");
  return r;
}

// Counts the characters of a UTF-8 text by skipping continuation bytes, whose top two bits are 10.
// The byte length would be too high for rows with frame characters, which take three bytes each.
std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(Headless, TheDumpHoldsEveryFieldInItsForm) {
  CourseDir dir;
  // A configuration that does not exist gives a known screen without any course files: the error
  // box, waiting for a key.
  const auto r = RunRaw(dir, "--headless --dump raw.json NOCOURSE");
  EXPECT_EQ(r.status, 75) << r.output;
  const auto j = nlohmann::json::parse(r.dump);
  ASSERT_EQ(j.at("text").size(), 25u);
  ASSERT_EQ(j.at("chars").size(), 25u);
  ASSERT_EQ(j.at("attrs").size(), 25u);
  for (int y = 0; y < 25; ++y) {
    EXPECT_EQ(CodePoints(j["text"][y].get<std::string>()), 80u) << y;
    const auto chars = j["chars"][y].get<std::string>();
    const auto attrs = j["attrs"][y].get<std::string>();
    // Each of the 80 cells is written as two hexadecimal digits, which makes 160.
    EXPECT_EQ(chars.size(), 160u);
    EXPECT_EQ(attrs.size(), 160u);
    EXPECT_EQ(chars.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
    EXPECT_EQ(attrs.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
  }
  EXPECT_EQ(j["text"][0].get<std::string>(), std::string(80, ' '));  // trailing blanks kept
  // The arrays count from 0, so index 17 is screen row 18, the top of the box. Three bytes are
  // taken because that is the length of one frame character in UTF-8.
  EXPECT_EQ(j["text"][17].get<std::string>().substr(0, 3), "\u2554");
  EXPECT_EQ(j["text"][18].get<std::string>().substr(0, 3), "\u2551");
  // The dump may use capital or small hexadecimal digits. Both are brought to one form before
  // comparing.
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_EQ(lower(j["chars"][17].get<std::string>()).substr(0, 4), "c9cd");
  EXPECT_EQ(lower(j["attrs"][17].get<std::string>()).substr(0, 4), "4e4e");
  EXPECT_TRUE(j.at("cursor").contains("x"));
  EXPECT_TRUE(j.at("cursor").contains("y"));
  EXPECT_FALSE(j["cursor"].at("visible").get<bool>());
  EXPECT_EQ(j.at("time_ms").get<std::int64_t>(), 0);
  EXPECT_EQ(j.at("exit").get<int>(), 75);
  EXPECT_EQ(j.at("stopped").get<std::string>(), "input");
}

// The pause is the first wait the run comes to, so the text before it is on the screen and the
// text after it is not. The exit code is the same 75 as when keys run out, and only the "stopped"
// field tells the two apart.
TEST(Headless, StopEndsTheRunAtTheNextWait) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"shown", "#D5", "never", "#X"}));
  const auto r = RunHeadless(dir, "COURSE", "stop");
  EXPECT_EQ(r.status, 75) << r.output;
  EXPECT_EQ(r.dump.exit, 75);
  EXPECT_EQ(r.dump.stopped, "stop");
  EXPECT_EQ(r.dump.Bytes(1, 1, 5), "shown");
  EXPECT_EQ(r.dump.RowBytes(2), std::string(80, ' '));
}

TEST(Headless, KeysComeFromAKeysFile) {
  CourseDir dir;
  // The single key closes the error box for the absent configuration. Had the file not been used,
  // the run would stop there with status 75.
  dir.Write("keys.txt", "Enter\n");
  const auto r = RunRaw(dir, "--headless --keys-file keys.txt --dump raw.json NOCOURSE");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(nlohmann::json::parse(r.dump).at("stopped").get<std::string>(), "end");
}

TEST(Headless, BadTokensAndUnwritableDumpsAreRefusedWithAMessage) {
  CourseDir dir;
  // The cases are an unknown key name, a quoted text that is never closed and a dump path in a
  // folder that does not exist. The single quotes in the second are for the shell, so that the
  // program receives the open double quote.
  for (const std::string& args :
       {std::string("--headless --keys NoSuchKey NOCOURSE"),
        std::string("--headless --keys '\"open' NOCOURSE"),
        std::string("--headless --dump /no/such/folder/raw.json NOCOURSE")}) {
    SCOPED_TRACE(args);
    const auto r = RunRaw(dir, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.output.empty());
  }
}

TEST(Headless, VersionNamesTheProgram) {
  CourseDir dir;
  const auto r = RunRaw(dir, "--version");
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the output and leaves the version after it open.
  EXPECT_EQ(r.output.rfind("docplay ", 0), 0u) << r.output;
}

}  // namespace
}  // namespace docenta::testing
