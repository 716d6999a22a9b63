/*
 * Each test builds a course folder, runs the real program on it and compares the dumped screen
 * with the bytes that went into the file. The first half covers #GT, which looks up a named screen
 * in SCREENS.SCR, stored either plainly or compressed. The second half covers #GA, which paints an
 * ANSI file from the cursor. Between them they separate three kinds of failure: a missing name or
 * ANSI file lets the chapter go on, a malformed or missing screen file shows a message and ends
 * it, and a file cut short is a runtime error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/screen_file.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/screen_builder.h"

namespace docenta::testing {
namespace {

using formats::NamedScreen;
using formats::ScreenImage;

// Makes a new folder for every run, so no screen file is left over from an earlier case. With no
// keys given, the chapter has to reach its end unaided.
RunResult RunWithScreenFile(const std::vector<std::string>& lines, const std::string& screens,
                            const std::string& keys = "", const RunOptions& options = {}) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
  dir.Write("SCREENS.SCR", screens);
  return RunHeadless(dir, "COURSE", keys, options);
}

// Every cell of the dump against the image, reporting the first difference.
::testing::AssertionResult ShowsImage(const Dump& dump, const ScreenImage& image) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      // Cells are counted from zero along the rows, with two bytes each, character first and
      // attribute second. Column 2 of row 1 is cell 1 at bytes 2 and 3; column 80 of row 25 is
      // cell 1999 at bytes 3998 and 3999.
      const std::size_t cell = static_cast<std::size_t>((y - 1) * 80 + (x - 1));
      if (dump.Char(x, y) != image[2 * cell] || dump.Attr(x, y) != image[2 * cell + 1])
        return ::testing::AssertionFailure()
               << "cell (" << x << ", " << y << ") is " << int(dump.Char(x, y)) << "/"
               << int(dump.Attr(x, y)) << ", image has " << int(image[2 * cell]) << "/"
               << int(image[2 * cell + 1]);
    }
  return ::testing::AssertionSuccess();
}

// The order counts: the screen at index k is expected at byte 4000 * (k + 1) of the plain file.
const std::vector<NamedScreen> kThree = {
    {"FIRST", PatternScreen(1)}, {"SECOND", PatternScreen(2)}, {"THIRD", PatternScreen(3)}};

TEST(StoredScreenCourse, PlainFileOfThreeHasItsScreensAtFourThousandEightAndTwelve) {
  const std::string file = PlainScreenFile(kThree);
  // The directory fills the first 4000 bytes and three screens of 4000 follow. Checking the size
  // first keeps the substr calls below within the file.
  ASSERT_EQ(file.size(), 16000u);
  for (std::size_t k = 0; k < kThree.size(); ++k) {
    // The screen read is the record at 4000 k, whatever the writer put there.
    ASSERT_EQ(file.substr(4000 * (k + 1), 4000),
              std::string(kThree[k].image.begin(), kThree[k].image.end()));
    // The cursor is set away from the corner first, so that a #GT which moved it would be noticed.
    const RunResult run = RunWithScreenFile({"#C10,R5", "#GT" + kThree[k].name}, file);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShowsImage(run.dump, kThree[k].image)) << kThree[k].name;
    EXPECT_EQ(run.dump.cursor_x, 10);  // the cursor does not move
    EXPECT_EQ(run.dump.cursor_y, 5);
  }
}

TEST(StoredScreenCourse, BothFormsShowTheSameCells) {
  // Both forms are held to the same image, so a fault in unpacking cannot pass by being the same
  // in both.
  for (const std::string& file : {PlainScreenFile(kThree), CompressedScreenFile(kThree)}) {
    const RunResult run = RunWithScreenFile({"#GTSECOND"}, file);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShowsImage(run.dump, kThree[1].image));
  }
}

TEST(StoredScreenCourse, CompressedRunsOfNothingAndALiteral255) {
  // Attributes: a run of none, then 2000 in runs. Characters: a literal 255 written as a run
  // of one, a plain byte, a run of none, then runs to the end.
  std::vector<std::uint8_t> attributes = {255, 0, 0x4F};
  // Eight runs of 250 make the 2000 attributes a screen needs; the empty run before them adds
  // nothing.
  for (int i = 0; i < 8; ++i) attributes.insert(attributes.end(), {255, 250, 0x1E});
  // Unpacks to a 255, an x and three A's, five cells in all. Q belongs to the run of none and must
  // not appear.
  std::vector<std::uint8_t> characters = {255, 1, 255, 'x', 255, 0, 'Q', 255, 3, 'A'};
  for (int i = 0; i < 7; ++i) characters.insert(characters.end(), {255, 250, '-'});
  // Five cells and seven runs of 250 make 1755, so 245 more complete the 2000. The equals signs
  // begin in column 76 of row 22, which is why row 21 still ends in a dash.
  characters.insert(characters.end(), {255, 245, '='});
  const RunResult run =
      RunWithScreenFile({"#GTRUNS"}, RawCompressedScreenFile({{"RUNS", attributes, characters}}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(1, 1), 255);
  EXPECT_EQ(run.dump.Bytes(2, 1, 5), "xAAA-");
  EXPECT_EQ(run.dump.Attr(1, 1), 0x1E);  // the run of none gave no 0x4F
  EXPECT_EQ(run.dump.Char(80, 25), '=');
  EXPECT_EQ(run.dump.Char(80, 21), '-');
  EXPECT_EQ(run.dump.Attr(80, 25), 0x1E);
}

// A chapter of one line and the form in which the screen file is written.
struct LookupCase {
  std::string name;
  std::string line;
  bool compressed;
};

class StoredScreenLookup : public ::testing::TestWithParam<LookupCase> {};

// Names are upper-cased before the search, the comma after the sub-letter is optional, and
// of two equal names the later one counts.
TEST_P(StoredScreenLookup, FindsTheLaterOfTwoEqualNames) {
  // The digit filling each screen tells which record was shown: a 1 would mean that the search
  // stopped at the first TITLE. As the screens are uniform, one cell in the middle is enough to
  // tell.
  const std::vector<NamedScreen> screens = {{"TITLE", UniformScreen('1', 0x17)},
                                            {"OTHER", UniformScreen('2', 0x17)},
                                            {"TITLE", UniformScreen('3', 0x17)}};
  const auto& c = GetParam();
  const std::string file = c.compressed ? CompressedScreenFile(screens) : PlainScreenFile(screens);
  const RunResult run = RunWithScreenFile({c.line}, file);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(40, 12), '3');
  EXPECT_EQ(run.dump.Attr(40, 12), 0x17);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoredScreenLookup,
    ::testing::Values(LookupCase{"PlainUpperCase", "#GTTITLE", false},
                      LookupCase{"PlainLowerCaseWithComma", "#GT,title", false},
                      LookupCase{"CompressedUpperCase", "#GTTITLE", true},
                      LookupCase{"CompressedMixedCaseWithComma", "#GT,TiTlE", true}),
    [](const auto& info) { return info.param.name; });

TEST(StoredScreenCourse, NameNotOnFileWaitsTwentySecondsAndTheChapterGoesOn) {
  const RunResult run =
      RunWithScreenFile({"~Y~bcoloured", "#C5,R3", "#GTMISSING", "next"}, PlainScreenFile(kThree));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(5, 3, 27), "That screen is not on file!");
  EXPECT_EQ(run.dump.Attr(5, 3), run.dump.Attr(1, 1));  // the text colours of the line before
  // Rules out the default colours, with which the comparison above would hold even if the message
  // ignored the chapter's colours.
  EXPECT_NE(run.dump.Attr(5, 3), 0x07);
  // A line break, then the chapter's next line from there.
  EXPECT_EQ(run.dump.Bytes(1, 4, 4), "next");
  // No key is sent, so the wait runs its full length.
  EXPECT_EQ(run.dump.time_ms, 20000);
}

TEST(StoredScreenCourse, AKeyEndsTheNotOnFileWait) {
  // The key comes after three seconds of the twenty-second wait. The upper limit allows 200 ms for
  // the key to be noticed.
  const RunResult run =
      RunWithScreenFile({"#GTNOPE", "next"}, CompressedScreenFile(kThree), "wait:3000 x");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 27), "That screen is not on file!");
  EXPECT_EQ(run.dump.Bytes(1, 2, 4), "next");
  EXPECT_GE(run.dump.time_ms, 3000);
  EXPECT_LT(run.dump.time_ms, 3200);
}

TEST(StoredScreenCourse, FileThatEndsEarlyIsARuntimeError) {
  const std::string plain = PlainScreenFile(kThree);
  const std::string compressed = CompressedScreenFile(kThree);
  // The cuts fall in different parts of the file. At 12100 bytes, THIRD's record begins at 12000
  // and has only 100 of its 4000 bytes. The plain directory stands at the front of the file, while
  // the compressed one is hit by cutting off the end.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain screen record cut", plain.substr(0, 12000 + 100)},
      {"plain directory cut", plain.substr(0, 5 + 21 + 10)},
      {"compressed directory cut", compressed.substr(0, compressed.size() - 5)},
      {"compressed header cut", compressed.substr(0, 6)},
  };
  for (const auto& [what, file] : cases) {
    const RunResult run = RunWithScreenFile({"#GTTHIRD", "after"}, file);
    EXPECT_EQ(run.status, 100) << what << run.output;
    // The report is written at the cursor, where the command started.
    EXPECT_EQ(run.dump.Bytes(1, 1, 17), "Runtime error 100") << what;
  }
}

TEST(StoredScreenCourse, FilesOutsideTheFormatGetTheFormatMessageAndEndTheChapter) {
  std::vector<std::uint8_t> short_attributes = {255, 250, 7};  // 250 attributes, not 2000
  std::vector<std::uint8_t> characters;
  for (int i = 0; i < 8; ++i) characters.insert(characters.end(), {255, 250, 'c'});
  std::vector<std::uint8_t> full_attributes;
  for (int i = 0; i < 8; ++i) full_attributes.insert(full_attributes.end(), {255, 250, 7});
  std::vector<std::uint8_t> cut_run = full_attributes;
  // The attributes before it already make 2000, so the fault lies only in the run that follows,
  // which has a count but no value.
  cut_run.insert(cut_run.end(), {255, 3});  // a run cut by the end of the stream
  // Here the bytes are present but their contents break the format. The last two numbers in the
  // raw cases set the lengths: 4001 is one more than 2000 attributes and 2000 characters can take,
  // and 100 attribute bytes cannot lie within 50 bytes of data.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wrong header", std::string("\x03SCX") + std::string(4000, '\0')},
      {"plain count 101", ScreenFileWithCount(formats::ScreenFileForm::Plain, 101)},
      {"compressed count 251", ScreenFileWithCount(formats::ScreenFileForm::Compressed, 251)},
      {"short attribute stream",
       RawCompressedScreenFile({{"THIRD", short_attributes, characters}})},
      {"run past the attribute stream", RawCompressedScreenFile({{"THIRD", cut_run, characters}})},
      {"data length above 4000",
       RawCompressedScreenFile({{"THIRD", full_attributes, characters, -1, 4001}})},
      {"attribute length beyond the data",
       RawCompressedScreenFile({{"THIRD", full_attributes, characters, 100, 50}})},
  };
  for (const auto& [what, file] : cases) {
    // The zeros at the end keep a read from meeting the end of the file, which would give runtime
    // error 100 and hide the format check under test.
    const RunResult run =
        RunWithScreenFile({"#GTTHIRD", "after"}, file + std::string(5000, '\0'), "stop");
    EXPECT_EQ(run.dump.stopped, "stop") << what;
    EXPECT_NE(run.dump.Row(19).find("ERROR - The file is not in the correct format."),
              std::string::npos)
        << what;
    // The second run answers the message with a key, to see what happens after it: a normal end,
    // without "after" being written.
    const RunResult on =
        RunWithScreenFile({"#GTTHIRD", "after"}, file + std::string(5000, '\0'), "x");
    ASSERT_EQ(on.status, 0) << what << on.output;
    EXPECT_EQ(on.dump.Bytes(1, 1, 5), "     ") << what;  // the chapter ended at the command
  }
}

TEST(StoredScreenCourse, MissingScreenFileEndsTheProgramWithItsName) {
  // This chapter is run without a screen file. Unlike a name that is not on file, that does not
  // let the chapter go on.
  const RunResult run = RunTextChapter({"#GTTITLE", "after"}, "stop");
  EXPECT_NE(run.dump.Row(19).find("ERROR - Unable to find the file SCREENS.SCR."),
            std::string::npos);
  const RunResult on = RunTextChapter({"#GTTITLE", "after"}, "x");
  EXPECT_EQ(on.status, 0) << on.output;
  EXPECT_EQ(on.dump.Bytes(1, 1, 5), "     ");
}

TEST(StoredScreenCourse, ShownOnTheVisibleScreenWhileAHiddenPageIsActiveAndInMonochrome) {
  const std::string file = CompressedScreenFile(kThree);
  // The text after #GT goes to the hidden page, so the image must still be complete in the dump. A
  // #GT that drew on the active page would leave the visible screen without it.
  const RunResult hidden = RunWithScreenFile({"#SK,V,2", "#GTFIRST", "hidden text"}, file);
  ASSERT_EQ(hidden.status, 0) << hidden.output;
  EXPECT_TRUE(ShowsImage(hidden.dump, kThree[0].image));
  RunOptions mono;
  mono.extra_args = {"--mono"};
  // Monochrome must not alter the stored attributes: the dump is compared with the same image as
  // in colour.
  const RunResult run = RunWithScreenFile({"#GTSECOND"}, PlainScreenFile(kThree), "", mono);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(ShowsImage(run.dump, kThree[1].image));
}

// ---- ANSI screens ----

RunResult RunWithFile(const std::vector<std::string>& lines, const std::string& name,
                      const std::string& bytes) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
  dir.Write(name, bytes);
  return RunHeadless(dir, "COURSE", "");
}

TEST(AnsiScreenCourse, PaintsColoursAndCursorMovesFromTheCursorAndLeavesItThere) {
  // Positions are given row first, so 5;10 is column 10 of row 5. The three frame characters leave
  // the cursor in column 13, which is saved; R is written on row 20 and the cursor comes back. Two
  // right and one up give column 15 of row 4 for the exclamation mark, and the next text starts in
  // column 16.
  const std::string art =
      "\x1b[2J\x1b[1;33;44mHi\x1b[0m\r\n\x1b[5;10H\x1b[31m\xC9\xCD\xBB"
      "\x1b[s\x1b[20;1H\x1b[7mR\x1b[u\x1b[2C\x1b[1A!";
  // The command gives the name in lower case and the file is in upper case, so the match must
  // ignore case.
  const RunResult run = RunWithFile({"#C30,R12", "#GA,art.ans", "after"}, "ART.ANS", art);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 2), "Hi");
  EXPECT_EQ(run.dump.Attr(1, 1), 0x1E);
  EXPECT_EQ(run.dump.Bytes(10, 5, 3), "\xC9\xCD\xBB");  // code page 437, byte for byte
  EXPECT_EQ(run.dump.Attr(10, 5), 0x04);
  EXPECT_EQ(run.dump.Char(1, 20), 'R');
  EXPECT_EQ(run.dump.Attr(1, 20), 0x40);  // red reversed
  EXPECT_EQ(run.dump.Char(15, 4), '!');
  // The next line starts where the file left the cursor, in the chapter's own colours.
  EXPECT_EQ(run.dump.Bytes(16, 4, 5), "after");
  EXPECT_EQ(run.dump.Attr(16, 4), 0x07);
}

TEST(AnsiScreenCourse, StopsAtTheFirstCtrlZSoTheSauceRecordIsNotShown) {
  // The bytes after Ctrl-Z include a cursor move to row 10, so reading on would show both the
  // record's text and "gone".
  const std::string art =
      "\x1b[1;1Hpicture\x1a"
      "SAUCE00 title and author \x1b[10;10Hgone";
  const RunResult run = RunWithFile({"#GAART.ANS"}, "art.ans", art);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 8), "picture ");
  EXPECT_EQ(run.dump.Row(10).find("gone"), std::string::npos);
  EXPECT_EQ(run.dump.Bytes(1, 1, 80).find("SAUCE"), std::string::npos);
}

TEST(AnsiScreenCourse, LongFilesWrapAtColumnEightyAndScrollAtTheBottom) {
  std::string art = "top\r\n";
  // The first line and thirty full rows put "end" on what would be row 32, so the screen scrolls
  // seven times and "top" is lost. The last full row has index 29, and 29 % 26 is 3, the letter d.
  for (int row = 0; row < 30; ++row) art += std::string(80, static_cast<char>('a' + row % 26));
  art += "end";
  const RunResult run = RunWithFile({"#GAlong.ans"}, "LONG.ANS", art);
  ASSERT_EQ(run.status, 0) << run.output;
  // 80 characters fill a row and the cursor wraps; the last full row is on row 24.
  EXPECT_EQ(run.dump.Bytes(1, 24, 80), std::string(80, 'd'));
  EXPECT_EQ(run.dump.Bytes(1, 25, 3), "end");
  EXPECT_EQ(run.dump.Row(1).find("top"), std::string::npos);
}

TEST(AnsiScreenCourse, MissingFileWritesWhatTypeWouldAndTheChapterGoesOn) {
  const RunResult run = RunTextChapter({"#C4,R6", "#GA NOSUCH.ANS", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The space after #GA is not part of the name. The message is 27 characters long, and the four
  // blanks after it show that nothing else was written there.
  EXPECT_EQ(run.dump.Bytes(4, 6, 31), "File not found - NOSUCH.ANS    ");
  EXPECT_EQ(run.dump.Bytes(1, 7, 5), "after");
}

TEST(AnsiScreenCourse, NamesOutsideTheCourseFolderAreNotFollowed) {
  // The chapter's first line is this very command, so finding it on the screen as text proves
  // which file was opened.
  const RunResult run = RunTextChapter({"#GA../START.chp", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The folder part is dropped: START.chp of the course itself is what is shown.
  EXPECT_EQ(run.dump.Bytes(1, 1, 15), "#GA../START.chp");
}

}  // namespace
}  // namespace docenta::testing
