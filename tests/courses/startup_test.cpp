// Start-up and its ways out, run through the real program on fixture courses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Finds the text at any column of the row, so it does not prove where on the row it stands.
bool Shows(const Dump& dump, int y, const std::string& text) {
  return dump.RowBytes(y).find(text) != std::string::npos;
}

// Where the message box puts a text: centred on row 19 between columns 1 and 80.
int MessageColumn(const std::string& text) { return 1 + (80 - static_cast<int>(text.size())) / 2; }

// Checks a run that was cut off while the box waited for a key: status 75 and the stop reason
// "input" say the key script ran out. The ASSERT leaves only this helper, so the calling test goes
// on after it fails. For "ERROR - Unable to find the file START.", 38 characters long, the text
// must begin in column 1 + 42 / 2 = 22.
void ExpectMessageBox(const RunResult& r, const std::string& text) {
  ASSERT_EQ(r.status, 75) << r.output;
  EXPECT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(MessageColumn(text), 19, static_cast<int>(text.size())), text)
      << r.dump.Row(19);
  EXPECT_EQ(r.dump.Char(1, 18), 0xC9);  // double frame
  // Yellow on red.
  EXPECT_EQ(r.dump.Attr(MessageColumn(text), 19), 0x4E);
}

// The process status, the stop reason and the exit code in the dump must agree. This also holds
// after an error box has been answered, since the program then ends with status 0.
void ExpectPlainEnd(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.exit, 0);
}

TEST(Startup, WithoutAnArgumentItShowsTheUsage) {
  CourseDir dir;
  const auto waiting = RunHeadless(dir, "", "");
  ExpectMessageBox(waiting, "Please use the format : docplay Configfile ");

  // Every run starts the program afresh, so the first run, left waiting at the box, has no effect
  // on this one.
  const auto after = RunHeadless(dir, "", "Enter");
  ExpectPlainEnd(after);
  // The box must be gone from the whole screen and not just from its own rows.
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(after.dump.RowBytes(y), std::string(80, ' '));
  EXPECT_TRUE(after.dump.cursor_visible);
}

TEST(Startup, AMissingConfigurationIsNamedWithItsExtension) {
  CourseDir dir;
  // The argument has no extension, and the message shows the .cnf that was added to it.
  ExpectMessageBox(RunHeadless(dir, "course", ""), "ERROR - Unable to find the file course.cnf.");
  ExpectPlainEnd(RunHeadless(dir, "course", "Enter"));
}

TEST(Startup, TheConfigurationIsFoundByItsNamePartInTheCurrentDirectory) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Started", "#X"}));
  // Neither the folder nor the .xyz extension exists here; only the name part "course" is used,
  // with .cnf put after it.
  const auto r = RunHeadless(dir, "/no/such/place/course.xyz", "");
  ExpectPlainEnd(r);
  EXPECT_TRUE(Shows(r.dump, 1, "Started"));
}

TEST(Startup, AFortyByteConfigurationIsTheOldFormat) {
  CourseDir dir;
  // Forty bytes are enough to be recognised as the old format and get a message box. The shorter
  // sizes in the next test end in a runtime error instead.
  dir.Write("course.cnf", ConfigBytes({}).substr(0, 40));
  dir.Write("START.chp", TextChapter({"never shown", "#X"}));
  ExpectMessageBox(RunHeadless(dir, "course", ""),
                   "Wrong format. Please update course.cnf with DOCENTA \"Configure\" option");
  const auto after = RunHeadless(dir, "course", "Enter");
  ExpectPlainEnd(after);
  EXPECT_FALSE(Shows(after.dump, 1, "never shown"));
  EXPECT_TRUE(after.dump.cursor_visible);
}

TEST(Startup, AShortConfigurationIsARuntimeReadError) {
  // A partly filled and an empty file must behave alike. The error ends the program by itself,
  // without a box or a key, and 100 is both the process status and the exit code in the dump.
  for (std::size_t size : {std::size_t{30}, std::size_t{0}}) {
    SCOPED_TRACE(size);
    CourseDir dir;
    dir.Write("course.cnf", ConfigBytes({}).substr(0, size));
    dir.Write("START.chp", TextChapter({"never shown", "#X"}));
    const auto r = RunHeadless(dir, "course", "");
    EXPECT_EQ(r.status, 100) << r.output;
    EXPECT_EQ(r.dump.exit, 100);
    EXPECT_EQ(r.dump.stopped, "end");
    EXPECT_EQ(r.dump.Bytes(1, 1, 17), "Runtime error 100");
  }
}

TEST(Startup, ALongerConfigurationIsReadForItsFirstRecord) {
  CourseDir dir;
  // The trailing bytes must not be taken for a damaged file or disturb the record. Another start
  // chapter than the usual START proves that the record was really read.
  dir.Write("course.cnf", ConfigBytes({.start_chapter = "FIRST"}) + "trailing bytes");
  dir.Write("FIRST.chp", TextChapter({"First chapter", "#X"}));
  const auto r = RunHeadless(dir, "course", "");
  ExpectPlainEnd(r);
  EXPECT_TRUE(Shows(r.dump, 1, "First chapter"));
}

TEST(Startup, AMissingFirstChapterIsNamedWithoutExtension) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  // The name is shown as the configuration gives it, without the .chp that a configuration's own
  // message would lead one to expect.
  ExpectMessageBox(RunHeadless(dir, "course", ""), "ERROR - Unable to find the file START.");
  ExpectPlainEnd(RunHeadless(dir, "course", "Enter"));
}

TEST(Startup, AFirstChapterWithAnotherExtensionPassesStartUpButIsNotFound) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  // The name part matches, but .txt is not taken as a chapter, so the user sees the same box as
  // when no file is there.
  dir.Write("START.txt", TextChapter({"not a chapter", "#X"}));
  ExpectMessageBox(RunHeadless(dir, "course", ""), "ERROR - Unable to find the file START.");
  ExpectPlainEnd(RunHeadless(dir, "course", "Enter"));
}

TEST(Startup, TheFirstTextIsLightGreyOnBlackWhateverTheConfiguration) {
  CourseDir dir;
  // An attribute is background times 16 plus foreground: 1 * 16 + 11 is 0x1B and 4 * 16 + 15 is
  // 0x4F. The configured colours apply only after ~N or ~H, and those codes take up no column on
  // the screen.
  dir.Write("course.cnf",
            ConfigBytes(
                {.normal_fore = 11, .normal_back = 1, .highlight_fore = 15, .highlight_back = 4}));
  dir.Write("START.chp", TextChapter({"Plain", "~Nnormal", "~Hhigh", "#X"}));
  const auto r = RunHeadless(dir, "course", "");
  ExpectPlainEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 5), "Plain");
  EXPECT_EQ(r.dump.Attr(1, 1), 0x07);
  EXPECT_EQ(r.dump.Bytes(1, 2, 6), "normal");
  EXPECT_EQ(r.dump.Attr(1, 2), 0x1B);  // light cyan on blue
  EXPECT_EQ(r.dump.Bytes(1, 3, 4), "high");
  EXPECT_EQ(r.dump.Attr(1, 3), 0x4F);  // white on red
}

TEST(Startup, TheDumpOfAnOrderlyEndShowsTheScreenBeforeShutdownClearedIt) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Last words", "#X"}));
  const auto r = RunHeadless(dir, "course", "");
  ExpectPlainEnd(r);
  EXPECT_EQ(r.dump.Bytes(1, 1, 10), "Last words");
  EXPECT_EQ(r.dump.cursor_x, 1);
  // The line break after the text has moved the cursor to the start of row 2.
  EXPECT_EQ(r.dump.cursor_y, 2);
  EXPECT_TRUE(r.dump.cursor_visible) << "shutdown turns the cursor on first";
  EXPECT_EQ(r.dump.time_ms, 0);
}

TEST(Startup, AChangedProgramFileShowsTheWarningAndEnds) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"never shown", "#X"}));
  // Copy the program beside the course and damage one byte just before its seal: among the
  // section headers, which the loader does not read, so the damaged copy still starts (a byte
  // in its middle can break the program before it can check itself).
  std::string bytes;
  {
    std::ifstream in(DOCPLAY_PATH, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Guards the subtraction below, which would wrap round to a huge index if the program file could
  // not be read.
  ASSERT_GT(bytes.size(), 1000u);
  const std::size_t damaged = bytes.size() - 5;
  // Exclusive-or with a non-zero value always changes the byte, whatever it was.
  bytes[damaged] = static_cast<char>(bytes[damaged] ^ 0x40);
  dir.Write("docplay", bytes);
  const std::string copy = dir.path() + "/docplay";
  // The copy was written as a plain data file and needs execute permission before it can be
  // started.
  ASSERT_EQ(chmod(copy.c_str(), 0755), 0);

  RunOptions options;
  options.program = copy;
  ExpectMessageBox(
      RunHeadless(dir, "course", "", options),
      "WARNING - The program file has been changed or damaged. Please install it again.");
  const auto after = RunHeadless(dir, "course", "Enter", options);
  ExpectPlainEnd(after);
  EXPECT_FALSE(Shows(after.dump, 1, "never shown"));
  // Standard error says which program file failed, so a packager can see why it will not start.
  const std::string program = std::filesystem::canonical(copy).string();
  EXPECT_NE(after.output.find("docplay: " + program + " does not match the check value"),
            std::string::npos)
      << after.output;
  EXPECT_NE(after.output.find("docenta_seal " + program), std::string::npos) << after.output;
}

// The counterpart of the damaged copy: it shows that running from another folder does not bring up
// the warning by itself. copy_file carries the permissions over, so no chmod is needed.
TEST(Startup, AnIntactCopyOfTheProgramRuns) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Runs", "#X"}));
  std::filesystem::copy_file(DOCPLAY_PATH, dir.path() + "/docplay");
  RunOptions options;
  options.program = dir.path() + "/docplay";
  const auto r = RunHeadless(dir, "course", "", options);
  ExpectPlainEnd(r);
  EXPECT_TRUE(Shows(r.dump, 1, "Runs"));
}

// The chapter layer finds a chapter by its name part in the current directory; the start-up
// check that the first chapter exists looks for the same name part.
class StartChapterWithFolder : public ::testing::TestWithParam<const char*> {};

TEST_P(StartChapterWithFolder, RunsTheChapterOfThatNamePartHere) {
  const std::string named = GetParam();
  // For "x/ST.q" the stem is "ST", so the chapter is written as ST.chp and the folder x is never
  // created.
  const std::string name_part = std::filesystem::path(named).stem().string();
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({.start_chapter = named}));
  dir.Write(name_part + ".chp", TextChapter({"Started here", "#X"}));
  const auto r = RunHeadless(dir, "course", "");
  ExpectPlainEnd(r);
  EXPECT_TRUE(Shows(r.dump, 1, "Started here"));
}

INSTANTIATE_TEST_SUITE_P(Names, StartChapterWithFolder,
                         ::testing::Values("x/START", "x/ST.q", "a/GO.bin", "HERE.chp"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "x/ST.q"
                           // becomes "x_ST_q". The cast matters because isalnum is undefined for
                           // negative char values.
                           std::string name;
                           for (char c : std::string(info.param)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// After the terminal is restored the author reads on standard error why the course stopped,
// with the file concerned; the exit status stays that of the run.
TEST(StartupReports, AMissingFirstChapterIsReportedOnStandardError) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  const auto r = RunHeadless(dir, "course", "Enter");
  ExpectPlainEnd(r);
  // The match ends at the bracket because the folder that follows differs from one course
  // directory to another.
  EXPECT_NE(r.output.find("docplay: ERROR - Unable to find the file START. (looked for in "),
            std::string::npos)
      << r.output;
}

TEST(StartupReports, AConfigurationInAnotherFolderSaysWhereFilesAreRead) {
  CourseDir dir;
  std::filesystem::create_directory(dir.path() + "/sub");
  // The file exists at the path given but not in the current directory, the one case in which the
  // advice to change folder helps.
  dir.Write("sub/course.cnf", ConfigBytes({}));
  const auto r = RunHeadless(dir, "sub/course", "Enter");
  ExpectPlainEnd(r);
  EXPECT_NE(r.output.find("docplay: ERROR - Unable to find the file course.cnf."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("course files are read from the current directory, and "
                          "sub/course.cnf is not in it: run docplay in sub"),
            std::string::npos)
      << r.output;
  // A configuration that is nowhere gets no such advice.
  const auto nowhere = RunHeadless(dir, "elsewhere/course", "Enter");
  EXPECT_EQ(nowhere.output.find("current directory"), std::string::npos) << nowhere.output;
}

TEST(StartupReports, AFileOfTheWrongKindIsNamed) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  // The file has a chapter's name but begins with a different kind tag, so it is found, opened and
  // then refused.
  dir.Write("START.chp", std::string("\x03MNU") + "rest");
  const auto r = RunHeadless(dir, "course", "Enter");
  ExpectPlainEnd(r);
  EXPECT_NE(r.output.find("docplay: START.chp: ERROR - The file is not in the correct format."),
            std::string::npos)
      << r.output;
}

TEST(StartupReports, ARuntimeErrorNamesItsFile) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  // A single byte ends the read of the tag early, which is a runtime error and not the wrong-kind
  // message. The .bin name shows that the report gives the file actually opened.
  dir.Write("START.bin", "\x03");  // shorter than its kind tag
  const auto r = RunHeadless(dir, "course", "");
  EXPECT_EQ(r.status, 100) << r.output;
  EXPECT_EQ(r.dump.Bytes(1, 1, 17), "Runtime error 100");
  EXPECT_NE(r.output.find("docplay: Runtime error 100 in START.bin"), std::string::npos)
      << r.output;
}

// A dump that cannot be finished is the program's own failure: status 1, not 2 (option
// misuse and the runtime's error 2).
TEST(StartupReports, ADumpThatCannotBeWrittenEndsWithStatusOne) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"text", "#X"}));
  // The command is run directly because the dump has to go to /dev/full, where every write fails
  // for lack of space. Standard error is joined to out.txt so the message can be read back.
  const std::string command = "cd " + dir.path() + " && " + DOCPLAY_PATH +
                              " --headless --dump /dev/full course > out.txt 2>&1";
  const int status = std::system(command.c_str());
  // The exit status has a meaning only if the process ended normally and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(
      dir.Read("out.txt").find("docplay: internal error: cannot write the dump file /dev/full"),
      std::string::npos)
      << dir.Read("out.txt");
}

}  // namespace
}  // namespace docenta::testing
