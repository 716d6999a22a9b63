/*
 * Writes cells so that a change mark is set only where a cell's value differs from what it held,
 * and passes the marked cells to a second page, whose own marks then tell what to redraw.
 */
#include "screen/text_page.h"

#include <algorithm>

namespace docenta::screen {

std::size_t TextPage::PutRun(int x, int y, std::uint8_t attr, std::string_view text) {
  if (!Contains(x, y)) return 0;
  // From x = 78 there are 80 - 78 + 1 = 3 cells left, so longer text is cut, not wrapped.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kColumns - x + 1));
  const int first = Index(x, y);
  for (std::size_t i = 0; i < n; ++i) {
    const Cell cell{static_cast<std::uint8_t>(text[i]), attr};
    Cell& here = cells_[first + static_cast<int>(i)];
    if (here == cell) continue;
    here = cell;
    changed_.set(first + i);
  }
  return n;
}

void TextPage::Fill(Cell cell) {
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) Set(x, y, cell);
}

void TextPage::CopyCellsFrom(const TextPage& other) {
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) Set(x, y, other.Get(x, y));
}

void TextPage::TakeChangesInto(TextPage& shown) {
  for (int y = 1; y <= kRows; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      if (Changed(x, y)) shown.Set(x, y, Get(x, y));
    }
  }
  // The loop above reads these marks, so they are cleared only after it.
  ClearChanges();
  shown.cursor_x = cursor_x;
  shown.cursor_y = cursor_y;
}

}  // namespace docenta::screen
