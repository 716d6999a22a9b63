// Black-box checks of text lines, the control commands and the box, line and clearing
// commands: whole courses run headless, the dump and trace compared cell by cell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Plays short courses written as lists of chapter lines, with scripted keys, and checks the screen
// dump, the elapsed time and the traced events they leave behind. A test usually checks the exit
// status first and quits if it is wrong, because the cell checks after it mean little for a failed
// run. Columns and rows count from 1, and text normally starts in 0x07. An attribute holds the
// foreground in its low four bits, the background in the next three and blinking in the top bit,
// so 14 on 1 is 0x1E. The parameterised suites run one body over a table of cases.
int T(const nlohmann::json& e) { return e.at("t").get<int>(); }

struct Cell {
  // One-based position; the zero default can't be a real cell, so x == 0 works as the "not found"
  // mark.
  int x = 0, y = 0;
};

// Where text first appears on the screen; x is 0 when it does not.
Cell Find(const Dump& d, const std::string& text) {
  // Rows are searched from the top and a row from the left, so the topmost match wins. Text split
  // over two rows is not found.
  for (int y = 1; y <= 25; ++y) {
    const std::size_t at = d.RowBytes(y).find(text);
    // find counts from 0 and columns from 1: a match at offset 9 is column 10.
    if (at != std::string::npos) return {static_cast<int>(at) + 1, y};
  }
  // Callers must check that x is above 0 before they use the position to read a cell.
  return {};
}

// Every cell of the rectangle holds ch in attr.
void ExpectArea(const Dump& d, int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t attr) {
  // Both corners belong to the rectangle. If an end lies before its start the loops run zero times
  // and nothing is checked, so pass the corners in rising order. The checks don't stop at a
  // failure, so one run reports all the wrong cells.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      EXPECT_EQ(d.Char(x, y), ch) << "char at " << x << "," << y;
      EXPECT_EQ(d.Attr(x, y), attr) << "attr at " << x << "," << y;
    }
}

// Runs a chapter under a configuration with other normal and highlight colours.
RunResult RunWithColours(const std::vector<std::string>& lines, std::uint8_t nf, std::uint8_t nb,
                         std::uint8_t hf, std::uint8_t hb, const std::string& keys = "") {
  // Both files must be in the directory before the run starts. The configuration's base name is
  // also the course name given to RunHeadless, so the two have to change together.
  CourseDir dir;
  ConfigSpec config;
  config.normal_fore = nf;
  config.normal_back = nb;
  config.highlight_fore = hf;
  config.highlight_back = hb;
  dir.Write("COURSE.cnf", ConfigBytes(config));
  dir.Write("START.chp", TextChapter(lines));
  return RunHeadless(dir, "COURSE", keys);
}

// ---------------------------------------------------------------------------------------
// Line kinds and dispatch

TEST(AcceptLineKinds, UnknownFamiliesDoNothingAndABlankFirstMakesText) {
  // The lines up to "# X" are commands of unknown families or sub-letters, and they leave the
  // cursor at the top left. In "# X" the blank is the letter after the hash, while in " #X" the
  // blank comes first and makes the line text.
  const RunResult run =
      RunTextChapter({"#x", "#", "#Z", "#F1", "#7", "#BX,1,1,9,9,1,0,0,1", "# X", " #X", "b"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
  // The unknown box sub-letter takes no lines, so " #X" is the first thing shown.
  EXPECT_EQ(run.dump.Bytes(1, 1, 4), " #X ");
  // "b" on row 2 shows that the first text line took exactly one row and that nothing before it
  // moved the cursor.
  EXPECT_EQ(run.dump.Bytes(1, 2, 2), "b ");
}

TEST(AcceptLineKinds, PageMarkersShowNothingAndLeaveTheCursor) {
  // A marker is known by its first character alone, with or without text behind it. The escape in
  // "\x88x" stops before the x, which is no hex digit, so the line is byte 0x88 and then "x".
  const RunResult run = RunTextChapter({"#C10,R5", "%", "%more", "\x88x", "ab"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 3), "ab ");
  EXPECT_EQ(run.dump.Bytes(1, 1, 80), std::string(80, ' '));
}

TEST(AcceptLineKinds, LiteralLineIsYellowFromTheCursorAndGoesToColumnOne) {
  // The brace is dropped and the other eight characters are written as they are, codes and bars
  // included, so they fill columns 10 to 17. The line after starts in column 1, although a text
  // line would have kept column 10.
  const RunResult run = RunTextChapter({"~Rr", "#C10,R5", "{~Ihi |w|", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 9), "~Ihi |w| ");
  for (int x = 10; x < 18; ++x) EXPECT_EQ(run.dump.Attr(x, 5), 0x0E) << x;
  // The literal did not change the text colours: red from the first line goes on.
  EXPECT_EQ(run.dump.Bytes(1, 6, 5), "after");
  EXPECT_EQ(run.dump.Attr(1, 6), 0x04);
}

TEST(AcceptLineKinds, LiteralLineWritesAtMostEightyCharacters) {
  // 85 letters are five more than a row holds. The surplus is dropped and not wrapped, which is
  // why row 2 holds only "next".
  std::string text;
  for (int i = 0; i < 85; ++i) text.push_back(static_cast<char>('a' + i % 26));
  const RunResult run = RunTextChapter({"{" + text, "next"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.RowBytes(1), text.substr(0, 80));
  EXPECT_EQ(run.dump.Bytes(1, 2, 5), "next ");
}

TEST(AcceptLineKinds, EmptyLineGoesOneRowDownAtTheCursorColumn) {
  // The arrow leaves the cursor one column right of it, not at a line start.
  const RunResult run = RunTextChapter({"#C10,R5", "ab", "", "cd", "#HP,A,R,30,12", "", "ef"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 2), "ab");
  EXPECT_EQ(run.dump.Bytes(10, 6, 2), "  ");
  EXPECT_EQ(run.dump.Bytes(10, 7, 2), "cd");
  EXPECT_EQ(run.dump.Char(30, 12), 26);
  EXPECT_EQ(run.dump.Bytes(31, 13, 2), "ef");
}

// ---------------------------------------------------------------------------------------
// Text lines

struct ColourCase {
  // The cases must leave "x" as the only visible character, because the test looks for it in
  // column 1 with a blank behind it.
  std::string line;  // shows one character "x" in column 1
  std::uint8_t attr;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " gives attribute " << int{c.attr};
}

class AcceptInlineColour : public ::testing::TestWithParam<ColourCase> {};

// The blank expected after "x" shows that the codes, even unknown ones, take up no cell of their
// own.
TEST_P(AcceptInlineColour, GivesTheAttribute) {
  const RunResult run = RunTextChapter({GetParam().line});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 2), "x ") << GetParam().line;
  EXPECT_EQ(run.dump.Attr(1, 1), GetParam().attr) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AcceptInlineColour,
    ::testing::Values(ColourCase{"x ", 0x07}, ColourCase{"~Bx", 0x01}, ColourCase{"~Gx", 0x02},
                      ColourCase{"~Cx", 0x03}, ColourCase{"~Rx", 0x04}, ColourCase{"~Mx", 0x05},
                      ColourCase{"~Yx", 0x06}, ColourCase{"~Wx", 0x07}, ColourCase{"~Zx", 0x00},
                      ColourCase{"~Y~Ix", 0x0E}, ColourCase{"~W~Ix", 0x0F},
                      ColourCase{"~Z~Ix", 0x08}, ColourCase{"~B~Ix", 0x09}, ColourCase{"~bx", 0x17},
                      ColourCase{"~gx", 0x27}, ColourCase{"~cx", 0x37}, ColourCase{"~rx", 0x47},
                      ColourCase{"~mx", 0x57}, ColourCase{"~yx", 0x67}, ColourCase{"~wx", 0x77},
                      ColourCase{"~r~zx", 0x07}, ColourCase{"~I~Fx", 0x8F},
                      ColourCase{"~Z~Fx", 0x80}, ColourCase{"~F~Ix", 0x8F},
                      ColourCase{"~r~Fx", 0xC7}, ColourCase{"~R~Nx", 0x0E},
                      ColourCase{"~R~Hx", 0x0F}, ColourCase{"~R~Qx", 0x04},
                      ColourCase{"~R~Kx~k", 0x04}, ColourCase{"~R~Sx~s", 0x04}),
    NameBy(&ColourCase::line));

TEST(AcceptTextLine, NormalAndHighlightComeFromTheConfiguration) {
  // The run starts in 0x07 and not in the normal colours, so "a" is 0x07. ~N gives 11 on 1, 0x1B,
  // and ~H gives 15 on 4, 0x4F. ~R then changes only the foreground, 0x44. The small ~n has no
  // effect, so "e" is 0x44 as well.
  const RunResult run = RunWithColours({"a~Nb~Hc~Rd~ne", "{lit"}, 11, 1, 15, 4);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "abcde");
  const std::vector<std::uint8_t> attrs = {0x07, 0x1B, 0x4F, 0x44, 0x44};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run.dump.Attr(i + 1, 1), attrs[i]) << i;
  EXPECT_EQ(run.dump.Attr(1, 2), 0x0E);  // a literal is yellow on black whatever the course
}

TEST(AcceptTextLine, CodesChangeTheColoursOfTheFollowingCharactersOnly) {
  // The codes build on each other: 0x07, then red 0x04, then 8 more for 0x0C, then background 1
  // for 0x1C. The last state carries over to "e" on the next row.
  const RunResult run = RunTextChapter({"a~Rb~Ic~bd", "e"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "abcd ");
  const std::vector<std::uint8_t> attrs = {0x07, 0x04, 0x0C, 0x1C};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(run.dump.Attr(i + 1, 1), attrs[i]) << i;
  EXPECT_EQ(run.dump.Attr(1, 2), 0x1C);
  EXPECT_EQ(run.dump.Attr(2, 2), 0x07);  // only written cells take colours
}

TEST(AcceptTextLine, HotWordsAreBlackOnGreyAndKeepTheTextColours) {
  // Bars switch the hot word on and off and are not written, so "~R|ab|c" shows three characters.
  // Black on grey is 0x70. The colours set before the word return after it, as the red "c" shows.
  const RunResult run = RunTextChapter({"~R|ab|c", "x|end", "~W|a~~b|", "next"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 4), "abc ");
  EXPECT_EQ(run.dump.Attr(1, 1), 0x70);
  EXPECT_EQ(run.dump.Attr(2, 1), 0x70);
  EXPECT_EQ(run.dump.Attr(3, 1), 0x04);
  // The end of the line ends a hot word.
  EXPECT_EQ(run.dump.Bytes(1, 2, 5), "xend ");
  EXPECT_EQ(run.dump.Attr(1, 2), 0x04);
  for (int x = 2; x <= 4; ++x) EXPECT_EQ(run.dump.Attr(x, 2), 0x70) << x;
  // A tilde inside a hot word is an ordinary character.
  EXPECT_EQ(run.dump.Bytes(1, 3, 5), "a~~b ");
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(run.dump.Attr(x, 3), 0x70) << x;
  EXPECT_EQ(run.dump.Attr(1, 4), 0x07);
}

TEST(AcceptTextLine, ClickAndSlowModesLastAcrossLines) {
  // Clicks for "a" and the written tilde; slow only for "b"; nothing for the hot word or "c".
  const RunResult run = RunTextChapter({"~K~Sa~~", "~kb|hw|", "~s|h|c", "~K|hw|~k"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 2), "a~");
  EXPECT_EQ(run.dump.Bytes(1, 2, 3), "bhw");
  EXPECT_EQ(run.dump.Bytes(1, 3, 2), "hc");
  EXPECT_EQ(run.dump.time_ms, 31 + 31 + 100);
  const auto tones = TraceEvents(run, "tone");
  const auto offs = TraceEvents(run, "off");
  // The counts are asserted before the elements are read, since indexing a vector past its end is
  // undefined behaviour.
  ASSERT_EQ(tones.size(), 2u);
  ASSERT_EQ(offs.size(), 2u);
  EXPECT_EQ(tones[0].at("hz"), 100);
  EXPECT_EQ(tones[1].at("hz"), 100);
  // A click sounds for 1 ms and is followed by 30 ms of silence: on at 0, off at 1, and the next
  // one on at 31.
  EXPECT_EQ(T(tones[0]), 0);
  EXPECT_EQ(T(offs[0]), 1);
  EXPECT_EQ(T(tones[1]), 31);
  EXPECT_EQ(T(offs[1]), 32);
}

TEST(AcceptTextLine, LearnerTextIsWrittenInPlaceWithoutClicks) {
  // Slot 0 is filled on row 1 and then shown twice. The second use stands between ~K~S and ~k~s,
  // so a click or a slow delay for learner text would show up as a tone or as elapsed time, and
  // the test expects neither. Slot 5 was never filled.
  const RunResult run =
      RunTextChapter({"#Y0", "~Rhi ~U0!", "~K~S~U0~k~s", "a~U5b"}, "\"Bob\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 4), "Bob ");  // the echo of the typing
  EXPECT_EQ(run.dump.Bytes(1, 2, 8), "hi Bob! ");
  for (int x = 1; x <= 7; ++x) EXPECT_EQ(run.dump.Attr(x, 2), 0x04) << x;
  EXPECT_EQ(run.dump.Bytes(1, 3, 4), "Bob ");
  EXPECT_TRUE(TraceEvents(run, "tone").empty());
  EXPECT_EQ(run.dump.time_ms, 0);
  EXPECT_EQ(run.dump.Bytes(1, 4, 3), "ab ");  // an empty slot writes nothing
}

TEST(AcceptTextLine, BadLearnerSlotShowsTheNumberMessageAndTheLineGoesOn) {
  const std::string message = "Problem with the number in this Command.";
  {
    // Without keys the run ends while the message waits for one, so the dump catches it on the
    // screen. Its 40 characters sit in columns 21 to 60, centred in a double frame over rows 18 to
    // 20, yellow on red. "b" is not written yet.
    const RunResult run = RunTextChapter({"a~UXb"});
    EXPECT_EQ(run.status, 75);
    EXPECT_EQ(run.dump.stopped, "input");
    EXPECT_EQ(run.dump.Bytes(21, 19, 40), message);
    EXPECT_EQ(run.dump.Attr(21, 19), 0x4E);
    EXPECT_EQ(run.dump.Char(1, 18), 201);
    EXPECT_EQ(run.dump.Char(80, 20), 188);
    EXPECT_EQ(run.dump.Attr(1, 18), 0x4E);
    EXPECT_EQ(run.dump.Bytes(1, 1, 2), "a ");
  }
  {
    // The key closes the message and the rows under it come back. The "X" is used up as the bad
    // slot number, so "b" follows "a" directly.
    const RunResult run = RunTextChapter({"a~UXb", "c"}, "k");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.dump.Bytes(1, 1, 3), "ab ");
    EXPECT_EQ(run.dump.Bytes(1, 2, 2), "c ");
    EXPECT_EQ(run.dump.RowBytes(19), std::string(80, ' '));
    EXPECT_EQ(run.dump.Attr(21, 19), 0x07);
  }
}

TEST(AcceptTextLine, HotWordPastColumnEightyEndsInColumnEighty) {
  // The dots fill columns 1 to 78, so only "w" in column 79 can be told apart from what follows.
  // The word has no room for "yz", and the cursor ends in column 80, where "!" is written in the
  // text colours. The row doesn't wrap.
  const RunResult run = RunTextChapter({std::string(78, '.') + "|wxyz|!", "next"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(77, 1, 4), "..w!");
  EXPECT_EQ(run.dump.Attr(79, 1), 0x70);
  EXPECT_EQ(run.dump.Attr(80, 1), 0x07);
  EXPECT_EQ(run.dump.Bytes(1, 2, 5), "next ");
}

TEST(AcceptTextLine, ConsoleOutputShowsBlinkingForLargeForegrounds) {
  // The typed echo and the learner text go through the console, whose colour takes the low
  // four bits and blinks when any higher bit is set.
  const RunResult run = RunTextChapter({"~F", "#Y0", "~W~I~I~U0", "~Z~F~U0"}, "\"ab\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 2, 2), "ab");
  EXPECT_EQ(run.dump.Attr(1, 2), 0x87);
  EXPECT_EQ(run.dump.Bytes(1, 3, 2), "ab");
  EXPECT_EQ(run.dump.Attr(1, 3), 0x87);
  EXPECT_EQ(run.dump.Attr(2, 3), 0x87);
  EXPECT_EQ(run.dump.Bytes(1, 4, 2), "ab");
  EXPECT_EQ(run.dump.Attr(1, 4), 0x80);
}

// ---------------------------------------------------------------------------------------
// Cursor commands

TEST(AcceptCursorPlacement, OutOfRangeValuesStillBecomeTheLineStart) {
  // Within the command's own line the refused values matter for nothing that follows:
  // the next line takes its start from the cursor again.
  const RunResult run = RunTextChapter({"#C10,R5", "#C90", "ab", "cd"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 2), "ab");
  EXPECT_EQ(run.dump.Bytes(10, 6, 2), "cd");
}

// ---------------------------------------------------------------------------------------
// Title bar

void ExpectTitleFrame(const Dump& d) {
  EXPECT_EQ(d.Char(1, 1), 201);
  EXPECT_EQ(d.Char(80, 1), 187);
  EXPECT_EQ(d.Char(1, 3), 200);
  EXPECT_EQ(d.Char(80, 3), 188);
  EXPECT_EQ(d.Char(1, 2), 186);
  EXPECT_EQ(d.Char(80, 2), 186);
  for (int x = 2; x <= 79; ++x) {
    EXPECT_EQ(d.Char(x, 1), 205) << x;
    EXPECT_EQ(d.Char(x, 3), 205) << x;
  }
  for (int x = 1; x <= 80; ++x) {
    EXPECT_EQ(d.Attr(x, 1), 0x0F) << x;
    EXPECT_EQ(d.Attr(x, 3), 0x0F) << x;
  }
  EXPECT_EQ(d.Attr(1, 2), 0x0F);
  EXPECT_EQ(d.Attr(80, 2), 0x0F);
}

// Row 2, columns 2..79: the text centred in 78 columns, every cell in attr.
void ExpectTitle(const Dump& d, const std::string& text, std::uint8_t attr) {
  // The text may have at most 78 characters; the subtraction is unsigned and would wrap for a
  // longer one. An odd number of blanks puts the extra one in front: "Welcome" leaves 71, 36
  // before and 35 after.
  const std::size_t d2 = 78 - text.size();
  const std::size_t front = d2 - d2 / 2;
  const std::string padded = std::string(front, ' ') + text + std::string(d2 / 2, ' ');
  EXPECT_EQ(d.Bytes(2, 2, 78), padded);
  for (int x = 2; x <= 79; ++x) EXPECT_EQ(d.Attr(x, 2), attr) << x;
}

TEST(AcceptTitleBar, FrameCentredTitleAndTextBelow) {
  // The cursor is moved to 30,10 first to show that the title ignores it. Text then goes on at
  // column 1 of row 4, just under the frame.
  const RunResult run = RunTextChapter({"~Rr", "#C30,R10", "#TWelcome", "x", "y"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectTitleFrame(run.dump);
  ExpectTitle(run.dump, "Welcome", 0x4F);
  // Column 2 plus the 36 blanks in front.
  EXPECT_EQ(run.dump.Char(38, 2), 'W');  // the odd blank goes to the front
  EXPECT_EQ(run.dump.Bytes(1, 4, 2), "x ");
  EXPECT_EQ(run.dump.Attr(1, 4), 0x04);  // the text colours are back
  EXPECT_EQ(run.dump.Bytes(1, 5, 2), "y ");
}

TEST(AcceptTitleBar, BarsAndCodesAreWrittenAsCharacters) {
  // A bar would be dropped from a text line, but here it counts: five characters leave 73 blanks,
  // 37 in front, so the first bar is in column 39.
  const RunResult run = RunTextChapter({"#T|hot|"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectTitle(run.dump, "|hot|", 0x4F);
  EXPECT_EQ(run.dump.Char(39, 2), '|');
}

TEST(AcceptTitleBar, EmptyTitleAtTheStartIsABlankBar) {
  // With no earlier title to repeat, the whole inside of the bar is blank but still coloured.
  const RunResult run = RunTextChapter({"#T"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectTitleFrame(run.dump);
  ExpectTitle(run.dump, "", 0x4F);
}

// The commands run in order, and "shown" and "attr" describe the bar after the last of them.
struct TitleCase {
  std::vector<std::string> lines;
  std::string shown;
  std::uint8_t attr;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << Quoted(c.lines) << " shows " << Quoted(c.shown) << " in " << int{c.attr};
}

class AcceptTitleSequence : public ::testing::TestWithParam<TitleCase> {};

// "after" is appended so that all the forms also prove that text resumes on row 4 in its old
// colours, whatever colours the title took.
TEST_P(AcceptTitleSequence, ShowsTheRightTitle) {
  auto lines = GetParam().lines;
  lines.push_back("after");
  const RunResult run = RunTextChapter(lines);
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectTitleFrame(run.dump);
  ExpectTitle(run.dump, GetParam().shown, GetParam().attr);
  EXPECT_EQ(run.dump.Bytes(1, 4, 6), "after ");
  EXPECT_EQ(run.dump.Attr(1, 4), 0x07);
}

// Two numbers before the text are foreground and background. Numbers alone recolour the last
// title, and a bare #T repeats it in 0x4F. A comma makes the parts numbers: "Hello" and "world"
// are none and count as 0, so "Old" is shown again in 0x00. "#T1,2" gives 1 on 2, 0x21.
INSTANTIATE_TEST_SUITE_P(Forms, AcceptTitleSequence,
                         ::testing::Values(TitleCase{{"#T14,1,Hi"}, "Hi", 0x1E},
                                           TitleCase{{"#TAbc", "#T15,1"}, "Abc", 0x1F},
                                           TitleCase{{"#T14,1,New", "#T"}, "New", 0x4F},
                                           TitleCase{{"#TOld", "#THello, world"}, "Old", 0x00},
                                           TitleCase{{"#TOld", "#T1,2"}, "Old", 0x21}),
                         NameBy(&TitleCase::lines));

TEST(AcceptTitleBar, LongTitleIsCutToSeventyEight) {
  std::string title;
  for (int i = 0; i < 100; ++i) title.push_back(static_cast<char>('A' + i % 26));
  // The second #T repeats the stored title, so the cut must hold for the repeat too. 78 characters
  // fill columns 2 to 79 exactly.
  const RunResult run = RunTextChapter({"#T" + title, "#T"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(2, 2, 78), title.substr(0, 78));
  // The right side of the frame must survive a title that is too long.
  EXPECT_EQ(run.dump.Char(80, 2), 186);
}

// ---------------------------------------------------------------------------------------
// Pauses

struct PauseCase {
  std::string line;
  int ms;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " lasts " << c.ms << " ms";
}

class AcceptPause : public ::testing::TestWithParam<PauseCase> {};

// The elapsed time is the whole result, since a pause writes nothing and no key is given to end it
// early.
TEST_P(AcceptPause, LastsWholeTenthsOfTheRoundedMilliseconds) {
  const RunResult run = RunTextChapter({GetParam().line});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.time_ms, GetParam().ms) << GetParam().line;
}

// Seconds are first rounded to milliseconds and then cut to whole tenths. 0.0996 becomes 100 ms
// and lasts one tenth, while 0.099 is 99 ms and lasts none. 1.96 is 1960 ms and lasts 1900. A
// missing, negative or unreadable number means no pause.
INSTANTIATE_TEST_SUITE_P(Lengths, AcceptPause,
                         ::testing::Values(PauseCase{"#D2", 2000}, PauseCase{"#D2.55", 2500},
                                           PauseCase{"#D0.05", 0}, PauseCase{"#D", 0},
                                           PauseCase{"#D.5", 500}, PauseCase{"#Dx", 0},
                                           PauseCase{"#D0.15", 100}, PauseCase{"#D1.96", 1900},
                                           PauseCase{"#D0.099", 0}, PauseCase{"#D0.0996", 100},
                                           PauseCase{"#D-1", 0}, PauseCase{"#D20", 20000}),
                         NameBy(&PauseCase::line));

TEST(AcceptPause, AKeyEndsItAtTheNextTenthAndIsConsumed) {
  // If the "a" were not consumed by the pause, it would become the first letter of the typed text
  // and slot 0 would hold "aok".
  const RunResult run = RunTextChapter({"#D5", "#Y0", "~U0"}, "a \"ok\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.time_ms, 100);
  EXPECT_EQ(run.dump.Bytes(1, 2, 3), "ok ");
}

TEST(AcceptPause, AKeyTypedAheadIsFlushed) {
  // The click's pause is the first wait, so the key is typed ahead before the pause.
  const RunResult run = RunTextChapter({"~Ka~k", "#D3"}, "ahead:x");
  ASSERT_EQ(run.status, 0) << run.output;
  // The click takes 31 ms and the pause its full three seconds. A key left in the buffer would
  // have cut the pause short.
  EXPECT_EQ(run.dump.time_ms, 31 + 3000);
}

// ---------------------------------------------------------------------------------------
// Sounds and the text cursor

TEST(AcceptSounds, UnknownSoundsAreSilentAndTheOthersFollowInTime) {
  // The bell takes no time. #NC is 150 ms at 800 Hz and then 100 ms at 600 Hz, so #NE starts at
  // 250. Its ten steps of 130 ms end at 1550, where #ND begins 40 steps of 22 ms. A change in one
  // sound's length shifts the expected times of the later ones.
  const RunResult run = RunTextChapter({"#NX", "#N", "#NB", "#NC", "#NE", "#ND"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto bells = TraceEvents(run, "bell");
  ASSERT_EQ(bells.size(), 1u);
  EXPECT_EQ(T(bells[0]), 0);
  const auto tones = TraceEvents(run, "tone");
  // The order of the sounds fixes the indexes: 0 and 1 for #NC, 2 to 11 for #NE and 12 to 51 for
  // #ND.
  ASSERT_EQ(tones.size(), 2u + 10u + 40u);
  EXPECT_EQ(tones[0].at("hz"), 800);
  EXPECT_EQ(T(tones[0]), 0);
  EXPECT_EQ(tones[1].at("hz"), 600);
  EXPECT_EQ(T(tones[1]), 150);
  for (int i = 0; i < 10; ++i) {
    // The pitch varies from run to run, so the exact start time is checked but the frequency only
    // against its range.
    EXPECT_EQ(T(tones[2 + i]), 250 + 130 * i) << i;
    EXPECT_GE(tones[2 + i].at("hz").get<int>(), 300);
    EXPECT_LE(tones[2 + i].at("hz").get<int>(), 499);
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(T(tones[12 + i]), 1550 + 22 * i) << i;
    EXPECT_EQ(tones[12 + i].at("hz"), 200);
  }
  EXPECT_EQ(run.dump.time_ms, 250 + 1300 + 880);
  std::set<int> pitches;
  for (int i = 0; i < 10; ++i) pitches.insert(tones[2 + i].at("hz").get<int>());
  EXPECT_GT(pitches.size(), 1u);  // random, not one pitch ten times
  const auto offs = TraceEvents(run, "off");
  ASSERT_FALSE(offs.empty());
  // The last of the 40 tones starts at 1550 + 22 * 39 = 2408 and sounds for 2 ms. Its off event at
  // 2410 leaves 20 ms of silence up to the end at 2430.
  EXPECT_EQ(T(offs.back()), 250 + 1300 + 880 - 20);
}

TEST(AcceptTextCursor, OnAndOffShowInTheDumpWhileWaiting) {
  {
    // The pause gives "stop" a place to act, so the dump is taken while the cursor still shows.
    // Neither #ON nor the start of the pause moves it from 10,5.
    const RunResult run = RunTextChapter({"#C10,R5", "#ON", "#D1"}, "stop");
    EXPECT_EQ(run.status, 75);
    EXPECT_EQ(run.dump.stopped, "stop");
    EXPECT_TRUE(run.dump.cursor_visible);
    EXPECT_EQ(run.dump.cursor_x, 10);
    EXPECT_EQ(run.dump.cursor_y, 5);
  }
  {
    // #OX is an unknown letter and must not turn the cursor back on.
    const RunResult run = RunTextChapter({"#ON", "#OF", "#OX", "#D1"}, "stop");
    EXPECT_EQ(run.dump.stopped, "stop");
    EXPECT_FALSE(run.dump.cursor_visible);
  }
}

// ---------------------------------------------------------------------------------------
// Learner's text

TEST(AcceptUserText, EchoAtTheCursorInTheTextColoursThenColumnOne) {
  // Typing starts at the cursor, in column 10. After Enter the next line begins in column 1 of the
  // row below, unlike after a text line, which keeps its starting column.
  const RunResult run = RunTextChapter({"~Rr", "#C10,R5", "#Y0", "~U0!"}, "\"Bob\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "Bob ");
  for (int x = 10; x <= 12; ++x) EXPECT_EQ(run.dump.Attr(x, 5), 0x04) << x;
  EXPECT_EQ(run.dump.Bytes(1, 6, 5), "Bob! ");
}

TEST(AcceptUserText, EmptyLineAsksAgainAtTheSamePlaceAndBackspaceDeletes) {
  // The first Enter comes on an empty input: it stores nothing and moves nothing, so the echo is
  // still at 10,5. Backspace takes the "x" back off the screen and out of the stored text, leaving
  // "ab" for the "c".
  const RunResult run =
      RunTextChapter({"#C10,R5", "#Y0", "~U0!"}, "Enter \"abx\" Backspace \"c\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "abc ");
  EXPECT_EQ(run.dump.Bytes(1, 6, 5), "abc! ");
}

TEST(AcceptUserText, BackspaceStopsAtTheStartOfTheInput) {
  // "abc" ends in column 9 and the input begins in column 10. Two Backspaces with nothing typed
  // must not reach back and erase the "c".
  const RunResult run = RunTextChapter({"#C7,R5", "abc", "#C10,R5", "#Y0", "[~U0]"},
                                       "Backspace Backspace \"x\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(7, 5, 5), "abcx ");
  EXPECT_EQ(run.dump.Bytes(1, 6, 4), "[x] ");
}

TEST(AcceptUserText, OnlyThirtyCharactersAreKept) {
  // 36 characters are typed and all of them are echoed, so the screen shows more than the slot
  // holds. The slot keeps the first 30, up to the digit 3.
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789";
  const RunResult run = RunTextChapter({"#Y4", "~U4!"}, "\"" + typed + "\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 37), typed + " ");
  EXPECT_EQ(run.dump.Bytes(1, 2, 32), typed.substr(0, 30) + "! ");
}

TEST(AcceptUserText, CursorIsOnWhileTypingAndOffAfterwards) {
  {
    // No Enter is given, so the run stops in the middle of the input. The cursor stands at 10 + 2
    // = 12, just behind the typed letters.
    const RunResult run = RunTextChapter({"#C10,R5", "#Y0"}, "\"ab\"");
    EXPECT_EQ(run.status, 75);
    EXPECT_EQ(run.dump.stopped, "input");
    EXPECT_TRUE(run.dump.cursor_visible);
    EXPECT_EQ(run.dump.cursor_x, 12);
    EXPECT_EQ(run.dump.cursor_y, 5);
  }
  {
    // Enter finishes the input, and the pause lets the run stop after it. By then the cursor is
    // off and has moved to the start of row 2.
    const RunResult run = RunTextChapter({"#Y0", "#D1"}, "\"ab\" Enter stop");
    EXPECT_EQ(run.dump.stopped, "stop");
    EXPECT_FALSE(run.dump.cursor_visible);
    EXPECT_EQ(run.dump.cursor_x, 1);
    EXPECT_EQ(run.dump.cursor_y, 2);
  }
}

TEST(AcceptUserText, BadSlotReportsAndUsesTheNumberReadLast) {
  // "x" is no slot number. The key k closes the message, and the input that follows goes into slot
  // 3, the last number read, replacing "a" with "b". The two echoes take rows 1 and 2, so the slot
  // is shown on row 3.
  const RunResult run = RunTextChapter({"#Y3", "#Yx", "~U3"}, "\"a\" Enter k \"b\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 3, 2), "b ");
  // The same command without a key for the message: the run stops there with the text on the
  // screen.
  const RunResult shown = RunTextChapter({"#Y3", "#Yx"}, "\"a\" Enter");
  EXPECT_EQ(shown.dump.stopped, "input");
  EXPECT_EQ(shown.dump.Bytes(21, 19, 40), "Problem with the number in this Command.");
}

TEST(AcceptUserText, SlotsLastAcrossTheChapterAndEmptySlotsAreEmpty) {
  // "99" ends up in slot 9, so the number is read as a single digit. Slot 8 was never filled and
  // leaves nothing between its brackets.
  const RunResult run = RunTextChapter({"#Y99", "[~U9][~U8]"}, "\"nine\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 2, 9), "[nine][] ");
}

// ---------------------------------------------------------------------------------------
// External commands (a headless run runs them only when asked to)

RunOptions AllowShell() {
  RunOptions options;
  options.extra_args = {"--allow-shell"};
  return options;
}

TEST(AcceptDosCommand, ProgramAndParametersAreJoinedWithOneBlank) {
  // The first comma separates program and parameters. The joining blank is added even when a side
  // is empty, which gives "true " and a lone blank. These tests need a host shell with printf and
  // true.
  const RunResult run = RunTextChapter({"#Uprintf,'<%s>' x", "#Utrue", "#U"}, "", AllowShell());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shells = TraceEvents(run, "shell");
  ASSERT_EQ(shells.size(), 3u);
  EXPECT_EQ(shells[0].at("cmd"), "printf '<%s>' x");
  EXPECT_EQ(shells[1].at("cmd"), "true ");
  EXPECT_EQ(shells[2].at("cmd"), " ");
  EXPECT_EQ(run.dump.Bytes(1, 1, 4), "<x> ");
}

TEST(AcceptDosCommand, ProgramAndParametersAreEachCutToForty) {
  // The program part is 7 + 43 = 50 characters and loses ten, so 33 of the "p" remain. The
  // parameters lose five of 45. The cut comes before the joining, so neither side uses up the
  // other's 40.
  const std::string program = "printf " + std::string(43, 'p');
  const std::string params = std::string(45, 'q');
  const RunResult run =
      RunTextChapter({"#U" + program, "#C1,R3", "#Uprintf," + params}, "", AllowShell());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shells = TraceEvents(run, "shell");
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0].at("cmd"), program.substr(0, 40) + " ");
  EXPECT_EQ(shells[1].at("cmd"), "printf " + params.substr(0, 40));
  EXPECT_EQ(run.dump.Bytes(1, 1, 34), std::string(33, 'p') + " ");
  EXPECT_EQ(run.dump.Bytes(1, 3, 41), std::string(40, 'q') + " ");
}

TEST(AcceptDosCommand, OutputStaysAndTheNextLineStartsWhereItLeftTheCursor) {
  // The doubled backslash leaves \033 for printf to turn into an escape character. Its sequence
  // selects bright yellow on blue, 0x1E, for the "Y" only. The output ends at column 13, where "@"
  // goes on in the same row, and "z" takes that column as its line start.
  const RunResult run =
      RunTextChapter({"#C10,R5", "#Uprintf,'AB\\033[1;33;44mY'", "@", "z"}, "", AllowShell());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(10, 5, 4), "ABY@");
  EXPECT_EQ(run.dump.Attr(10, 5), 0x07);
  EXPECT_EQ(run.dump.Attr(12, 5), 0x1E);
  EXPECT_EQ(run.dump.Attr(13, 5), 0x07);  // the console colours were put back
  EXPECT_EQ(run.dump.Bytes(13, 6, 1), "z");
}

// ---------------------------------------------------------------------------------------
// Boxes

struct FrameCase {
  int style;
  // Corners first (top left, top right, bottom left, bottom right), then the horizontal and the
  // vertical side, as code page 437 characters.
  std::uint8_t tl, tr, bl, br, h, v;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << "frame style " << c.style; }

class AcceptBoxFrame : public ::testing::TestWithParam<FrameCase> {};

// The fill with 35, a hash, gives the box a background, so that cells cleared inside and cells
// kept outside can be told apart. After the corners come the style, two switches for exploding and
// centring, the number of text lines, and the two colours. With zero lines, "after" is ordinary
// text.
TEST_P(AcceptBoxFrame, DrawsTheFrameAndClearsTheInside) {
  const FrameCase& c = GetParam();
  const RunResult run = RunTextChapter(
      {"#HF,1,1,40,12,35", "#BN,10,5,20,8," + std::to_string(c.style) + ",0,0,0,14,1", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  EXPECT_EQ(d.Char(10, 5), c.tl);
  EXPECT_EQ(d.Char(20, 5), c.tr);
  EXPECT_EQ(d.Char(10, 8), c.bl);
  EXPECT_EQ(d.Char(20, 8), c.br);
  for (int x = 11; x <= 19; ++x) {
    EXPECT_EQ(d.Char(x, 5), c.h) << x;
    EXPECT_EQ(d.Char(x, 8), c.h) << x;
  }
  for (int y = 6; y <= 7; ++y) {
    EXPECT_EQ(d.Char(10, y), c.v) << y;
    EXPECT_EQ(d.Char(20, y), c.v) << y;
  }
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(d.Attr(x, 5), 0x1E) << x;
    EXPECT_EQ(d.Attr(x, 8), 0x1E) << x;
  }
  for (int y = 6; y <= 7; ++y) {
    EXPECT_EQ(d.Attr(10, y), 0x1E) << y;
    EXPECT_EQ(d.Attr(20, y), 0x1E) << y;
  }
  // The inside is cleared, apart from the text that follows.
  ExpectArea(d, 11, 6, 11, 6, ' ', 0x1E);
  // "after" fills columns 12 to 16, so the rest of row 6 must still be blank in the box colours.
  ExpectArea(d, 17, 6, 19, 6, ' ', 0x1E);
  ExpectArea(d, 11, 7, 19, 7, ' ', 0x1E);
  // Outside stays.
  EXPECT_EQ(d.Char(9, 5), '#');
  EXPECT_EQ(d.Char(21, 8), '#');
  EXPECT_EQ(d.Char(10, 4), '#');
  EXPECT_EQ(d.Char(10, 9), '#');
  // The text goes on inside, in the colours from before the box (the fill left normal ones).
  EXPECT_EQ(d.Bytes(12, 6, 5), "after");
  EXPECT_EQ(d.Attr(12, 6), 0x0E);
}

// Style 0 is blank, 1 single, 2 double, 3 and 4 mix the two. A number without a frame of its own
// is used as the character itself: 42 draws the box in asterisks.
INSTANTIATE_TEST_SUITE_P(Styles, AcceptBoxFrame,
                         ::testing::Values(FrameCase{0, 32, 32, 32, 32, 32, 32},
                                           FrameCase{1, 218, 191, 192, 217, 196, 179},
                                           FrameCase{2, 201, 187, 200, 188, 205, 186},
                                           FrameCase{3, 214, 183, 211, 189, 196, 186},
                                           FrameCase{4, 213, 184, 212, 190, 205, 179},
                                           FrameCase{42, 42, 42, 42, 42, 42, 42}),
                         NameBy([](const FrameCase& c) {
                           return "Style" + std::to_string(c.style);
                         }));

TEST(AcceptBox, CentredLinesArePaddedInTheBoxColours) {
  // Centring uses columns 12 to 29, 18 in all. "abc" leaves 15 blanks, 8 before and 7 after; "x"
  // leaves 17, 9 and 8.
  const RunResult run =
      RunTextChapter({"#BN,10,5,30,10,1,0,1,3,15,1", "abc", "~Rx", "", "after", "more"});
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  EXPECT_EQ(d.Bytes(12, 6, 18), std::string(8, ' ') + "abc" + std::string(7, ' '));
  for (int x = 12; x <= 29; ++x) EXPECT_EQ(d.Attr(x, 6), 0x1F) << x;
  EXPECT_EQ(d.Bytes(12, 7, 18), std::string(9, ' ') + "x" + std::string(8, ' '));
  // The blanks in front are written before the line's code takes effect. They end in column 20 in
  // the box colours, and red starts with the "x" in column 21.
  EXPECT_EQ(d.Attr(20, 7), 0x1F);
  EXPECT_EQ(d.Attr(21, 7), 0x14);
  EXPECT_EQ(d.Attr(29, 7), 0x14);
  // The empty third line is centred into eighteen blanks in red on blue.
  EXPECT_EQ(d.Bytes(12, 8, 18), std::string(18, ' '));
  EXPECT_EQ(d.Attr(12, 8), 0x14);
  // After the box the colours from before it are back.
  EXPECT_EQ(d.Bytes(12, 9, 5), "after");
  EXPECT_EQ(d.Attr(12, 9), 0x07);
  // Row 10 is the bottom of the frame. Once the box lines are used up, the text goes on downwards
  // and writes over the border.
  EXPECT_EQ(d.Bytes(12, 10, 4), "more");
}

TEST(AcceptBox, BoxLinesAreAlwaysTextLines) {
  // The count of 4 takes the next four lines whatever they begin with. Run as a command, #EF would
  // have cleared the screen. "after" is the fifth line and is handled as usual, with the old
  // colours back.
  const RunResult run =
      RunTextChapter({"#BN,10,5,30,12,1,0,0,4,15,1", "{lit", "%", "", "#EF", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(12, 6, 5), "{lit ");
  EXPECT_EQ(run.dump.Attr(12, 6), 0x1F);
  EXPECT_EQ(run.dump.Bytes(12, 7, 2), "% ");
  EXPECT_EQ(run.dump.Bytes(12, 8, 2), "  ");
  EXPECT_EQ(run.dump.Bytes(12, 9, 4), "#EF ");
  EXPECT_EQ(run.dump.Bytes(12, 10, 5), "after");
  EXPECT_EQ(run.dump.Attr(12, 10), 0x07);
}

TEST(AcceptBox, CentringCutsALongLineToTheWidth) {
  // Columns 12 to 19 hold eight characters, so "ij" is lost. Column 20 must still show the side of
  // the frame.
  const RunResult run = RunTextChapter({"#BN,10,5,20,8,1,0,1,1", "abcdefghij"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(12, 6, 8), "abcdefgh");
  EXPECT_EQ(run.dump.Char(20, 6), 179);
}

TEST(AcceptBox, ExplodingBoxEndsLikeTheDrawnOne) {
  // The runs differ only in the exploding switch. The final characters and colours are compared
  // over the whole screen, so leftovers of the growing frames would show. The elapsed time is not
  // compared.
  const RunResult drawn = RunTextChapter({"#BN,10,5,40,15,2,0,0,1,14,1", "in"});
  const RunResult grown = RunTextChapter({"#BN,10,5,40,15,2,1,0,1,14,1", "in"});
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  ASSERT_EQ(grown.status, 0) << grown.output;
  EXPECT_EQ(grown.dump.chars, drawn.dump.chars);
  EXPECT_EQ(grown.dump.attrs, drawn.dump.attrs);
  EXPECT_EQ(grown.dump.Bytes(12, 6, 2), "in");
}

TEST(AcceptPopUp, ShadowLeftAndBelowWhileItWaits) {
  // Style 6 draws the single frame and adds a shadow. "stop" acts while the box waits for a key,
  // before it is taken down again.
  const RunResult run = RunTextChapter({"#BO,10,5,30,9,6,0,0,1", "in"}, "stop");
  EXPECT_EQ(run.dump.stopped, "stop");
  const Dump& d = run.dump;
  EXPECT_EQ(d.Char(10, 5), 218);
  EXPECT_EQ(d.Char(30, 9), 217);
  EXPECT_EQ(d.Attr(10, 5), 0x07);
  EXPECT_EQ(d.Bytes(12, 6, 2), "in");
  // The shadow is a solid block, 219, in dark grey. It lies one column left of the box and one row
  // below it, starts one row below the top and ends two columns before the right side.
  ExpectArea(d, 9, 6, 9, 10, 219, 0x08);
  ExpectArea(d, 10, 10, 28, 10, 219, 0x08);
  EXPECT_EQ(d.Char(9, 5), ' ');
  EXPECT_EQ(d.Char(29, 10), ' ');
  EXPECT_EQ(d.Char(31, 6), ' ');
}

TEST(AcceptPopUp, KeyRemovesBoxAndShadowAndIsConsumed) {
  // The "a" closes the box at the next tenth, hence 100 ms. Unless the box consumed it, slot 0
  // would hold "aok".
  const RunResult run = RunTextChapter(
      {"#HF,1,1,40,12,35", "#BO,10,5,30,9,6,0,0,1", "in", "#Y0", "~U0"}, "a \"ok\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  EXPECT_EQ(d.time_ms, 100);
  // The cells under the box and its shadow are back, except where the later lines wrote.
  ExpectArea(d, 9, 6, 30, 12, '#', 0x07);
  EXPECT_EQ(d.Bytes(5, 4, 3), "ok#");
  EXPECT_EQ(d.Bytes(1, 5, 3), "ok#");
}

TEST(AcceptPopUp, AKeyTypedAheadDoesNotCloseIt) {
  const RunResult run = RunTextChapter({"~Ka~k", "#BO,10,5,30,9,1,0,0,0"}, "ahead:x");
  ASSERT_EQ(run.status, 0) << run.output;
  // The key typed ahead is flushed, so the box closes by itself after a full minute, on top of the
  // 31 ms of the click.
  EXPECT_EQ(run.dump.time_ms, 31 + 60000);
}

TEST(AcceptPopUp, WithoutAWindowTheLinesStayAndTheTextGoesOnBelowThem) {
  // The value 2 where exploding is switched means no window: no frame is drawn, and nothing is
  // taken away after the key. "in" therefore stays on row 6 and "after" follows on row 7.
  const RunResult run = RunTextChapter({"#BO,10,5,30,9,1,2,0,1", "in", "after"}, "a");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.time_ms, 100);
  EXPECT_EQ(run.dump.Char(10, 5), ' ');
  EXPECT_EQ(run.dump.Bytes(12, 6, 2), "in");
  EXPECT_EQ(run.dump.Bytes(12, 7, 5), "after");
}

// ---------------------------------------------------------------------------------------
// Pointers and lines

struct ArrowCase {
  std::string shape_dir;  // "A,R"
  std::uint8_t ch;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << Quoted(c.shape_dir) << " draws " << int{c.ch};
}

class AcceptArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(AcceptArrow, WritesOneCharacterAndTheCursorMovesOn) {
  // The first line makes the text blue, so the "@" can prove that the arrow's white on red was not
  // kept. It also shows that the cursor ends one column to the right of the arrow.
  const RunResult run = RunTextChapter({"~Bb", "#HP," + GetParam().shape_dir + ",20,7", "@"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(20, 7), GetParam().ch) << GetParam().shape_dir;
  EXPECT_EQ(run.dump.Attr(20, 7), 0x4F);
  EXPECT_EQ(run.dump.Char(21, 7), '@');
  EXPECT_EQ(run.dump.Attr(21, 7), 0x01);  // colours put back
}

// A picks arrows and T filled triangles; U, D, L and R give the direction. The numbers are code
// page 437 characters, so left and right are not in the same order as the letters.
INSTANTIATE_TEST_SUITE_P(Shapes, AcceptArrow,
                         ::testing::Values(ArrowCase{"A,U", 24}, ArrowCase{"A,D", 25},
                                           ArrowCase{"A,L", 27}, ArrowCase{"A,R", 26},
                                           ArrowCase{"T,U", 30}, ArrowCase{"T,D", 31},
                                           ArrowCase{"T,L", 17}, ArrowCase{"T,R", 16}),
                         NameBy(&ArrowCase::shape_dir));

TEST(AcceptArrow, GivenColoursAndUnknownLetters) {
  const RunResult run =
      RunTextChapter({"#HP,T,D,20,7,14,1", "@", "#HP,X,R,30,9,14,1", "#HP,A,Q,40,9", "end"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(20, 7), 31);
  EXPECT_EQ(run.dump.Attr(20, 7), 0x1E);
  EXPECT_EQ(run.dump.Attr(21, 7), 0x07);
  EXPECT_EQ(run.dump.Char(30, 9), ' ');
  // An unknown direction writes no arrow either (the text may start where it would be).
  EXPECT_NE(run.dump.Char(40, 9), 24);
  EXPECT_NE(run.dump.Char(40, 9), 26);
  // Whatever the unknown letters did with the cursor, the colours were put back.
  const Cell end = Find(run.dump, "end");
  // Asserted so that the attribute is not looked up in column 0 when the text is missing.
  ASSERT_GT(end.x, 0);
  EXPECT_EQ(run.dump.Attr(end.x, end.y), 0x07);
}

struct LineStyleCase {
  // One style number can stand for two characters, because the mixed styles use a single line one
  // way and a double line the other.
  int style;
  std::uint8_t horizontal, vertical;
};
void PrintTo(const LineStyleCase& c, std::ostream* os) { *os << "line style " << c.style; }

class AcceptLineStyle : public ::testing::TestWithParam<LineStyleCase> {};

TEST_P(AcceptLineStyle, HorizontalAndVerticalInWhiteOnBlack) {
  const std::string s = std::to_string(GetParam().style);
  // The second vertical line is given from row 8 up to row 5 and must cover the same cells as a
  // downward one. The red text colour is set first to show that lines without colours are always
  // white on black.
  const RunResult run = RunTextChapter(
      {"#HF,1,1,60,20,46", "~Rr", "#HH,10,5,14," + s, "#HV,30,5,8," + s, "#HV,40,8,5," + s});
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  ExpectArea(d, 10, 5, 14, 5, GetParam().horizontal, 0x0F);
  EXPECT_EQ(d.Char(9, 5), '.');
  EXPECT_EQ(d.Char(15, 5), '.');
  ExpectArea(d, 30, 5, 30, 8, GetParam().vertical, 0x0F);
  ExpectArea(d, 40, 5, 40, 8, GetParam().vertical, 0x0F);
  EXPECT_EQ(d.Char(30, 4), '.');
  EXPECT_EQ(d.Char(30, 9), '.');
  EXPECT_EQ(d.Char(40, 9), '.');
}

// Styles 6 and 8 draw like 1, and 7 and 9 like 2. Style 5 and numbers past 9 stand for the
// character with that code, so 65 draws a line of "A".
INSTANTIATE_TEST_SUITE_P(Styles, AcceptLineStyle,
                         ::testing::Values(LineStyleCase{0, 32, 32}, LineStyleCase{1, 196, 179},
                                           LineStyleCase{2, 205, 186}, LineStyleCase{3, 196, 186},
                                           LineStyleCase{4, 205, 179}, LineStyleCase{5, 5, 5},
                                           LineStyleCase{6, 196, 179}, LineStyleCase{7, 205, 186},
                                           LineStyleCase{8, 196, 179}, LineStyleCase{9, 205, 186},
                                           LineStyleCase{65, 65, 65}, LineStyleCase{219, 219, 219}),
                         NameBy([](const LineStyleCase& c) {
                           return "Style" + std::to_string(c.style);
                         }));

TEST(AcceptLines, GivenColoursAreUsedAndTheTextColoursPutBack) {
  // Here the horizontal line's end lies left of its start. It still runs to the right and only
  // takes its length from the distance, unlike a reversed vertical line, which covers the rows
  // between its ends.
  const RunResult run =
      RunTextChapter({"~Rr", "#HH,20,5,10,2,14,1", "#HV,5,10,12,1,10,2", "#C1,R20", "@"});
  ASSERT_EQ(run.status, 0) << run.output;
  // From column 20, |10 - 20| + 1 = 11 characters.
  ExpectArea(run.dump, 20, 5, 30, 5, 205, 0x1E);
  EXPECT_EQ(run.dump.Char(19, 5), ' ');
  EXPECT_EQ(run.dump.Char(31, 5), ' ');
  ExpectArea(run.dump, 5, 10, 5, 12, 179, 0x2A);
  EXPECT_EQ(run.dump.Attr(1, 20), 0x04);
}

TEST(AcceptFill, FillsThenLeavesTheNormalColours) {
  // The first fill has no colours and uses 0x07, not the configured normal pair. The second gives
  // 2 on 1, 0x12. Neither pair lasts: the text after is in the normal 11 on 1, 0x1B.
  const RunResult run =
      RunWithColours({"#HF,10,5,12,6,65", "#HF,20,5,21,5,177,2,1", "@"}, 11, 1, 15, 0);
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectArea(run.dump, 10, 5, 12, 6, 'A', 0x07);
  EXPECT_EQ(run.dump.Char(13, 5), ' ');
  EXPECT_EQ(run.dump.Char(10, 7), ' ');
  ExpectArea(run.dump, 20, 5, 21, 5, 177, 0x12);
  const Cell at = Find(run.dump, "@");
  ASSERT_GT(at.x, 0);
  EXPECT_EQ(run.dump.Attr(at.x, at.y), 0x1B);
}

TEST(AcceptRecolour, KeepsCharactersAndTheColoursStay) {
  // Without colours the cells take the normal pair, 0x1B; with 15 on 4 they take 0x4F. The cursor
  // is not moved, so "e" and "f" follow on rows 2 and 3, each in the colours of the command before
  // it.
  const RunResult run =
      RunWithColours({"abcd", "#HS,1,1,3,1", "e", "#HS,1,3,2,3,15,4", "f"}, 11, 1, 15, 0);
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  EXPECT_EQ(d.Bytes(1, 1, 4), "abcd");
  EXPECT_EQ(d.Attr(1, 1), 0x1B);
  EXPECT_EQ(d.Attr(3, 1), 0x1B);
  EXPECT_EQ(d.Attr(4, 1), 0x07);
  EXPECT_EQ(d.Bytes(1, 2, 1), "e");
  EXPECT_EQ(d.Attr(1, 2), 0x1B);
  // Cleared cells are recoloured too; the text after takes the new colours.
  EXPECT_EQ(d.Char(1, 3), 'f');
  EXPECT_EQ(d.Attr(1, 3), 0x4F);
  EXPECT_EQ(d.Char(2, 3), ' ');
  EXPECT_EQ(d.Attr(2, 3), 0x4F);
  EXPECT_EQ(d.Attr(3, 3), 0x07);
}

// ---------------------------------------------------------------------------------------
// Clearing

struct ClearCase {
  std::string line;
  std::uint8_t attr;
};
void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " clears in " << int{c.attr};
}

class AcceptClearScreen : public ::testing::TestWithParam<ClearCase> {};

TEST_P(AcceptClearScreen, ClearsEveryCellAndTheTextGoesOnAtTheTop) {
  // The screen is first filled with hashes and the cursor put in the middle, so a cell missed by
  // the clearing or a cursor left behind would be seen.
  const RunResult run = RunTextChapter({"#HF,1,1,80,25,35", "#C40,R20", GetParam().line, "x"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(1, 1), 'x');
  EXPECT_EQ(run.dump.Attr(1, 1), GetParam().attr) << GetParam().line;
  ExpectArea(run.dump, 2, 1, 80, 1, ' ', GetParam().attr);
  ExpectArea(run.dump, 1, 2, 80, 25, ' ', GetParam().attr);
}

// Without numbers the normal colours apply, 0x0E. A single number is the background, so "#EF,3"
// gives 0x30. In "#EF1,2" the 1 has no comma before it and is lost, leaving 0x20. Background 12
// keeps its low three bits, 4, and gives 0x49 without blinking.
INSTANTIATE_TEST_SUITE_P(Forms, AcceptClearScreen,
                         ::testing::Values(ClearCase{"#EF", 0x0E}, ClearCase{"#EF,", 0x0E},
                                           ClearCase{"#EF,1,2", 0x21}, ClearCase{"#EF1,2", 0x20},
                                           ClearCase{"#EF,9,12", 0x49}, ClearCase{"#EF,3", 0x30}),
                         NameBy(&ClearCase::line));

TEST(AcceptClear, TextAreaKeepsTheTitleRows) {
  // Only rows 4 to 25 are cleared, in 1 on 3, 0x31, and the text goes on at the start of row 4.
  const RunResult run = RunTextChapter({"#HF,1,1,80,25,35", "#C40,R20", "#EW,1,3", "x"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectArea(run.dump, 1, 1, 80, 3, '#', 0x07);
  EXPECT_EQ(run.dump.Char(1, 4), 'x');
  EXPECT_EQ(run.dump.Attr(1, 4), 0x31);
  ExpectArea(run.dump, 2, 4, 80, 4, ' ', 0x31);
  ExpectArea(run.dump, 1, 5, 80, 25, ' ', 0x31);
}

TEST(AcceptClear, TextAreaDefaultsToTheNormalColours) {
  const RunResult run = RunWithColours({"#EW", "x"}, 11, 1, 15, 0);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Attr(1, 4), 0x1B);
  ExpectArea(run.dump, 1, 5, 80, 25, ' ', 0x1B);
  ExpectArea(run.dump, 1, 1, 80, 3, ' ', 0x07);
}

TEST(AcceptClear, RectangleAndTheCursorAtItsCorner) {
  // The second rectangle has no colours and takes the normal pair, 0x0E, although the text colours
  // are 0x31 by then. In both cases the text starts in the rectangle's top left cell.
  const RunResult run =
      RunTextChapter({"#HF,1,1,80,25,35", "#ES,10,5,20,8,1,3", "x", "#ES,30,5,31,6", "y"});
  ASSERT_EQ(run.status, 0) << run.output;
  const Dump& d = run.dump;
  EXPECT_EQ(d.Char(10, 5), 'x');
  EXPECT_EQ(d.Attr(10, 5), 0x31);
  ExpectArea(d, 11, 5, 20, 5, ' ', 0x31);
  ExpectArea(d, 10, 6, 20, 8, ' ', 0x31);
  EXPECT_EQ(d.Char(9, 5), '#');
  EXPECT_EQ(d.Char(21, 5), '#');
  EXPECT_EQ(d.Char(10, 4), '#');
  EXPECT_EQ(d.Char(10, 9), '#');
  EXPECT_EQ(d.Char(30, 5), 'y');
  EXPECT_EQ(d.Attr(30, 5), 0x0E);
  ExpectArea(d, 30, 6, 31, 6, ' ', 0x0E);
  EXPECT_EQ(d.Char(32, 5), '#');
}

struct RowCase {
  std::string line;
  std::uint8_t row_attr;   // of the cleared row 5
  std::uint8_t next_attr;  // of the text after it
};
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " clears the row in " << int{c.row_attr};
}

class AcceptClearRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(AcceptClearRow, ClearsTheWholeRow) {
  // The first line leaves the text colours blue on green.
  const RunResult run =
      RunTextChapter({"#HF,1,1,80,25,35", "#C1,R10", "~B~gt", GetParam().line, "#C1,R12", "z"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectArea(run.dump, 1, 5, 80, 5, ' ', GetParam().row_attr);
  EXPECT_EQ(run.dump.Char(1, 4), '#');
  EXPECT_EQ(run.dump.Char(1, 6), '#');
  EXPECT_EQ(run.dump.Attr(1, 12), GetParam().next_attr) << GetParam().line;
}

// Without colours the row takes the current text colours. Two numbers are foreground and
// background, and a single one is the background, so "#EL,5,3" gives 0x30. A comma with nothing
// after it gives 0x0F. The colours used for the row also stay for the text that follows.
INSTANTIATE_TEST_SUITE_P(Forms, AcceptClearRow,
                         ::testing::Values(RowCase{"#EL,5", 0x21, 0x21},
                                           RowCase{"#EL,5,1,4", 0x41, 0x41},
                                           RowCase{"#EL,5,3", 0x30, 0x30},
                                           RowCase{"#EL,5,", 0x0F, 0x0F},
                                           RowCase{"#EL, 5", 0x21, 0x21}),
                         NameBy(&RowCase::line));

}  // namespace
}  // namespace docenta::testing
