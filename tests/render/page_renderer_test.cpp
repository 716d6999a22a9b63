#include "render/page_renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "render/blink.h"
#include "render/font8x16.h"

namespace docenta::render {
namespace {

using screen::Cell;
using screen::CursorShape;
using screen::TextPage;

constexpr CursorShape kHidden{0x20, 0};

Rgb Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// The pixel at column px, row py (0-based) inside cell (x, y).
Rgb CellPixel(const Image& image, int x, int y, int px, int py) {
  return image.At((x - 1) * 9 + px, (y - 1) * 16 + py);
}

Image RenderOne(Cell cell, Look look = {}, CursorShape shape = kHidden, int x = 1, int y = 1) {
  TextPage page;
  page.Set(x, y, cell);
  page.cursor_x = x;
  page.cursor_y = y;
  return RenderPage(page, shape, look);
}

TEST(PageRenderer, TheScreenIs720By400Pixels) {
  const Image image = RenderPage(TextPage{}, kHidden, {});
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 400);
  EXPECT_EQ(image.rgba.size(), 720u * 400u * 4u);
  EXPECT_EQ(image.rgba[3], 0xFF);  // opaque
}

TEST(PageRenderer, ForegroundsAreTheSixteenVgaColoursAndBackgroundsTheFirstEight) {
  const std::uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    const Image full = RenderOne({0xDB, static_cast<std::uint8_t>(colour)});
    EXPECT_EQ(CellPixel(full, 1, 1, 3, 3), Hex(vga[colour])) << colour;
    if (colour < 8) {
      const Image blank = RenderOne({' ', static_cast<std::uint8_t>(colour << 4)});
      EXPECT_EQ(CellPixel(blank, 1, 1, 3, 3), Hex(vga[colour])) << colour;
    }
  }
  // Bit 7 is the blink, not a bright background.
  const Image blinking = RenderOne({' ', 0x9F});
  EXPECT_EQ(CellPixel(blinking, 1, 1, 3, 3), Hex(vga[1]));
}

TEST(PageRenderer, GlyphsArePlacedInTheirCellsRowByRow) {
  // The last cell of the screen, so that a wrong stride or offset shows.
  const Image image = RenderOne({'A', 0x1E}, {}, kHidden, 80, 25);
  const Glyph8x16& a = kFont8x16['A'];
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool lit = (a[static_cast<std::size_t>(row)] >> (7 - column)) & 1;
      EXPECT_EQ(CellPixel(image, 80, 25, column, row), lit ? Hex(0xFFFF55) : Hex(0x0000AA))
          << row << "," << column;
    }
  }
  EXPECT_EQ(CellPixel(image, 79, 25, 4, 7), Hex(0x000000));  // the neighbour is untouched
}

// The 9th column repeats the 8th for the line-drawing codes C0h..DFh and is background for
// every other code.
TEST(PageRenderer, TheNinthColumnRepeatsTheEighthOnlyForC0ToDF) {
  struct Case {
    std::uint8_t code;
    bool repeats;
  };
  const Case cases[] = {{0xC0, true},  {0xC4, true},  {0xCD, true},  {0xDB, true},
                        {0xDF, true},  {0xBF, false}, {0xB3, false}, {0xE0, false},
                        {0xB0, false}, {'_', false},  {0x08, false}};
  for (const auto& c : cases) {
    const Image image = RenderOne({c.code, 0x0F});
    const Glyph8x16& glyph = kFont8x16[c.code];
    for (int row = 0; row < 16; ++row) {
      const bool eighth = glyph[static_cast<std::size_t>(row)] & 1;
      const bool ninth = CellPixel(image, 1, 1, 8, row) == Hex(0xFFFFFF);
      EXPECT_EQ(ninth, c.repeats && eighth) << std::hex << int(c.code) << " row " << row;
    }
  }
  // A row of horizontal lines joins across the cells.
  TextPage page;
  for (int x = 1; x <= 3; ++x) page.Set(x, 1, {0xC4, 0x07});
  const Image line = RenderPage(page, kHidden, {});
  for (int px = 0; px < 27; ++px) EXPECT_EQ(line.At(px, 7), Hex(0xAAAAAA)) << px;
}

TEST(PageRenderer, BlinkingForegroundsShowInTheOnPhaseAndVanishInTheOff) {
  const Cell blinking{0xDB, 0x9E};  // yellow on blue, blinking
  const Cell steady{0xDB, 0x1E};
  EXPECT_EQ(CellPixel(RenderOne(blinking, {false, true}), 1, 1, 2, 2), Hex(0xFFFF55));
  EXPECT_EQ(CellPixel(RenderOne(blinking, {false, false}), 1, 1, 2, 2), Hex(0x0000AA));
  EXPECT_EQ(CellPixel(RenderOne(steady, {false, false}), 1, 1, 2, 2), Hex(0xFFFF55));
}

TEST(Blink, AboutTwiceASecondInEqualHalvesStartingShown) {
  struct Case {
    std::int64_t ms;
    bool on;
    std::int64_t next_change_ms;
  };
  const Case cases[] = {{0, true, 250},    {249, true, 250}, {250, false, 500},
                        {499, false, 500}, {500, true, 750}, {10'000, true, 10'250}};
  for (const auto& c : cases) {
    EXPECT_EQ(BlinkOnAt(c.ms), c.on) << c.ms;
    EXPECT_EQ(NextBlinkChangeMs(c.ms), c.next_change_ms) << c.ms;
  }
}

// The kit's scan lines count in the cell of its adapter: 8 lines on colour, 14 on monochrome.
TEST(CursorRows, ScanLinesAreStretchedToTheSixteenRowsOfTheCell) {
  struct Case {
    CursorShape shape;
    bool mono;
    std::optional<CursorRows> rows;
  };
  const Case cases[] = {
      {{6, 7}, false, CursorRows{12, 15}},   // the colour underline
      {{0, 7}, false, CursorRows{0, 15}},    // the colour block
      {{3, 4}, false, CursorRows{6, 9}},     // a bar in the middle
      {{12, 13}, true, CursorRows{13, 15}},  // the monochrome underline
      {{0, 13}, true, CursorRows{0, 15}},
      {{6, 31}, false, CursorRows{12, 15}},  // an end beyond the cell stops at its bottom
      {{8, 9}, false, std::nullopt},         // starts below the colour cell
      {{0x20, 0}, false, std::nullopt},      // bit 5: hidden
      {{0x26, 0x07}, false, std::nullopt},
      {{7, 6}, false, std::nullopt},  // start below end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CursorRowsOf(c.shape, c.mono), c.rows)
        << int(c.shape.start) << ".." << int(c.shape.end) << (c.mono ? " mono" : "");
  }
}

TEST(PageRenderer, TheCursorFillsItsRowsInTheCellsForeground) {
  const Image image = RenderOne({' ', 0x1E}, {}, CursorShape{6, 7}, 10, 5);
  for (int row = 0; row < 16; ++row) {
    const Rgb expected = row >= 12 ? Hex(0xFFFF55) : Hex(0x0000AA);
    for (int column = 0; column < 9; ++column) {
      EXPECT_EQ(CellPixel(image, 10, 5, column, row), expected) << row << "," << column;
    }
  }
  // Hidden: nothing drawn.
  EXPECT_EQ(CellPixel(RenderOne({' ', 0x1E}, {}, kHidden, 10, 5), 10, 5, 4, 14), Hex(0x0000AA));
}

TEST(PageRenderer, TheMonochromeLookHasBrightReverseUnderlinedAndInvisibleText) {
  struct Case {
    std::uint8_t attr;
    std::uint32_t fore, back;
    bool underline;
  };
  const Case cases[] = {
      {0x07, 0xAAAAAA, 0x000000, false},  // normal
      {0x0F, 0xFFFFFF, 0x000000, false},  // bright
      {0x70, 0x000000, 0xAAAAAA, false},  // reverse
      {0x01, 0xAAAAAA, 0x000000, true},   // underline
      {0x09, 0xFFFFFF, 0x000000, true},   // bright underline
      {0x00, 0x000000, 0x000000, false},  // nothing shown
      {0x1E, 0xFFFFFF, 0x000000, false},  // colours are light on black
  };
  for (const auto& c : cases) {
    const Image image = RenderOne({0xDF, c.attr}, {true, true});  // upper half block
    EXPECT_EQ(CellPixel(image, 1, 1, 2, 2), Hex(c.fore)) << std::hex << int(c.attr);
    EXPECT_EQ(CellPixel(image, 1, 1, 2, 10), Hex(c.back)) << std::hex << int(c.attr);
    EXPECT_EQ(CellPixel(image, 1, 1, 2, 14), c.underline ? Hex(c.fore) : Hex(c.back))
        << std::hex << int(c.attr);
  }
  // Blinking hides the text and its underline in the off phase.
  const Image off = RenderOne({0xDF, 0x81}, {true, false});
  EXPECT_EQ(CellPixel(off, 1, 1, 2, 2), Hex(0x000000));
  EXPECT_EQ(CellPixel(off, 1, 1, 2, 14), Hex(0x000000));
}

TEST(Image, ScalingMakesEachPixelASquare) {
  TextPage page;
  page.Set(2, 1, {'A', 0x1E});
  const Image one = RenderPage(page, kHidden, {});
  const Image three = ScaleNearest(one, 3);
  ASSERT_EQ(three.width, 2160);
  ASSERT_EQ(three.height, 1200);
  for (int y = 0; y < 16; ++y) {
    for (int x = 9; x < 18; ++x) {
      for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(three.At(x * 3 + i % 3, y * 3 + i / 3), one.At(x, y)) << x << "," << y;
      }
    }
  }
}

// --- The renderer that redraws only what changed. ---

std::set<std::pair<int, int>> CellsOf(const std::vector<CellRect>& rects) {
  std::set<std::pair<int, int>> cells;
  for (const CellRect& r : rects) {
    for (int y = r.y; y < r.y + r.rows; ++y) {
      for (int x = r.x; x < r.x + r.columns; ++x) {
        EXPECT_TRUE(cells.emplace(x, y).second) << "cell " << x << "," << y << " twice";
      }
    }
  }
  return cells;
}

struct Incremental : ::testing::Test {
  Incremental() {
    page.Fill({' ', 0x17});
    page.cursor_x = 1;
    page.cursor_y = 1;
    renderer.Update(page, kHidden, true);
    page.ClearChanges();
  }
  // Updates, and checks that the kept picture equals a fresh one of the whole page.
  std::set<std::pair<int, int>> Update(CursorShape shape = kHidden, bool blink_on = true) {
    const std::set<std::pair<int, int>> cells = CellsOf(renderer.Update(page, shape, blink_on));
    page.ClearChanges();
    EXPECT_EQ(renderer.image().rgba, RenderPage(page, shape, {false, blink_on}).rgba);
    return cells;
  }
  TextPage page;
  PageRenderer renderer{false};
};

TEST(PageRendererUpdate, TheFirstUpdateDrawsTheWholeScreen) {
  PageRenderer fresh(false);
  TextPage page;
  const std::vector<CellRect> rects = fresh.Update(page, kHidden, true);
  EXPECT_EQ(rects, (std::vector<CellRect>{{1, 1, 80, 25}}));
  EXPECT_EQ(fresh.image().rgba, RenderPage(page, kHidden, {}).rgba);
}

// Runs of the same columns on rows one under the other are one rectangle; a run of other
// columns, or a row between them, starts another.
TEST_F(Incremental, RunsOfTheSameColumnsOnRowsUnderEachOtherAreOneRectangle) {
  for (int y = 4; y <= 6; ++y) {
    for (int x = 20; x <= 29; ++x) page.Set(x, y, {'b', 0x1E});
  }
  for (int x = 20; x <= 30; ++x) page.Set(x, 7, {'w', 0x1E});  // one column wider
  page.Set(50, 4, {'s', 0x1E});
  page.Set(50, 5, {'s', 0x1E});
  page.Set(50, 7, {'s', 0x1E});  // row 6 between
  page.Set(60, 5, {'l', 0x1E});
  page.Set(60, 6, {'l', 0x1E});
  page.Set(60, 7, {'l', 0x1E});
  const std::vector<CellRect> rects = renderer.Update(page, kHidden, true);
  const std::vector<CellRect> expected = {
      {20, 4, 10, 3}, {50, 4, 1, 2}, {60, 5, 1, 3}, {20, 7, 11, 1}, {50, 7, 1, 1}};
  EXPECT_EQ(rects, expected);
  page.ClearChanges();
  EXPECT_EQ(renderer.image().rgba, RenderPage(page, kHidden, {}).rgba);
}

TEST_F(Incremental, OnlyTheChangedCellsAreRedrawnInRunsAlongTheRows) {
  for (int x = 10; x <= 12; ++x) page.Set(x, 3, {'x', 0x1E});
  page.Set(40, 3, {'y', 0x1E});
  page.Set(80, 5, {'z', 0x4F});  // the end of one row and the start of the next: two runs
  page.Set(1, 6, {'z', 0x4F});
  const std::vector<CellRect> rects = renderer.Update(page, kHidden, true);
  const std::vector<CellRect> expected = {
      {10, 3, 3, 1}, {40, 3, 1, 1}, {80, 5, 1, 1}, {1, 6, 1, 1}};
  EXPECT_EQ(rects, expected);
  page.ClearChanges();
  EXPECT_EQ(renderer.image().rgba, RenderPage(page, kHidden, {}).rgba);
  EXPECT_TRUE(Update().empty());  // nothing changed since
}

TEST_F(Incremental, ACursorMoveRedrawsTheCellItLeftAndTheCellItEntered) {
  EXPECT_EQ(Update(CursorShape{6, 7}), (std::set<std::pair<int, int>>{{1, 1}}));
  page.cursor_x = 30;
  page.cursor_y = 12;
  EXPECT_EQ(Update(CursorShape{6, 7}), (std::set<std::pair<int, int>>{{1, 1}, {30, 12}}));
  EXPECT_EQ(Update(CursorShape{0, 7}), (std::set<std::pair<int, int>>{{30, 12}}));
  EXPECT_EQ(Update(kHidden), (std::set<std::pair<int, int>>{{30, 12}}));
}

TEST_F(Incremental, TheBlinkRedrawsExactlyTheBlinkingCells) {
  EXPECT_FALSE(renderer.ShowsBlinkingCells());
  page.Set(5, 5, {'B', 0x9E});
  page.Set(70, 20, {'C', 0x8F});
  Update();
  EXPECT_TRUE(renderer.ShowsBlinkingCells());
  EXPECT_EQ(Update(kHidden, false), (std::set<std::pair<int, int>>{{5, 5}, {70, 20}}));
  EXPECT_TRUE(Update(kHidden, false).empty());
  EXPECT_EQ(Update(kHidden, true), (std::set<std::pair<int, int>>{{5, 5}, {70, 20}}));
  page.Set(5, 5, {'B', 0x1E});
  page.Set(70, 20, {'C', 0x0F});
  Update();
  EXPECT_FALSE(renderer.ShowsBlinkingCells());
}

}  // namespace
}  // namespace docenta::render
