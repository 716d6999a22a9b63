// The chapter menu as the player draws it from a menu file: headings, the frame styles with
// and without a shadow, positions and colours worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colour.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Colours all different, so that a cell drawn in the wrong pair shows.
constexpr std::uint8_t kHighFore = 14, kHighBack = 5, kNormFore = 11, kNormBack = 3,
                       kFrameFore = 10;
constexpr std::uint8_t kNormal = AttrOf(kNormFore, kNormBack);
constexpr std::uint8_t kFrame = AttrOf(kFrameFore, kNormBack);
constexpr std::uint8_t kHeading = AttrOf(kHighFore, kNormBack);
constexpr std::uint8_t kShadow = AttrOf(kNormFore, 0);

Dump ShowMenuOf(const MenuSpec& spec) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#MCOURSE", "#X"}));
  dir.Write("COURSE.MNU", MenuFileBytes(spec));
  const RunResult r = RunHeadless(dir, "course", "");
  EXPECT_EQ(r.dump.stopped, "input");
  return r.dump;
}

MenuSpec Spec(std::uint8_t frame_style, const std::string& title, const std::string& subtitle,
              const std::vector<std::string>& items) {
  MenuSpec spec;
  spec.title = title;
  spec.subtitle = subtitle;
  spec.screen_back = 0;
  spec.high_fore = kHighFore;
  spec.high_back = kHighBack;
  spec.norm_fore = kNormFore;
  spec.norm_back = kNormBack;
  spec.frame_fore = kFrameFore;
  spec.frame_style = frame_style;
  for (std::size_t i = 0; i < items.size(); ++i) {
    spec.entries.push_back({items[i], "CH" + std::to_string(i + 1)});
  }
  return spec;
}

void ExpectText(const Dump& d, int x, int y, const std::string& text, std::uint8_t attr) {
  EXPECT_EQ(d.Bytes(x, y, static_cast<int>(text.size())), text) << "at " << x << "," << y;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(d.Attr(x + i, y), attr) << "at " << x + i << "," << y;
  }
}

void ExpectItem(const Dump& d, int x, int y, const std::string& text, bool highlighted) {
  ExpectText(d, x, y, text, highlighted ? AttrOf(kHighFore, kHighBack) : kNormal);
  EXPECT_EQ(d.Char(x - 1, y), highlighted ? 16 : ' ') << "pointer at " << x - 1 << "," << y;
  EXPECT_EQ(d.Attr(x - 1, y), highlighted ? AttrOf(kFrameFore, kHighBack) : kNormal)
      << "pointer at " << x - 1 << "," << y;
}

// Blanks in the menu's colours over a rectangle, apart from the cells listed.
void ExpectBlankRow(const Dump& d, int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) {
    EXPECT_EQ(d.Char(x, y), ' ') << x << "," << y;
    EXPECT_EQ(d.Attr(x, y), kNormal) << x << "," << y;
  }
}

void ExpectShadow(const Dump& d, int left, int top, int right, int bottom) {
  for (int y = top + 1; y <= bottom + 1; ++y) {
    EXPECT_EQ(d.Char(left - 1, y), ' ') << "shadow column, row " << y;
    EXPECT_EQ(d.Attr(left - 1, y), kShadow) << "shadow column, row " << y;
  }
  for (int x = left; x <= right - 2; ++x) {
    EXPECT_EQ(d.Char(x, bottom + 1), ' ') << "shadow row, column " << x;
    EXPECT_EQ(d.Attr(x, bottom + 1), kShadow) << "shadow row, column " << x;
  }
  EXPECT_NE(d.Attr(left - 1, top), kShadow);
  EXPECT_NE(d.Attr(right - 1, bottom + 1), kShadow);
  EXPECT_NE(d.Attr(right + 1, top + 1), kShadow);
}

TEST(ChapterMenuDrawing, DoubleFrameWithShadowAndTwoHeadings) {
  // W = 6, E = 3: D = 6 + 7 + 3 = 16, left 32, right 48. H = 3, T = 3 + 3 + 3 + 1 = 10, top 10,
  // bottom 10 + 10 - 2 = 18. Items in column 32 + 3 + 1 + 1 = 37 from row 10 + 1 + 3 = 14.
  const Dump d = ShowMenuOf(Spec(7, "Main Menu", "Pick a chapter", {"Intro", "Lesson"}));
  EXPECT_EQ(d.Char(32, 10), 201);
  EXPECT_EQ(d.Char(48, 10), 187);
  EXPECT_EQ(d.Char(32, 18), 200);
  EXPECT_EQ(d.Char(48, 18), 188);
  EXPECT_EQ(d.Char(40, 18), 205);
  EXPECT_EQ(d.Char(32, 14), 186);
  EXPECT_EQ(d.Attr(32, 10), kFrame);
  EXPECT_EQ(d.Attr(48, 18), kFrame);
  ExpectShadow(d, 32, 10, 48, 18);

  ExpectText(d, 36, 11, "Main Menu", kHeading);  // centred in the 17 columns 32..48
  ExpectBlankRow(d, 33, 35, 11);
  ExpectText(d, 33, 12, "Pick a chapter", kHeading);
  ExpectBlankRow(d, 33, 47, 13);  // the blank line under the headings
  ExpectItem(d, 37, 14, "Intro ", true);
  ExpectItem(d, 37, 15, "Lesson", false);
  ExpectItem(d, 37, 16, "QUIT  ", false);
  ExpectBlankRow(d, 33, 47, 17);  // the blank line under the items
}

TEST(ChapterMenuDrawing, HeadingBarStyleInTwoColumns) {
  // Six chapters: two columns of W = 9, E = 1: D = 6 + 20 + 1 = 27, left 26, right 53. H = 3
  // (title, blank, bar), T = 2 + 4 + 3 + 1 = 10, bottom 18. The bar of 223 on row 10, the title
  // on row 11, the line of 196 on row 12, the items from row 14 in columns 31 and 41.
  std::vector<std::string> items;
  for (int k = 1; k <= 6; ++k) items.push_back("Chapter " + std::to_string(k));
  const Dump d = ShowMenuOf(Spec(5, "Contents", "", items));
  ExpectText(d, 26, 10, std::string(28, static_cast<char>(223)), kFrame);
  ExpectText(d, 36, 11, "Contents", kHeading);
  ExpectText(d, 26, 12, std::string(28, static_cast<char>(196)), kFrame);
  ExpectBlankRow(d, 26, 53, 13);
  ExpectItem(d, 31, 14, "Chapter 1", true);
  ExpectItem(d, 41, 14, "Chapter 2", false);
  ExpectItem(d, 41, 16, "Chapter 6", false);
  ExpectItem(d, 31, 17, "QUIT     ", false);
  ExpectBlankRow(d, 40, 53, 17);
  ExpectBlankRow(d, 26, 53, 18);
  // No side or bottom lines.
  for (int y = 13; y <= 18; ++y) {
    EXPECT_EQ(d.Char(26, y), ' ') << y;
    EXPECT_EQ(d.Char(53, y), ' ') << y;
  }
  ExpectShadow(d, 26, 10, 53, 18);
}

TEST(ChapterMenuDrawing, NoFrameAndALoneSubtitleOnTheTopRow) {
  // W = 4, E = 0: D = 6 + 5 = 11, left 34, right 45. H = 2, T = 5, rows 10..14. The subtitle
  // takes the title's row (the top row: there is no frame); items in column 38 from row 12.
  for (std::uint8_t style : {0, 12}) {  // a style above 9 reads as no frame
    const Dump d = ShowMenuOf(Spec(style, "", "Sub", {"Only"}));
    ExpectText(d, 38, 10, "Sub", kHeading);
    ExpectBlankRow(d, 34, 37, 10);
    ExpectBlankRow(d, 41, 45, 10);
    ExpectBlankRow(d, 34, 45, 11);
    ExpectItem(d, 38, 12, "Only", true);
    ExpectItem(d, 38, 13, "QUIT", false);
    ExpectBlankRow(d, 34, 36, 13);
    ExpectBlankRow(d, 34, 45, 14);
    EXPECT_NE(d.Attr(33, 12), kNormal) << +style;
    EXPECT_NE(d.Attr(46, 12), kNormal) << +style;
    EXPECT_NE(d.Attr(34, 15), kNormal) << +style;
    EXPECT_NE(d.Attr(35, 15), kShadow) << +style;
  }
}

}  // namespace
}  // namespace docenta::testing
