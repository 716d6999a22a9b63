#pragma once
// The text page as the VGA shows it in text mode: 80 x 25 cells of 9 x 16 pixels, 720 x 400 in
// all. The glyphs are 8 pixels wide; the 9th column repeats the 8th for the line-drawing codes
// C0h..DFh, so that their lines join, and shows the background for every other code.
#include <cstdint>
#include <optional>
#include <vector>

#include "render/image.h"
#include "screen/text_page.h"

namespace docenta::render {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kScreenWidth = screen::TextPage::kColumns * kCellWidth;  // 720
inline constexpr int kScreenHeight = screen::TextPage::kRows * kCellHeight;   // 400

// What the renderer is asked to show besides the cells.
struct Look {
  bool mono = false;     // the monochrome adapter's look (and its cursor lines)
  bool blink_on = true;  // the shown half of the blink; screenshots use it
};

// The pixel rows of the cell that the cursor fills, or nothing for a hidden cursor. The screen
// kit's scan lines count in the cell of the adapter it speaks to (8 lines on colour, 14 on
// monochrome) and are stretched to the 16 rows of the cell.
struct CursorRows {
  int first = 0;
  int last = 0;
  friend bool operator==(const CursorRows&, const CursorRows&) = default;
};
std::optional<CursorRows> CursorRowsOf(screen::CursorShape shape, bool mono);

// A rectangle of cells, 1-based column and row, and its size in pixels.
struct CellRect {
  int x = 1, y = 1, columns = 1, rows = 1;
  int pixel_x() const { return (x - 1) * kCellWidth; }
  int pixel_y() const { return (y - 1) * kCellHeight; }
  int pixel_width() const { return columns * kCellWidth; }
  int pixel_height() const { return rows * kCellHeight; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The whole screen at once, for screenshots.
Image RenderPage(const screen::TextPage& page, screen::CursorShape shape, Look look);

// Keeps the picture of the screen for a host that shows it continuously and redraws only what
// changed since the last call: the cells the page marks as changed, the cells the cursor left
// and entered, and the blinking cells when the blink phase turns.
class PageRenderer {
 public:
  explicit PageRenderer(bool mono);

  const Image& image() const { return image_; }

  // Redraws what changed (everything on the first call) and returns the redrawn cells as
  // rectangles: runs along the rows, with runs of the same columns on rows one under the other
  // put together. The page's change marks are left for the caller to clear.
  std::vector<CellRect> Update(const screen::TextPage& page, screen::CursorShape shape,
                               bool blink_on);

  // Whether a blinking cell is on the screen, so that the blink needs a timer.
  bool ShowsBlinkingCells() const { return blinking_cells_ > 0; }

 private:
  bool mono_;
  Image image_;
  bool drawn_ = false;
  screen::CursorShape shape_;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  bool blink_on_ = true;
  int blinking_cells_ = 0;
};

}  // namespace docenta::render
