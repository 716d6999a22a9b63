/*
 * Writes characters into the active page inside a window, and reads keys and lines from the key
 * buffer. Output goes through Put, which moves the page's own cursor, wraps at the window's right
 * edge and scrolls through NewLine. ReadLine is built on ReadKey and echoes through Put. An
 * extended key takes two ReadKey calls, with its scan code held in pending_scan_ between them.
 */
#include "screen/console.h"

#include "screen/machine.h"

namespace docenta::screen {

void Console::TextColour(std::uint8_t fore) {
  const bool blink = (fore & 0xF0) != 0;
  // The 0x70 mask keeps the background; blink is set or cleared with each new foreground.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (fore & 0x0F) | (blink ? 0x80 : 0));
}

void Console::TextBackground(std::uint8_t back) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((back & 0x07) << 4));
}

void Console::Window(int x1, int y1, int x2, int y2) {
  // Bad bounds leave the old window and cursor untouched.
  if (x1 < 1 || y1 < 1 || x2 > TextPage::kColumns || y2 > TextPage::kRows || x1 > x2 || y1 > y2)
    return;
  win_x1_ = x1;
  win_y1_ = y1;
  win_x2_ = x2;
  win_y2_ = y2;
  TextPage& page = pc_.display().active();
  page.cursor_x = x1;
  page.cursor_y = y1;
}

void Console::ClrScr() {
  TextPage& page = pc_.display().active();
  for (int y = win_y1_; y <= win_y2_; ++y)
    for (int x = win_x1_; x <= win_x2_; ++x) page.Set(x, y, Cell{' ', attr_});
  page.cursor_x = win_x1_;
  page.cursor_y = win_y1_;
}

void Console::NewLine() {
  TextPage& page = pc_.display().active();
  // The column stays as it is, which is why WriteLine sends a carriage return too.
  ++page.cursor_y;
  if (page.cursor_y <= win_y2_) return;
  page.cursor_y = win_y2_;
  // Copying from the top down reads each row before it is overwritten.
  for (int y = win_y1_; y < win_y2_; ++y)
    for (int x = win_x1_; x <= win_x2_; ++x) page.Set(x, y, page.Get(x, y + 1));
  for (int x = win_x1_; x <= win_x2_; ++x) page.Set(x, win_y2_, Cell{' ', attr_});
}

void Console::Put(std::uint8_t ch) {
  TextPage& page = pc_.display().active();
  switch (ch) {
    case '\r':
      page.cursor_x = win_x1_;
      return;
    case '\n':
      NewLine();
      return;
    case '\b':
      if (page.cursor_x > win_x1_) --page.cursor_x;
      return;
    case '\a':
      Bell();
      return;
    default:
      break;
  }
  page.Set(page.cursor_x, page.cursor_y, Cell{ch, attr_});
  ++page.cursor_x;
  // The wrap happens as soon as the last column is filled, so a character in the window's bottom
  // right corner scrolls it at once.
  if (page.cursor_x > win_x2_) {
    page.cursor_x = win_x1_;
    NewLine();
  }
}

void Console::Write(std::string_view text) {
  for (char c : text) Put(static_cast<std::uint8_t>(c));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::Bell() { pc_.host().Bell(); }

std::uint8_t Console::ReadKey() {
  if (pending_scan_ >= 0) {
    const auto scan = static_cast<std::uint8_t>(pending_scan_);
    pending_scan_ = -1;
    return scan;
  }
  KeyBuffer& keys = pc_.input().keys;
  while (keys.Empty()) pc_.WaitForInput();
  const KeyPress key = keys.Pop();
  // The grey keys of the enhanced keyboard (0xE0 and a scan code) read as their classic twins.
  if (key.ch == 0 || (key.ch == 0xE0 && key.scan != 0)) {
    pending_scan_ = key.scan;
    // The 0 tells the caller to call again for the scan code.
    return 0;
  }
  return key.ch;
}

// A scan code still waiting counts as a key, as ReadKey would return it without blocking.
bool Console::KeyPressed() { return pending_scan_ >= 0 || !pc_.input().keys.Empty(); }

std::string Console::ReadLine(std::size_t max) {
  std::string line;
  for (;;) {
    const std::uint8_t ch = ReadKey();
    if (ch == 0) {
      ReadKey();  // the scan code of an extended key, which line input ignores
      continue;
    }
    if (ch == '\r') {
      Write("\r\n");
      return line;
    }
    if (ch == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      // The character may sit at the end of the row above after a wrap.
      TextPage& page = pc_.display().active();
      if (page.cursor_x > win_x1_) {
        --page.cursor_x;
      } else if (page.cursor_y > win_y1_) {
        page.cursor_x = win_x2_;
        --page.cursor_y;
      }
      page.Set(page.cursor_x, page.cursor_y, Cell{' ', attr_});
      continue;
    }
    // Control characters and characters past max are dropped without an echo. Enter and Backspace
    // are handled above, so they still work on a full line.
    if (ch < ' ' || line.size() >= max) continue;
    line.push_back(static_cast<char>(ch));
    Put(ch);
  }
}

void Console::Sound(int hz) { pc_.speaker().Tone(hz); }
void Console::NoSound() { pc_.speaker().Off(); }

}  // namespace docenta::screen
