// Wipes from the screen stores, block copies and moves, and the single scroll step.
#include <vector>

#include "screen/clock.h"
#include "screen/screen_kit.h"

namespace docenta::screen {
namespace {

constexpr int kColumns = TextPage::kColumns;
constexpr std::uint16_t kWipeStepMs = 50;

// A rectangle given by inclusive corners. OnScreen asks for both corners on the page and in order,
// which puts each cell between them on the page too; the block operations below test it before
// they read or blank anything.
struct Rect {
  int x1, y1, x2, y2;
  bool OnScreen() const {
    return x1 <= x2 && y1 <= y2 && TextPage::Contains(x1, y1) && TextPage::Contains(x2, y2);
  }
};

// Copies the rectangle of from to the place of to whose top-left corner is (x, y), through a
// buffer so that the two may overlap; what falls off the screen is dropped.
void CopyCells(const TextPage& from, Rect r, TextPage& to, int x, int y) {
  std::vector<Cell> cells;
  for (int row = r.y1; row <= r.y2; ++row)
    for (int col = r.x1; col <= r.x2; ++col) cells.push_back(from.Get(col, row));
  // Cells come out in the row order they went in. The index moves on even for a cell that lands
  // off the page, so the ones after it stay in step.
  std::size_t i = 0;
  for (int row = 0; row <= r.y2 - r.y1; ++row)
    for (int col = 0; col <= r.x2 - r.x1; ++col) to.Set(x + col, y + row, cells[i++]);
}

void Blank(TextPage& page, Rect r) {
  for (int row = r.y1; row <= r.y2; ++row)
    for (int col = r.x1; col <= r.x2; ++col) {
      Cell cell = page.Get(col, row);
      cell.ch = ' ';
      page.Set(col, row, cell);
    }
}

// Shared by the whole-screen and the rectangle wipes: inside r, step by step, a growing part
// of the store's rectangle is put at the edge it enters from.
void Wipe(const TextPage& store, TextPage& visible, Rect r, ScreenKit::Direction direction,
          Clock& clock) {
  using Direction = ScreenKit::Direction;
  // Each step redraws the whole part shown so far, one row or column larger than before, and the
  // last step puts all of r in its own place.
  switch (direction) {
    case Direction::Up:
      // For rows 5..8, i = 8 puts store row 5 at row 8, i = 7 puts rows 5..6 at row 7, and i = 5
      // ends with rows 5..8 at row 5.
      for (int i = r.y2; i >= r.y1; --i) {
        CopyCells(store, Rect{r.x1, r.y1, r.x2, r.y2 + r.y1 - i}, visible, r.x1, i);
        clock.DelayMs(kWipeStepMs);
      }
      break;
    case Direction::Down:
      // Here the target corner stays put and the source grows upwards from its last row: for rows
      // 5..8, first row 8 at row 5, then rows 7..8 at rows 5..6.
      for (int i = r.y1; i <= r.y2; ++i) {
        CopyCells(store, Rect{r.x1, r.y2 + r.y1 - i, r.x2, r.y2}, visible, r.x1, r.y1);
        clock.DelayMs(kWipeStepMs);
      }
      break;
    case Direction::Left:
      for (int i = r.x1; i <= r.x2; ++i)
        CopyCells(store, Rect{r.x1, r.y1, i, r.y2}, visible, r.x2 + r.x1 - i, r.y1);
      break;
    case Direction::Right:
      for (int i = r.x2; i >= r.x1; --i)
        CopyCells(store, Rect{i, r.y1, r.x2, r.y2}, visible, r.x1, r.y1);
      break;
  }
}

}  // namespace

void ScreenKit::SlideRestoreScreen(int n, Direction direction, Clock& clock) {
  if (!Display::ValidStore(n) || !display_.store(n)) return;
  const TextPage& store = *display_.store(n);
  TextPage& visible = display_.visible();
  Wipe(store, visible, Rect{1, 1, kColumns, ScreenRows()}, direction, clock);
  // Set after the wipe, so the cursor keeps its old place while the steps are shown.
  visible.cursor_x = store.cursor_x;
  visible.cursor_y = store.cursor_y;
  // Stores count from 1, the array of shapes from 0.
  display_.shape() = store_shapes_[n - 1];
}

// Just the source rectangle has to lie on the screen; a target that hangs over the edge loses the
// cells beyond it. The copy goes to the visible page even while a hidden one is active.
void ScreenKit::RestoreScreenBlock(int n, int x1, int y1, int x2, int y2, int x, int y) {
  const Rect r{x1, y1, x2, y2};
  if (!Display::ValidStore(n) || !display_.store(n) || !r.OnScreen()) return;
  CopyCells(*display_.store(n), r, display_.visible(), x, y);
}

void ScreenKit::SlideRestoreBlock(int n, Direction direction, int x1, int y1, int x2, int y2,
                                  Clock& clock) {
  const Rect r{x1, y1, x2, y2};
  if (!Display::ValidStore(n) || !display_.store(n) || !r.OnScreen()) return;
  Wipe(*display_.store(n), display_.visible(), r, direction, clock);
}

void ScreenKit::CopyScreenBlock(int x1, int y1, int x2, int y2, int x, int y) {
  const Rect r{x1, y1, x2, y2};
  if (!r.OnScreen()) return;
  TextPage& page = display_.active();
  CopyCells(page, r, page, x, y);
}

void ScreenKit::MoveScreenBlock(int x1, int y1, int x2, int y2, int x, int y) {
  const Rect r{x1, y1, x2, y2};
  if (!r.OnScreen()) return;
  TextPage& page = display_.active();
  // The block waits on a page of its own, because blanking comes before the copy is put down.
  // Moving columns 1..3 to column 2 blanks 1..3, then fills 2..4, so column 1 alone stays blank;
  // blanking last would wipe 2..3 of the result.
  TextPage block;
  CopyCells(page, r, block, 1, 1);
  Blank(page, r);
  CopyCells(block, Rect{1, 1, x2 - x1 + 1, y2 - y1 + 1}, page, x, y);
}

void ScreenKit::ScrollBlock(int x1, int y1, int x2, int y2, Direction direction) {
  const Rect r{x1, y1, x2, y2};
  if (!r.OnScreen()) return;
  TextPage& page = display_.active();
  switch (direction) {
    case Direction::Left:
      // The copy must come before the blanking, or blanks would be carried into the next column. A
      // rectangle one column wide has nothing to copy and is just blanked.
      if (x2 > x1) CopyCells(page, Rect{x1 + 1, y1, x2, y2}, page, x1, y1);
      Blank(page, Rect{x2, y1, x2, y2});
      break;
    case Direction::Right:
      if (x2 > x1) CopyCells(page, Rect{x1, y1, x2 - 1, y2}, page, x1 + 1, y1);
      Blank(page, Rect{x1, y1, x1, y2});
      break;
    case Direction::Up:
      if (y2 > y1) CopyCells(page, Rect{x1, y1 + 1, x2, y2}, page, x1, y1);
      Blank(page, Rect{x1, y2, x2, y2});
      break;
    case Direction::Down:
      if (y2 > y1) CopyCells(page, Rect{x1, y1, x2, y2 - 1}, page, x1, y1 + 1);
      Blank(page, Rect{x1, y1, x2, y1});
      break;
  }
}

}  // namespace docenta::screen
