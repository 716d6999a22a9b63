#include "help/pick_list_layout.h"

#include <algorithm>

namespace docenta::help {
namespace {

constexpr int kScreenColumns = 80;
constexpr int kDefaultTopRow = 7;
constexpr int kDefaultVisibleRows = 10;
// The frame, a marker, the tick, a blank before the text and a marker after it.
constexpr int kBoxBeyondText = 6;

// The widest text field whose box still fits between column 1 and 80 where it is placed.
int WidestField(const PickListSettings& s) {
  if (s.column == 0) return kScreenColumns - kBoxBeyondText;
  if (s.column_is_left) return kScreenColumns - s.column + 1 - kBoxBeyondText;
  return s.column - kBoxBeyondText;
}

}  // namespace

PickListLayout LayOutPickList(const PickListSettings& s, const std::vector<std::string>& items,
                              int screen_rows) {
  PickListLayout l;
  l.count = std::min<int>(static_cast<int>(items.size()), kPickListMaxItems);

  int width = s.item_width;
  if (width == 0) {
    std::size_t longest = 0;
    for (int i = 0; i < l.count; ++i) longest = std::max(longest, items[i].size());
    width = static_cast<int>(longest) + 1;
  }
  // An item too wide for the screen is cut, so that nothing is drawn off it.
  l.width = std::clamp(width, 0, std::max(0, WidestField(s)));
  const int box_width = l.width + kBoxBeyondText;

  l.rows = s.visible_rows != 0 ? s.visible_rows : kDefaultVisibleRows;
  l.rows = std::min(l.rows, l.count);

  if (s.column == 0) {
    l.left = (kScreenColumns - box_width) / 2;
    l.right = l.left + box_width - 1;
  } else if (s.column_is_left) {
    l.left = s.column;
    l.right = l.left + box_width - 1;
  } else {
    l.right = s.column;
    l.left = l.right - (box_width - 1);
  }
  // A frame column so near the edge that not even an empty field fits: the box moves in.
  if (l.right > kScreenColumns) {
    l.right = kScreenColumns;
    l.left = l.right - (box_width - 1);
  }
  if (l.left < 1) {
    l.left = 1;
    l.right = box_width;
  }

  // The frame needs two rows of the screen at least.
  l.top = std::min(s.top_row != 0 ? static_cast<int>(s.top_row) : kDefaultTopRow, screen_rows - 1);
  if (l.top + l.rows + 1 > screen_rows) {
    l.bottom = screen_rows;
    l.rows = l.bottom - (l.top + 1);
  } else {
    l.bottom = l.top + l.rows + 1;
  }
  l.scrolls = l.rows < l.count;
  return l;
}

}  // namespace docenta::help
