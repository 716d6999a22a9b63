/*
 * Turns a page of character cells and a cursor into pixels, either as a whole new image or by
 * keeping one and redrawing the cells that differ. Both ways go through DrawCell, which paints one
 * complete cell. Update first marks cells, then draws them in reading order while collecting runs,
 * and StackRuns merges the runs into rectangles. The cursor, shape and blink phase of the last
 * call decide what the next one marks, so they are stored only after the comparison.
 */
#include "render/page_renderer.h"

#include <algorithm>
#include <array>

#include "render/font8x16.h"
#include "render/palette.h"

namespace docenta::render {
namespace {

using screen::Cell;
using screen::TextPage;

constexpr int kColourCursorLines = 8;
constexpr int kMonoCursorLines = 14;
constexpr int kUnderlineRow = kCellHeight - 2;

bool RepeatsEighthColumn(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

void DrawCell(Image& image, int x, int y, Cell cell, bool mono, bool blink_on,
              std::optional<CursorRows> cursor) {
  const CellLook look = LookOf(cell.attr, mono, blink_on);
  const Glyph8x16& glyph = kFont8x16[cell.ch];
  const int left = (x - 1) * kCellWidth;
  const int top = (y - 1) * kCellHeight;
  const std::array<std::uint8_t, 4> fore{look.fore.r, look.fore.g, look.fore.b, 0xFF};
  const std::array<std::uint8_t, 4> back{look.back.r, look.back.g, look.back.b, 0xFF};
  for (int row = 0; row < kCellHeight; ++row) {
    // The shift opens bit 0 for the ninth column: a glyph row of 0x81 becomes 0x102.
    int bits = glyph[static_cast<std::size_t>(row)] << 1;  // bit 8 is the leftmost pixel
    // Copies bit 1, the glyph's eighth column, into bit 0: a full row 0xFF becomes 0x1FE and then
    // 0x1FF.
    if (RepeatsEighthColumn(cell.ch)) bits |= (bits >> 1) & 1;
    const bool solid = (look.underline && row == kUnderlineRow) ||
                       (cursor && row >= cursor->first && row <= cursor->last);
    if (solid) bits = 0x1FF;
    std::uint8_t* pixel =
        image.rgba.data() + static_cast<std::size_t>(top + row) * image.stride_bytes() + left * 4;
    for (int column = 0; column < kCellWidth; ++column, pixel += 4) {
      const bool lit = (bits >> (kCellWidth - 1 - column)) & 1;
      std::copy_n(lit ? fore.data() : back.data(), 4, pixel);
    }
  }
}

// Runs of the same columns on rows one under the other become one rectangle: a screen that
// changed as a whole is one rectangle, not a run per row. runs come row by row, left to right.
std::vector<CellRect> StackRuns(const std::vector<CellRect>& runs) {
  std::vector<CellRect> stacked;
  // Indexes rather than pointers, because push_back on stacked may move its elements.
  std::vector<std::size_t> above;  // the rectangles that end on the row above the current one
  std::vector<std::size_t> here;   // those that end on the current row
  int row = 0;
  for (const CellRect& run : runs) {
    if (run.y != row) {
      // A skipped row leaves above empty, so a rectangle cannot grow across a gap.
      above = run.y == row + 1 ? here : std::vector<std::size_t>{};
      here.clear();
      row = run.y;
    }
    const auto same_columns = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
      return stacked[i].x == run.x && stacked[i].columns == run.columns;
    });
    if (same_columns != above.end()) {
      ++stacked[*same_columns].rows;
      here.push_back(*same_columns);
    } else {
      stacked.push_back(run);
      here.push_back(stacked.size() - 1);
    }
  }
  return stacked;
}

std::optional<CursorRows> CursorAt(const TextPage& page, int x, int y, screen::CursorShape shape,
                                   bool mono) {
  if (x != page.cursor_x || y != page.cursor_y) return std::nullopt;
  return CursorRowsOf(shape, mono);
}

}  // namespace

std::optional<CursorRows> CursorRowsOf(screen::CursorShape shape, bool mono) {
  if (!shape.visible()) return std::nullopt;
  const int lines = mono ? kMonoCursorLines : kColourCursorLines;
  // A start below the adapter's cell hides the cursor, while an end that is too large is cut to
  // the last line.
  if (shape.start >= lines) return std::nullopt;
  const int end = std::min<int>(shape.end, lines - 1);
  return CursorRows{shape.start * kCellHeight / lines, (end + 1) * kCellHeight / lines - 1};
}

Image RenderPage(const TextPage& page, screen::CursorShape shape, Look look) {
  Image image(kScreenWidth, kScreenHeight);
  for (int y = 1; y <= TextPage::kRows; ++y) {
    for (int x = 1; x <= TextPage::kColumns; ++x) {
      DrawCell(image, x, y, page.Get(x, y), look.mono, look.blink_on,
               CursorAt(page, x, y, shape, look.mono));
    }
  }
  return image;
}

PageRenderer::PageRenderer(bool mono) : mono_(mono), image_(kScreenWidth, kScreenHeight) {}

std::vector<CellRect> PageRenderer::Update(const TextPage& page, screen::CursorShape shape,
                                           bool blink_on) {
  std::array<std::array<bool, TextPage::kColumns + 1>, TextPage::kRows + 1> redraw{};
  const auto mark = [&](int x, int y) {
    // Before the first call the remembered cursor is 0, 0, which names no cell.
    if (TextPage::Contains(x, y)) redraw[y][x] = true;
  };
  const bool cursor_moved = page.cursor_x != cursor_x_ || page.cursor_y != cursor_y_;
  for (int y = 1; y <= TextPage::kRows; ++y) {
    for (int x = 1; x <= TextPage::kColumns; ++x) {
      const bool blinking = (page.Get(x, y).attr & 0x80) != 0;
      if (!drawn_ || page.Changed(x, y) || (blinking && blink_on != blink_on_)) mark(x, y);
    }
  }
  if (cursor_moved || !(shape == shape_)) {
    // Painting the old cell again without a cursor is what wipes the cursor out there.
    mark(cursor_x_, cursor_y_);
    mark(page.cursor_x, page.cursor_y);
  }

  std::vector<CellRect> runs;
  blinking_cells_ = 0;
  for (int y = 1; y <= TextPage::kRows; ++y) {
    for (int x = 1; x <= TextPage::kColumns; ++x) {
      if (redraw[y][x]) {
        const Cell cell = page.Get(x, y);
        DrawCell(image_, x, y, cell, mono_, blink_on, CursorAt(page, x, y, shape, mono_));
        // A run grows only by the next column of the same row: cells 3, 4, 5 and 9 give one run of
        // three columns and one of one.
        if (!runs.empty() && runs.back().y == y && runs.back().x + runs.back().columns == x) {
          ++runs.back().columns;
        } else {
          runs.push_back({x, y, 1, 1});
        }
      }
      // Counts over the whole page, redrawn or not, since ShowsBlinkingCells must also know of
      // unchanged cells.
      if ((page.Get(x, y).attr & 0x80) != 0) ++blinking_cells_;
    }
  }
  drawn_ = true;
  shape_ = shape;
  cursor_x_ = page.cursor_x;
  cursor_y_ = page.cursor_y;
  blink_on_ = blink_on;
  return StackRuns(runs);
}

}  // namespace docenta::render
