#pragma once
// The console: output at the cursor in the console colours inside a text window that wraps and
// scrolls, the bell, clear screen, and the keyboard reads with echo.
#include <cstdint>
#include <string>
#include <string_view>

namespace docenta::screen {

class Machine;

class Console {
 public:
  explicit Console(Machine& pc) : pc_(pc) {}

  // A colour with any of bits 4..7 set is its low four bits, blinking.
  void TextColour(std::uint8_t fore);
  void TextBackground(std::uint8_t back);  // modulo 8
  std::uint8_t Attr() const { return attr_; }

  // The text window, absolute 1-based corners; the whole screen at start.
  void Window(int x1, int y1, int x2, int y2);
  void ClrScr();  // the window in the console background, cursor to its top left

  // Characters at the cursor; CR, LF, BS and BEL act as on the PC console. At the right
  // edge of the window output wraps; below its bottom the window scrolls up.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // then CR LF
  void Bell();

  // Single-character read: an extended key gives 0 and then its scan code. A key already
  // waiting is taken at once.
  std::uint8_t ReadKey();
  bool KeyPressed();  // a key waiting, or the second code of an extended key
  void ForgetPendingKey() { pending_scan_ = -1; }  // the keyboard flush drops it too
  // Line input with echo in the console colours; Backspace deletes, Enter ends (and moves
  // the cursor to column 1 of the next row). At most max characters are kept.
  std::string ReadLine(std::size_t max = 255);

  void Sound(int hz);
  void NoSound();

 private:
  void Put(std::uint8_t ch);
  void NewLine();
  Machine& pc_;
  std::uint8_t attr_ = 0x07;
  int win_x1_ = 1, win_y1_ = 1, win_x2_ = 80, win_y2_ = 25;
  int pending_scan_ = -1;  // second code of an extended key, not yet read
};

}  // namespace docenta::screen
