/*
 * Draws text, lines, boxes and windows as character cells on a text page, and keeps copies of the
 * screen in numbered stores. Drawing goes to the display's active page, which may be a hidden
 * store, while windows and the saving and restoring of screens work on the visible page. Text with
 * explicit colours ends in WriteWithAttr, and boxes pass from ExplodeBox through FillBox to
 * DrawBox and FillArea. Windows form a stack: opening one saves the cells it will cover, and
 * closing puts back those of the newest. Each store has its cursor shape in a parallel array, set
 * whenever the store is saved or created.
 */
#include "screen/screen_kit.h"

#include <algorithm>
#include <cstdlib>

#include "screen/colour.h"

namespace docenta::screen {
namespace {

constexpr int kColumns = TextPage::kColumns;
constexpr int kRows = TextPage::kRows;

// One code page 437 character for each part of a frame. FrameOf fills it by position, so the order
// of these fields must match its lists.
struct FrameChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// The whole int picks the style, and just the fallback narrows it to a character: 260 gives a
// frame of character 4, not frame style 4.
FrameChars FrameOf(int style) {
  switch (style) {
    case 0:
      return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1:
      return {218, 191, 192, 217, 196, 179};
    case 2:
      return {201, 187, 200, 188, 205, 186};
    case 3:
      return {214, 183, 211, 189, 196, 186};
    case 4:
      return {213, 184, 212, 190, 205, 179};
    default: {
      const auto ch = static_cast<std::uint8_t>(style);
      return {ch, ch, ch, ch, ch, ch};
    }
  }
}

// Unlike FrameOf, this narrows the style before choosing, so 257 draws as style 1. Styles 3 and 4
// give the horizontal character of the frame with the same number.
std::uint8_t HorizontalLineChar(int style) {
  const auto s = static_cast<std::uint8_t>(style);
  switch (s) {
    case 0:
      return ' ';
    case 1:
    case 3:
    case 6:
    case 8:
      return 196;
    case 2:
    case 4:
    case 7:
    case 9:
      return 205;
    default:
      return s;
  }
}

// Narrows first, as HorizontalLineChar does. Styles 3 and 4 swap sides here, since frame 3 has
// double verticals and frame 4 single ones.
std::uint8_t VerticalLineChar(int style) {
  const auto s = static_cast<std::uint8_t>(style);
  switch (s) {
    case 0:
      return ' ';
    case 1:
    case 4:
    case 6:
    case 8:
      return 179;
    case 2:
    case 3:
    case 7:
    case 9:
      return 186;
    default:
      return s;
  }
}

}  // namespace

// ---- Output ----

void ScreenKit::WriteWithAttr(int x, int y, std::uint8_t attr, std::string_view text) {
  TextPage& page = display_.active();
  // The limit counts characters from the start of the text, even those left of column 1, and the
  // break cuts at the right edge: "HELLO" at x = 78 writes H, E and L in columns 78 to 80.
  const std::size_t n = std::min<std::size_t>(text.size(), kColumns);
  for (std::size_t i = 0; i < n; ++i) {
    const int cx = x + static_cast<int>(i);
    if (cx > kColumns) break;
    page.Set(cx, y, Cell{static_cast<std::uint8_t>(text[i]), attr});
  }
}

void ScreenKit::WriteAt(int x, int y, std::uint8_t fore, std::uint8_t back, std::string_view text) {
  WriteWithAttr(x, y, AttrOf(fore, back), text);
}

void ScreenKit::WriteCentred(int x1, int x2, int y, std::uint8_t fore, std::uint8_t back,
                             std::string_view text) {
  const int span = x2 - x1 + 1;
  const int length = static_cast<int>(text.size());
  // An odd blank goes to the right: 5 characters in columns 1..80 leave 75, so 37 go before the
  // text and it starts at column 38. Text longer than the span starts at x1 and runs on past x2.
  const int x = length < span ? x1 + (span - length) / 2 : x1;
  WriteAt(x, y, fore, back, text);
}

void ScreenKit::PlainWriteAt(int x, int y, std::string_view text) {
  TextPage& page = display_.active();
  const std::size_t n = std::min<std::size_t>(text.size(), kColumns);
  for (std::size_t i = 0; i < n; ++i) {
    const int cx = x + static_cast<int>(i);
    if (cx > kColumns) break;
    // The cell is read first so that its attribute goes back unchanged with the new character.
    Cell cell = page.Get(cx, y);
    cell.ch = static_cast<std::uint8_t>(text[i]);
    page.Set(cx, y, cell);
  }
}

void ScreenKit::SetWriteColours(std::uint8_t fore, std::uint8_t back) {
  write_fore_ = fore;
  write_back_ = back;
}

void ScreenKit::WriteHere(std::string_view text) {
  TextPage& page = display_.active();
  const std::uint8_t attr = AttrOf(write_fore_, write_back_);
  int x = page.cursor_x;
  const int y = page.cursor_y;
  const auto cell_of = [attr](char c) { return Cell{static_cast<std::uint8_t>(c), attr}; };
  // As far as the row goes in one run.
  const std::size_t run = page.PutRun(x, y, attr, text);
  if (run == 0) {
    // Off the page: nothing shows, the cursor moves on as far as column 80.
    for (char c : text) {
      page.Set(x, y, cell_of(c));
      if (x < kColumns) ++x;
    }
    page.cursor_x = x;
    return;
  }
  // From column 78 a run of 3 would give 81, so the cursor is held at column 80.
  page.cursor_x = std::min(x + static_cast<int>(run), kColumns);
  // Whatever is left overwrites column 80 in turn: the cell ends with the last of it, and is
  // marked changed when any of it differed from the cell on the way.
  const std::string_view rest = text.substr(run);
  if (rest.empty()) return;
  const Cell before = page.Get(kColumns, y);
  const auto differs =
      std::find_if(rest.begin(), rest.end(), [&](char c) { return cell_of(c) != before; });
  if (differs == rest.end()) return;
  // Two writes, so that a passing change counts: if the cell holds A and the rest is "BA", B is
  // written and then A, and the cell ends as it began yet was touched. Writing just the last
  // character would lose that.
  page.Set(kColumns, y, cell_of(*differs));
  page.Set(kColumns, y, cell_of(rest.back()));
}

void ScreenKit::WriteLineHere(std::string_view text) {
  WriteHere(text.substr(0, kColumns));
  // Below the last row of the page ScreenGotoXY refuses the move, so the cursor stays where
  // WriteHere left it and nothing scrolls.
  ScreenGotoXY(1, display_.active().cursor_y + 1);
}

// ---- Areas ----

void ScreenKit::ClearArea(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back) {
  FillArea(x1, y1, x2, y2, ' ', fore, back);
}

void ScreenKit::ClearLine(int y, std::uint8_t fore, std::uint8_t back) {
  ClearArea(1, y, kColumns, y, fore, back);
}

void ScreenKit::AttrArea(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back) {
  TextPage& page = display_.active();
  const std::uint8_t attr = AttrOf(fore, back);
  // The area is clipped to the page, not refused: x1 = -3 and x2 = 5 touches columns 1..5. Corners
  // the wrong way round give empty loops.
  for (int y = std::max(y1, 1); y <= std::min(y2, kRows); ++y)
    for (int x = std::max(x1, 1); x <= std::min(x2, kColumns); ++x) {
      Cell cell = page.Get(x, y);
      cell.attr = attr;
      page.Set(x, y, cell);
    }
}

// Clips as AttrArea does and does nothing for an inverted area. FillBox relies on that: a box in
// columns 5..6 has the interior 6..5, which must stay empty.
void ScreenKit::FillArea(int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t fore,
                         std::uint8_t back) {
  TextPage& page = display_.active();
  const Cell cell{ch, AttrOf(fore, back)};
  for (int y = std::max(y1, 1); y <= std::min(y2, kRows); ++y)
    for (int x = std::max(x1, 1); x <= std::min(x2, kColumns); ++x) page.Set(x, y, cell);
}

void ScreenKit::DrawBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                        int style) {
  if (x2 < x1 || y2 < y1) return;
  TextPage& page = display_.active();
  const std::uint8_t attr = AttrOf(fore, back);
  const FrameChars f = FrameOf(style);
  for (int x = x1 + 1; x < x2; ++x) {
    page.Set(x, y1, Cell{f.horizontal, attr});
    page.Set(x, y2, Cell{f.horizontal, attr});
  }
  for (int y = y1 + 1; y < y2; ++y) {
    page.Set(x1, y, Cell{f.vertical, attr});
    page.Set(x2, y, Cell{f.vertical, attr});
  }
  // The corners go last, the bottom right one at the very end. In a box one row or one column wide
  // they share cells, and the later corner wins: a single cell ends as the bottom right character.
  page.Set(x1, y1, Cell{f.top_left, attr});
  page.Set(x2, y1, Cell{f.top_right, attr});
  page.Set(x1, y2, Cell{f.bottom_left, attr});
  page.Set(x2, y2, Cell{f.bottom_right, attr});
}

void ScreenKit::FillBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                        int style) {
  if (x2 < x1 || y2 < y1) return;
  DrawBox(x1, y1, x2, y2, fore, back, style);
  ClearArea(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fore, back);
}

void ScreenKit::ExplodeBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                           int style) {
  if (x2 < x1 || y2 < y1) return;
  // Each growing box is shown for a moment, so the learner sees the box grow; the cells end
  // as those of FillBox.
  const int cx = (x1 + x2) / 2;
  // For a box of 10..30 by 5..15 the growth starts at (20, 10). The columns reach the edges after
  // 4 steps and the rows after 5, so the loop draws 5 boxes and pauses 50 ms in all before the
  // full box is drawn.
  const int cy = (y1 + y2) / 2;
  int left = cx, right = cx, top = cy, bottom = cy;
  while (left > x1 || right < x2 || top > y1 || bottom < y2) {
    FillBox(left, top, right, bottom, fore, back, style);
    if (pause_) pause_(kExplodeStepMs);
    // Three columns go with each row. The clamps keep a side that has arrived at its edge while
    // the others catch up, which also makes the loop end.
    left = std::max(x1, left - 3);
    right = std::min(x2, right + 3);
    top = std::max(y1, top - 1);
    bottom = std::min(y2, bottom + 1);
  }
  // The loop stops before it draws the full size, and does not run at all for a single cell, so
  // this call is needed in each case.
  FillBox(x1, y1, x2, y2, fore, back, style);
}

void ScreenKit::HorizLine(int x1, int x2, int y, std::uint8_t fore, std::uint8_t back, int style) {
  // The line always starts at x1, whichever way round the columns were given.
  const int length = std::abs(x2 - x1) + 1;
  // With x1 = 10 and x2 = 5 the length is 6 and the line covers columns 10..15, not 5..10.
  FillArea(x1, y, x1 + length - 1, y, HorizontalLineChar(style), fore, back);
}

void ScreenKit::VertLine(int x, int y1, int y2, std::uint8_t fore, std::uint8_t back, int style) {
  // Rows are sorted here, so 10 and 5 give rows 5..10, unlike the columns of HorizLine.
  FillArea(x, std::min(y1, y2), x, std::max(y1, y2), VerticalLineChar(style), fore, back);
}

// ---- Windows ----

bool ScreenKit::OpenWindowWith(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                               int style, bool explode) {
  // All refusals come before anything is saved or drawn, so each true result matches one entry on
  // the stack. This first test also makes the active page, where the box is drawn, the visible
  // page whose cells are saved.
  if (display_.HiddenPageActive()) return false;
  if (OpenWindows() >= kMaxWindows) return false;
  if (x2 < x1 || y2 < y1) return false;

  // The shadow needs a free column to the left. At x1 = 1 style 7 still draws frame 2, just
  // without its shadow.
  const bool shadow_style = style >= 5 && style <= 9;
  const bool shadow = shadow_style && x1 > 1;
  const int frame = shadow_style ? style - 5 : style;

  TextPage& page = display_.visible();
  SavedWindow saved;
  saved.x1 = shadow ? x1 - 1 : x1;
  saved.y1 = y1;
  saved.x2 = x2;
  saved.y2 = shadow ? y2 + 1 : y2;
  saved.cursor_x = page.cursor_x;
  saved.cursor_y = page.cursor_y;
  // Saved before drawing, shadow included, row by row; CloseWindow reads the cells back in the
  // same order. Positions off the page get an entry too, which keeps the count equal to the area.
  for (int y = saved.y1; y <= saved.y2; ++y)
    for (int x = saved.x1; x <= saved.x2; ++x) saved.cells.push_back(page.Get(x, y));
  windows_.push_back(std::move(saved));

  if (explode)
    ExplodeBox(x1, y1, x2, y2, fore, back, frame);
  else
    FillBox(x1, y1, x2, y2, fore, back, frame);
  if (shadow) {
    // A window of 10..20 by 5..8 gets its shadow in column 9, rows 6..9, and in row 9, columns
    // 10..18. Both strips lie inside the saved rectangle; widening them means widening that as
    // well.
    FillArea(x1 - 1, y1 + 1, x1 - 1, y2 + 1, 219, kShadowColour, 0);
    FillArea(x1, y2 + 1, x2 - 2, y2 + 1, 219, kShadowColour, 0);
  }
  return true;
}

bool ScreenKit::OpenWindow(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                           int style) {
  return OpenWindowWith(x1, y1, x2, y2, fore, back, style, false);
}

bool ScreenKit::OpenWindowAlt(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                              int style) {
  return OpenWindowWith(x1, y1, x2, y2, fore, back, style, true);
}

void ScreenKit::CloseWindow() {
  // The windows belong to the visible screen; with a hidden page active they stay as they are,
  // just as none can be opened then.
  if (windows_.empty() || display_.HiddenPageActive()) return;
  // Taken off the stack before the cells go back. Whatever was drawn inside the rectangle since
  // opening is overwritten, and the cursor position returns, but not its shape.
  const SavedWindow saved = std::move(windows_.back());
  windows_.pop_back();
  TextPage& page = display_.visible();
  std::size_t i = 0;
  for (int y = saved.y1; y <= saved.y2; ++y)
    for (int x = saved.x1; x <= saved.x2; ++x) page.Set(x, y, saved.cells[i++]);
  page.cursor_x = saved.cursor_x;
  page.cursor_y = saved.cursor_y;
}

// ---- Screen stores ----

void ScreenKit::SaveScreen(int n) {
  if (!Display::ValidStore(n)) return;
  auto& store = display_.store(n);
  // An existing store is overwritten in place: it may be the active hidden page.
  if (!store) store = std::make_unique<TextPage>();
  const TextPage& visible = display_.visible();
  // The source is the visible page even while a hidden page is active.
  store->CopyCellsFrom(visible);
  store->cursor_x = visible.cursor_x;
  store->cursor_y = visible.cursor_y;
  store_shapes_[n - 1] = display_.shape();
}

void ScreenKit::RestoreScreen(int n) {
  if (!Display::ValidStore(n) || !display_.store(n)) return;
  const TextPage& store = *display_.store(n);
  TextPage& visible = display_.visible();
  // Cells, cursor and shape go to the visible page; which page is active does not change, so later
  // drawing still goes where it went before.
  if (&store != &visible) visible.CopyCellsFrom(store);
  visible.cursor_x = store.cursor_x;
  visible.cursor_y = store.cursor_y;
  display_.shape() = store_shapes_[n - 1];
}

void ScreenKit::DisposeScreen(int n) {
  if (!Display::ValidStore(n) || !display_.store(n)) return;
  // The active page may be this very store. Drawing must be sent back to the visible page before
  // the store is destroyed, or the display would go on using a page that no longer exists.
  if (display_.HiddenPageActive() && &display_.active() == display_.store(n).get())
    display_.ActivateVisible();
  display_.store(n).reset();
}

void ScreenKit::CreateVirtualScreen(int n) {
  if (!Display::ValidStore(n)) return;
  auto& store = display_.store(n);
  // An existing page is refilled, not replaced, so it can stay the active one. Creating does not
  // activate it; that takes ActivateScreen, which refuses a store that does not exist.
  if (!store) store = std::make_unique<TextPage>();
  store->Fill(Cell{' ', AttrOf(14, 0)});
  store->cursor_x = 1;
  store->cursor_y = 1;
  store_shapes_[n - 1] = display_.shape();
}

void ScreenKit::ActivateScreen(int n) {
  if (!Display::ValidStore(n) || !display_.store(n)) return;
  // The store keeps ownership of the page, and the display just draws on it, hence the check in
  // DisposeScreen.
  display_.Activate(*display_.store(n));
}

void ScreenKit::ActivateVisibleScreen() { display_.ActivateVisible(); }

CursorShape ScreenKit::StoredShape(int n) const {
  // Disposing of a store leaves its shape here. A store not yet saved or created gives the default
  // shape, as does a number out of range.
  return Display::ValidStore(n) ? store_shapes_[n - 1] : CursorShape{};
}

// ---- Cursor ----

void ScreenKit::ScreenGotoXY(int x, int y) {
  // Refused as a whole, not clamped: a bad column leaves the row unchanged too.
  if (!TextPage::Contains(x, y)) return;
  TextPage& page = display_.active();
  page.cursor_x = x;
  page.cursor_y = y;
}

int ScreenKit::ScreenWhereX() const { return display_.active().cursor_x; }
int ScreenKit::ScreenWhereY() const { return display_.active().cursor_y; }

ScreenKit::CursorState ScreenKit::GetCursorState() const {
  // The position belongs to the active page, but there is one shape for the whole display.
  const CursorShape shape = display_.shape();
  return CursorState{ScreenWhereX(), ScreenWhereY(), shape.start, shape.end};
}

void ScreenKit::SetCursorShape(std::uint8_t start, std::uint8_t end) {
  display_.shape() = CursorShape{start, end};
}

void ScreenKit::CursorOn() {
  if (ColourScreen())
    SetCursorShape(6, 7);
  else
    SetCursorShape(12, 13);
}

// Start line with bit 5 set: the adapter shows no cursor.
void ScreenKit::CursorOff() { SetCursorShape(0x20, 0x00); }

}  // namespace docenta::screen
