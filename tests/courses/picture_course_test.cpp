#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/font8x8.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

std::vector<std::string> PageWithLines(const std::string& command, int count) {
  std::vector<std::string> lines = {command};
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  lines.push_back("after");
  return lines;
}

// The row on which "line 1" stands in column x, 0 when none.
int FirstLineRow(const Dump& dump, int x) {
  for (int y = 1; y <= 25; ++y)
    if (dump.Bytes(x, y, 6) == "line 1") return y;
  return 0;
}

struct PlacementCase {
  std::string name;
  std::string command;
  int count;
  int column;
  int first_row;
};

class PageLinePlacement : public ::testing::TestWithParam<PlacementCase> {};

// The lines are vertically centred in the rows the page keeps for them, one row each, and the
// next chapter line follows them in the normal colours.
TEST_P(PageLinePlacement, LinesStartAtTheCentredRow) {
  const auto& c = GetParam();
  const RunResult run = RunTextChapter(PageWithLines(c.command, c.count));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(FirstLineRow(run.dump, c.column), c.first_row);
  const int last = c.first_row + c.count - 1;
  EXPECT_EQ(run.dump.Bytes(c.column, last, 5), "line ");
  EXPECT_EQ(run.dump.Bytes(c.column, last + 1, 5), "after");
  EXPECT_EQ(run.dump.Attr(c.column, last + 1), 0x0E);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLinePlacement,
                         ::testing::Values(PlacementCase{"RememberThree", "#AR,0,3", 3, 27, 14},
                                           PlacementCase{"RememberNine", "#AR,0,9", 9, 27, 11},
                                           PlacementCase{"RememberEleven", "#AR,0,11", 11, 27, 10},
                                           PlacementCase{"ResultsFourteen", "#AH,0,14", 14, 38, 7},
                                           PlacementCase{"ResultsOne", "#AH,0,1", 1, 38, 13},
                                           PlacementCase{"PointerThirteen", "#AP,0,13", 13, 28, 9},
                                           PlacementCase{"PointerTwo", "#AP,0,2", 2, 28, 14}),
                         [](const auto& info) { return info.param.name; });

TEST(PictureCourse, RememberPageHasItsPictureFrameAndLabel) {
  const RunResult run = RunTextChapter({"#AR,1,1", "abc"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(12, 15, 13), "V  \xD5\xD1\xC4\xD1\xB8     ");
  EXPECT_EQ(run.dump.Bytes(12, 17, 13),
            "\xC8\xCD\xCD\xB5 \xF0 \xC6\xCD\xCD\xCD\xCD"
            "C");
  EXPECT_EQ(run.dump.Bytes(12, 20, 13), "   \xD4\xBE\"\xD4\xBE     ");
  EXPECT_EQ(run.dump.Attr(12, 15), 0x0F);  // the clearing colours, kept by the picture
  EXPECT_EQ(run.dump.Char(25, 10), 201);
  EXPECT_EQ(run.dump.Char(65, 20), 188);
  EXPECT_EQ(run.dump.Attr(25, 10), 0x2F);
  EXPECT_EQ(run.dump.Char(40, 15), ' ');  // a frame only
  EXPECT_EQ(run.dump.Bytes(7, 14, 8), "REMEMBER");
  EXPECT_EQ(run.dump.Attr(7, 14), 0x4F);
  // Centred in 36 columns from column 27: an odd difference puts the extra blank in front.
  EXPECT_EQ(run.dump.Bytes(44, 15, 3), "abc");
  EXPECT_EQ(run.dump.Attr(44, 15), 0x0F);
}

TEST(PictureCourse, ResultsPageExplodesItsBoxBesideThePicture) {
  const RunResult run = RunTextChapter({"#AH,0,1", "text"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(36, 6), 201);
  EXPECT_EQ(run.dump.Attr(36, 6), 0x30);
  EXPECT_EQ(run.dump.Attr(50, 10), 0x30);  // filled
  EXPECT_EQ(run.dump.Bytes(38, 13, 4), "text");
  EXPECT_EQ(run.dump.Attr(38, 13), 0x30);
  EXPECT_EQ(run.dump.Bytes(5, 14, 6), "\xD6\xCD\xCD\xCD\xCD\xD2");  // picture row 11
  EXPECT_EQ(run.dump.Attr(5, 14), 0x0E);
}

TEST(PictureCourse, PointerPageDrawsItsPictureAtTheLeftEdge) {
  const RunResult run = RunTextChapter({"#AP,0,0"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 13, 6), "\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(run.dump.Bytes(1, 19, 6), "\xD0\xD0\xD0\xD0\xD0\xBE");
  EXPECT_EQ(run.dump.Char(26, 8), 201);
  EXPECT_EQ(run.dump.Attr(26, 8), 0x1E);
}

struct PageColourCase {
  std::string name;
  std::string command;  // one line, not centred
  int line_x, line_y;
  std::uint8_t cleared;  // the text area and the picture, which keeps the clearing colours
  int picture_x, picture_y;
  std::uint8_t lines;
};

class PageColours : public ::testing::TestWithParam<PageColourCase> {};

TEST_P(PageColours, ClearPictureAndLinesInThePagesOwnColours) {
  const auto& c = GetParam();
  const RunResult run = RunTextChapter({c.command, "abc"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Attr(1, 4), c.cleared);
  EXPECT_EQ(run.dump.Attr(80, 25), c.cleared);
  EXPECT_NE(run.dump.Char(c.picture_x, c.picture_y), ' ');
  EXPECT_EQ(run.dump.Attr(c.picture_x, c.picture_y), c.cleared);
  ASSERT_EQ(run.dump.Bytes(c.line_x, c.line_y, 3), "abc");
  for (int x = c.line_x; x < c.line_x + 3; ++x) EXPECT_EQ(run.dump.Attr(x, c.line_y), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageColours,
    ::testing::Values(PageColourCase{"Results", "#AH,0,1", 38, 13, 0x0E, 5, 14, 0x30},
                      PageColourCase{"Remember", "#AR,0,1", 27, 15, 0x0F, 12, 15, 0x0F},
                      PageColourCase{"Pointer", "#AP,0,1", 28, 15, 0x0F, 1, 13, 0x0F}),
    [](const auto& info) { return info.param.name; });

TEST(PictureCourse, LinedPageCentresEveryLineWithoutAFlagInItsColours) {
  const RunResult run = RunTextChapter({"#AL,2,12,1", "hi", "abc", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(2, 9), 201);
  EXPECT_EQ(run.dump.Char(78, 17), 188);
  EXPECT_EQ(run.dump.Bytes(2, 10, 6), "\xC7\xD7\xD7\xC4\xB2\xC4");
  EXPECT_EQ(run.dump.Attr(2, 9), 0x1C);
  EXPECT_EQ(run.dump.Attr(1, 25), 0x1C);  // the whole text area cleared in them
  // 42 columns from column 18: "hi" gets 20 blanks each side, "abc" one more in front.
  EXPECT_EQ(run.dump.Bytes(38, 12, 2), "hi");
  EXPECT_EQ(run.dump.Bytes(38, 13, 3), "abc");
  EXPECT_EQ(run.dump.Attr(38, 12), 0x1C);
  EXPECT_EQ(run.dump.Attr(18, 14), 0x0E);  // "after" in the normal colours
  EXPECT_EQ(run.dump.Bytes(18, 14, 5), "after");
}

TEST(PictureCourse, CaptionedPictureAtThirtyTen) {
  const RunResult run = RunTextChapter({"#AC,30,10,15,1,~Ycaption!", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(30, 10, 5), " \xDA\xD8\xBF ");
  EXPECT_EQ(run.dump.Bytes(30, 14, 5), " \xCF\xC1\xCF ");
  EXPECT_EQ(run.dump.Attr(30, 10), 0x1F);
  // Eight visible characters: from column 30 + 3 - 4, one row above the picture.
  EXPECT_EQ(run.dump.Bytes(29, 9, 8), "caption!");
  EXPECT_EQ(run.dump.Bytes(30, 16, 5), "after");
  EXPECT_EQ(run.dump.Attr(30, 16), 0x0E);
}

TEST(PictureCourse, CaptionWithoutColoursIsTakenAsTheColours) {
  const RunResult run = RunTextChapter({"#AC,30,10,caption", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Attr(31, 10), 0x00);
  EXPECT_EQ(run.dump.Row(9).find("caption"), std::string::npos);
  EXPECT_EQ(run.dump.Bytes(30, 16, 5), "after");
}

// The big letters of text in the band whose top is top, as the font draws them.
::testing::AssertionResult ShowsBigLetters(const Dump& dump, const std::string& text, int top,
                                           std::uint8_t attr) {
  const int start = (80 - 8 * static_cast<int>(text.size())) / 2;
  for (std::size_t j = 0; j < text.size(); ++j)
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit) {
        const int x = start + 8 * static_cast<int>(j) + 2 + bit;
        const int y = top + 1 + row;
        if (x > 80) continue;
        const bool set =
            (screen::kFont8x8[static_cast<std::uint8_t>(text[j])][row] & (0x80 >> bit));
        const bool shown = dump.Char(x, y) == 219;
        if (set != shown || (set && dump.Attr(x, y) != attr))
          return ::testing::AssertionFailure()
                 << "cell (" << x << ", " << y << ") of '" << text[j] << "'";
      }
  return ::testing::AssertionSuccess();
}

TEST(BigLetterCourse, CountFiveDrawsThreeBandsOverTheWholeScreen) {
  const RunResult run = RunTextChapter({"#TTitle", "#AB,5", "ABCD", "xy", "~Y!", "after"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(ShowsBigLetters(run.dump, "ABCD", 0, 0x0E));
  EXPECT_TRUE(ShowsBigLetters(run.dump, "xy", 8, 0x0E));
  EXPECT_TRUE(ShowsBigLetters(run.dump, "~Y!", 16, 0x0E));  // codes drawn as characters
  // A four-letter line's first pixel column is 26: the A's feet stand there.
  EXPECT_EQ(run.dump.Char(26, 3), 219);
  for (int y = 1; y <= 24; ++y) EXPECT_NE(run.dump.Char(25, y), 219) << y;
  EXPECT_EQ(run.dump.Row(2).find("Title"), std::string::npos);  // the title bar cleared too
  EXPECT_EQ(run.dump.Bytes(1, 1, 5), "after");                  // the cursor went home
}

// The PC ROM shapes, not a VGA console font's: its A is one pixel narrower (38 6C C6 FE ..),
// its zero has no slash and its question mark another hook.
TEST(BigLetterCourse, LettersDigitsAndSignsTakeThePcRomShapes) {
  const RunResult run = RunTextChapter({"#AB,1", "AH0?"});
  ASSERT_EQ(run.status, 0) << run.output;
  struct Case {
    char letter;
    std::uint8_t rows[8];
  };
  const Case cases[] = {
      {'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {'H', {0xCC, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0xCC, 0x00}},
      {'0', {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
      {'?', {0x78, 0xCC, 0x0C, 0x18, 0x30, 0x00, 0x30, 0x00}},
  };
  // Four letters from column 26, one band from row 10.
  for (int j = 0; j < 4; ++j)
    for (int row = 0; row < 8; ++row) {
      std::uint8_t shown = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (run.dump.Char(26 + 8 * j + bit, 10 + row) == 219) shown |= 0x80 >> bit;
      EXPECT_EQ(shown, cases[j].rows[row]) << cases[j].letter << " row " << row;
    }
}

TEST(BigLetterCourse, OneBandBelowTheTitleBarInItsColours) {
  const RunResult run = RunTextChapter({"#TTitle", "#AB,1,12,1", "Hello"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(ShowsBigLetters(run.dump, "Hello", 9, 0x1C));
  EXPECT_NE(run.dump.Row(2).find("Title"), std::string::npos);
  EXPECT_EQ(run.dump.Attr(1, 4), 0x1C);
  EXPECT_EQ(run.dump.Attr(1, 3), run.dump.Attr(1, 1));  // rows 1..3 not cleared
}

TEST(BigLetterCourse, TwoBandsAndALineCutToTenCharacters) {
  const RunResult run = RunTextChapter({"#AB,2", "0123456789XYZ", "\x82\xC9"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(ShowsBigLetters(run.dump, "0123456789", 5, 0x0E));
  EXPECT_TRUE(ShowsBigLetters(run.dump, "\x82\xC9", 15, 0x0E));  // codes above 127 too
}

TEST(PictureCourse, EveryPictureCommandEndsInTheNormalColours) {
  for (const std::string command : {"#A", "#AZ", "#AB,0,12,1", "#AC,1,1,12,1", "#AR,0,0"}) {
    const RunResult run = RunTextChapter({"~Y~bcoloured", command, "#C1,R25", "after"});
    ASSERT_EQ(run.status, 0) << command << run.output;
    EXPECT_EQ(run.dump.Bytes(1, 25, 5), "after") << command;
    EXPECT_EQ(run.dump.Attr(1, 25), 0x0E) << command;
  }
}

}  // namespace
}  // namespace docenta::testing
