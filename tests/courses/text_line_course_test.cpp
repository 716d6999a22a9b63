/*
 * Runs chapters of a few text lines and checks what they leave behind: characters and colours on
 * the screen, sounds in the trace and the time on the clock. A table of single lines covers the
 * inline codes, and separate tests cover what carries over from one line to the next, the edges of
 * the screen, and the click and slow modes. Every chapter starts afresh, so no test depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// The list of colours may be shorter than the text; columns beyond its end are then checked for
// their characters only.
struct LineCase {
  std::string line;
  std::string shown;  // from column 1 of row 1, a blank after it
  std::vector<std::uint8_t> attrs;
};
// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as LineCase; without it, failures would not print the case in this form.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << Quoted(c.line) << " shows " << Quoted(c.shown);
}

class InlineCodes : public ::testing::TestWithParam<LineCase> {};

TEST_P(InlineCodes, ShowTheTextInTheirColours) {
  const LineCase& c = GetParam();
  const RunResult run = RunTextChapter({c.line});
  ASSERT_EQ(run.status, 0) << run.output;
  // One column more than the text is read, so a code character left over at the end would show up
  // as something other than a blank.
  EXPECT_EQ(run.dump.Bytes(1, 1, static_cast<int>(c.shown.size()) + 1), c.shown + " ") << c.line;
  for (std::size_t i = 0; i < c.attrs.size(); ++i)
    EXPECT_EQ(run.dump.Attr(static_cast<int>(i) + 1, 1), c.attrs[i]) << c.line << " @" << i + 1;
}

// The high half of a colour is the background and the low half the text: 0x14 is red on blue. One
// ~F sets the blink bit, 0x07 to 0x87, and a second clears it. An unknown code such as ~Q
// vanishes, a lone ~ at the end is shown, and codes between bars are plain text.
INSTANTIATE_TEST_SUITE_P(
    Codes, InlineCodes,
    ::testing::Values(LineCase{"~Ihello", "hello", {0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
                      LineCase{"a~F~Fb", "ab", {0x07, 0x07}}, LineCase{"a~Fb", "ab", {0x07, 0x87}},
                      LineCase{"end~", "end~", {0x07, 0x07, 0x07, 0x07}},
                      LineCase{"a~~b", "a~b", {0x07, 0x07, 0x07}},
                      LineCase{"a~Qb", "ab", {0x07, 0x07}},
                      LineCase{"~R~ba~N~yb~Hc", "abc", {0x14, 0x6E, 0x0F}},
                      LineCase{"see |glossary| here",
                               "see glossary here",
                               {7, 7, 7, 7, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 7}},
                      LineCase{"||ab|c", "|abc", {0x70, 0x70, 0x70, 0x07}},
                      LineCase{"x|~Rno|y", "x~Rnoy", {7, 0x70, 0x70, 0x70, 0x70, 7}}),
    NameBy(&LineCase::line));

TEST(TextLineCourse, ColoursLastIntoTheNextLines) {
  const RunResult run = RunTextChapter({"~Ihello", "next", "{literal", "last"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Attr(1, 2), 0x0F);
  // Row 4 returning to 0x0F shows that the literal line did not replace the colour in force.
  EXPECT_EQ(run.dump.Attr(1, 3), 0x0E);  // a literal line has its own colours
  EXPECT_EQ(run.dump.Attr(1, 4), 0x0F);
}

TEST(TextLineCourse, NinetyCharactersEndInColumnEighty) {
  std::string line;
  for (int i = 0; i < 90; ++i) line.push_back(static_cast<char>('0' + i % 10));
  // Without the Z the digits could not tell the two apart, since the 80th and the 90th character
  // would both be 9. Characters past the edge overwrite column 80, so the last one remains.
  line[89] = 'Z';
  const RunResult run = RunTextChapter({line, "next"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 1, 79), line.substr(0, 79));
  EXPECT_EQ(run.dump.Char(80, 1), 'Z');
  EXPECT_EQ(run.dump.Bytes(1, 2, 4), "next");
}

TEST(TextLineCourse, TextOnTheLastRowLeavesTheNextLineThere) {
  const RunResult run = RunTextChapter({"#C3,R25", "bottom", "next"});
  ASSERT_EQ(run.status, 0) << run.output;
  // "bottom" fills columns 3 to 8, and "next" goes on at column 9 of the same row. The blank row
  // 24 shows that the screen did not scroll.
  EXPECT_EQ(run.dump.Bytes(3, 25, 10), "bottomnext");
  EXPECT_EQ(run.dump.Bytes(1, 24, 10), std::string(10, ' '));
}

TEST(TextLineCourse, LinesStartAtTheColumnTheFirstBegan) {
  const RunResult run = RunTextChapter({"#C20,R5", "one", "two"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(20, 5, 3), "one");
  EXPECT_EQ(run.dump.Bytes(20, 6, 3), "two");
}

TEST(TextLineCourse, ManyHotWordsAreAllShown) {
  std::vector<std::string> lines;
  // Word i lands on row i + 1, so the eleventh, w10, is on row 11.
  for (int i = 0; i < 11; ++i) lines.push_back("|w" + std::to_string(i) + "|");
  const RunResult run = RunTextChapter(lines);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 11, 3), "w10");
  EXPECT_EQ(run.dump.Attr(1, 11), 0x70);
}

TEST(TextLineCourse, ClickModeClicksEveryCharacter) {
  const RunResult run = RunTextChapter({"~Kab~k", "c"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<nlohmann::json> sound;
  for (const auto& e : run.trace)
    if (e.at("ev") == "tone" || e.at("ev") == "off") sound.push_back(e);
  ASSERT_EQ(sound.size(), 4u);
  const int t0 = sound[0].at("t");
  const std::vector<std::string> kinds = {"tone", "off", "tone", "off"};
  // Each character sounds for 1 ms and is followed by 30 ms of silence, so the second starts at
  // 31.
  const std::vector<int> times = {0, 1, 31, 32};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sound[i].at("ev"), kinds[i]) << i;
    EXPECT_EQ(sound[i].at("t").get<int>() - t0, times[i]) << i;
  }
  EXPECT_EQ(sound[0].at("hz"), 100);
  EXPECT_EQ(sound[2].at("hz"), 100);
  // Two characters at 31 ms each make 62; the c after ~k adds neither time nor sound.
  EXPECT_EQ(run.dump.time_ms, t0 + 62);
}

TEST(TextLineCourse, SlowModeTypesATenthOfASecondPerCharacter) {
  const RunResult run = RunTextChapter({"~Sabc~s", "de"});
  ASSERT_EQ(run.status, 0) << run.output;
  // Three characters at 100 ms each; "de" comes after ~s and takes no time.
  EXPECT_EQ(run.dump.time_ms, 300);
  EXPECT_TRUE(run.trace.empty());
}

TEST(TextLineCourse, BadLearnerTextSlotShowsTheNumberMessage) {
  const RunResult run = RunTextChapter({"a~Uxb"});
  EXPECT_EQ(run.status, 75);  // the message box waits for a key
  EXPECT_NE(run.dump.Row(19).find("Problem with the number in this Command."), std::string::npos);
  // Once the message is answered the line goes on: the faulty code and its x are dropped, and b
  // follows a directly.
  const RunResult answered = RunTextChapter({"a~Uxb"}, "Enter");
  EXPECT_EQ(answered.status, 0) << answered.output;
  EXPECT_EQ(answered.dump.Bytes(1, 1, 3), "ab ");
}

}  // namespace
}  // namespace docenta::testing
