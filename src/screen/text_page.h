#pragma once
// Text memory: 80 x 25 cells of a code page 437 character and an attribute byte, with the
// cursor of the page and a change mark per cell so that a host sends only what changed.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace docenta::screen {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorShape {
  std::uint8_t start = 6;  // scan lines; start above end (bit 5 set) hides the cursor
  std::uint8_t end = 7;
  bool visible() const { return (start & 0x20) == 0 && start <= end; }
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

class TextPage {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  static bool Contains(int x, int y) { return x >= 1 && x <= kColumns && y >= 1 && y <= kRows; }

  // Coordinates are 1-based; reads outside give a blank, writes outside do nothing.
  // Inline: every write of text goes through them, a cell at a time.
  Cell Get(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : Cell{}; }
  void Set(int x, int y, Cell cell) {
    if (!Contains(x, y)) return;
    const int i = Index(x, y);
    if (cells_[i] == cell) return;
    cells_[i] = cell;
    changed_.set(i);
  }
  // Puts text's characters with one attribute from (x, y) rightwards as far as the row goes,
  // as Set would one by one; returns how many were put (none when (x, y) is off the page).
  std::size_t PutRun(int x, int y, std::uint8_t attr, std::string_view text);
  void Fill(Cell cell);
  void CopyCellsFrom(const TextPage& other);  // cells only, marks what changed

  int cursor_x = 1;
  int cursor_y = 1;

  // Change marks, for the host that shows this page.
  bool Changed(int x, int y) const { return changed_[Index(x, y)]; }
  void ClearChanges() { changed_.reset(); }
  // Copies the changed cells and the cursor position into shown (a host's copy of what it
  // shows, which keeps its own marks of what to redraw), then clears this page's marks.
  void TakeChangesInto(TextPage& shown);

 private:
  static int Index(int x, int y) { return (y - 1) * kColumns + (x - 1); }
  std::array<Cell, kColumns * kRows> cells_{};
  std::bitset<kColumns * kRows> changed_;
};

}  // namespace docenta::screen
