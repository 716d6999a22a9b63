#pragma once
// The screen kit: writes, areas, boxes, windows, screen stores and the cursor, on the active
// page. Its errors are switched off: an operation that cannot be done does nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/display.h"

namespace docenta::screen {

class Clock;

inline constexpr std::uint8_t kShadowColour = 8;
inline constexpr int kMaxWindows = 10;

class ScreenKit {
 public:
  explicit ScreenKit(Display& display) : display_(display) {}
  // How the kit pauses between the steps of an effect: the machine shows the screen and
  // sleeps on its clock. Without one the steps follow each other at once.
  void SetPause(std::function<void(std::uint16_t ms)> pause) { pause_ = std::move(pause); }

  // Output. Text is code page 437; at most 80 characters are written, cut at column 80.
  void WriteAt(int x, int y, std::uint8_t fore, std::uint8_t back, std::string_view text);
  // Centred between x1 and x2 when shorter than the span, else from x1.
  void WriteCentred(int x1, int x2, int y, std::uint8_t fore, std::uint8_t back,
                    std::string_view text);
  void PlainWriteAt(int x, int y, std::string_view text);  // cells keep their colours
  void WriteWithAttr(int x, int y, std::uint8_t attr, std::string_view text);
  // At the cursor in the write colours. The cursor stops at column 80: further characters
  // overwrite that cell. WriteLineHere then moves to column 1 of the next row.
  void SetWriteColours(std::uint8_t fore, std::uint8_t back);
  std::uint8_t WriteFore() const { return write_fore_; }
  std::uint8_t WriteBack() const { return write_back_; }
  void WriteHere(std::string_view text);
  void WriteLineHere(std::string_view text);

  // Areas; corners inclusive, the right edge clipped at 80.
  void ClearArea(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back);
  void ClearLine(int y, std::uint8_t fore, std::uint8_t back);
  void AttrArea(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back);
  void FillArea(int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t fore,
                std::uint8_t back);
  // Frame styles: 0 blanks, 1 single, 2 double, 3 double vertical / single horizontal,
  // 4 single vertical / double horizontal, any other value a frame of that character.
  void DrawBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back, int style);
  void FillBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back, int style);
  // FillBox boxes growing from the centre; each step is shown for kExplodeStepMs.
  static constexpr std::uint16_t kExplodeStepMs = 10;
  void ExplodeBox(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back, int style);
  // Line styles: horizontal 1,3,6,8 single, 2,4,7,9 double; vertical 1,4,6,8 single,
  // 2,3,7,9 double; 0 blank; 5 and 10..255 that character.
  void HorizLine(int x1, int x2, int y, std::uint8_t fore, std::uint8_t back, int style);
  void VertLine(int x, int y1, int y2, std::uint8_t fore, std::uint8_t back, int style);

  // Windows: a stack of at most 10; refused while a hidden page is active.
  // Styles 5..9 with x1 > 1 draw frame style - 5 and a shadow.
  // Both say whether a window was opened: the kit refuses one while a hidden page is active,
  // when the stack is full or for corners the wrong way round, and then nothing is drawn.
  bool OpenWindow(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back, int style);
  bool OpenWindowAlt(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                     int style);
  void CloseWindow();
  int OpenWindows() const { return static_cast<int>(windows_.size()); }

  // Screen stores 1..10 and the hidden page.
  void SaveScreen(int n);
  void RestoreScreen(int n);
  void DisposeScreen(int n);
  void CreateVirtualScreen(int n);
  void ActivateScreen(int n);
  void ActivateVisibleScreen();
  // The cursor shape kept with store n when it was saved or created (for the wipes, which end
  // as RestoreScreen does).
  CursorShape StoredShape(int n) const;

  // Wipes, block copies and scrolling (screen_blocks.cpp). A rectangle is given by its corners
  // and must lie on the screen the right way round; otherwise the operation does nothing.
  // Cells carry their attributes; blanking writes spaces and keeps the colours.
  enum class Direction { Up, Down, Left, Right };
  // The picture of store n travels that way onto the visible screen: Up rises from the bottom
  // edge, Down comes from the top, Left enters at the right edge, Right at the left. Up and
  // Down pause 50 ms after each row; Left and Right run without a pause. The cursor position
  // and shape then come from the store, as with RestoreScreen.
  void SlideRestoreScreen(int n, Direction direction, Clock& clock);
  // A rectangle of store n onto the visible screen with its top-left corner at (x, y).
  void RestoreScreenBlock(int n, int x1, int y1, int x2, int y2, int x, int y);
  // A rectangle of store n wiped in at its own place; the cursor stays.
  void SlideRestoreBlock(int n, Direction direction, int x1, int y1, int x2, int y2, Clock& clock);
  // On the active page; an overlapping target comes out as a copy of the rectangle as it was.
  void CopyScreenBlock(int x1, int y1, int x2, int y2, int x, int y);
  // The same, with the old place blanked before the copy is put down.
  void MoveScreenBlock(int x1, int y1, int x2, int y2, int x, int y);
  // One step on the active page: Left and Up copy the cells one column or row towards the
  // first and blank the last; Right and Down copy them towards the last and blank the first.
  void ScrollBlock(int x1, int y1, int x2, int y2, Direction direction);

  // Cursor, in the active page.
  void ScreenGotoXY(int x, int y);  // outside the screen: refused
  int ScreenWhereX() const;
  int ScreenWhereY() const;
  struct CursorState {
    int x, y;
    std::uint8_t start, end;
  };
  CursorState GetCursorState() const;
  void SetCursorShape(std::uint8_t start, std::uint8_t end);
  void CursorOn();  // 6..7 on colour, 12..13 on monochrome
  void CursorOff();

  bool ColourScreen() const { return display_.ColourScreen(); }
  int ScreenRows() const { return display_.ScreenRows(); }

  Display& display() { return display_; }

 private:
  struct SavedWindow {
    int x1, y1, x2, y2;  // the saved rectangle, shadow included
    std::vector<Cell> cells;
    int cursor_x, cursor_y;
  };
  bool OpenWindowWith(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back,
                      int style, bool explode);

  Display& display_;
  std::function<void(std::uint16_t ms)> pause_;
  std::uint8_t write_fore_ = 7;
  std::uint8_t write_back_ = 0;
  std::vector<SavedWindow> windows_;
  std::array<CursorShape, Display::kStores> store_shapes_{};  // the shape kept with each store
};

}  // namespace docenta::screen
