#include "screen/text_page.h"

namespace docenta::screen {

Cell TextPage::Get(int x, int y) const {
  if (!Contains(x, y)) return Cell{};
  return cells_[Index(x, y)];
}

void TextPage::Set(int x, int y, Cell cell) {
  if (!Contains(x, y)) return;
  const int i = Index(x, y);
  if (cells_[i] == cell) return;
  cells_[i] = cell;
  changed_.set(i);
}

void TextPage::Fill(Cell cell) {
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) Set(x, y, cell);
}

void TextPage::CopyCellsFrom(const TextPage& other) {
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) Set(x, y, other.Get(x, y));
}

}  // namespace docenta::screen
