#pragma once
// What the PC keyboard (US layout) puts in its buffer for each key: a character and a scan
// code. Both hosts deliver keys through this table so that a key means the same everywhere.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/input_state.h"

namespace docenta::host {

// The scan code of the key that types the printable ASCII character c (shifted or not),
// or 0 for a character no key of the US layout types.
std::uint8_t ScanCodeOfChar(char c);

// The key that types the character: its code and its key's scan code.
screen::KeyPress KeyOfChar(char c);

// Alt+letter: character 0 and the letter's scan code; Ctrl+letter: 1..26 and the scan code.
screen::KeyPress AltLetter(char letter);
screen::KeyPress CtrlLetter(char letter);

// Named keys: Enter Esc Space Tab Backspace Up Down Left Right Home End PgUp PgDn Ins Del
// F1..F12 Shift+Tab Ctrl+A..Ctrl+Z Alt+A..Alt+Z. Names compare without regard to case.
std::optional<screen::KeyPress> NamedKey(std::string_view name);

// The PC keys of typed UTF-8 text: printable characters with their keys; a control
// character, a broken byte and a character code page 437 lacks are dropped.
std::vector<screen::KeyPress> PcKeysOfText(std::string_view utf8);

namespace scan {
inline constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C,
                              kSpace = 0x39, kF1 = 0x3B, kF10 = 0x44, kHome = 0x47, kUp = 0x48,
                              kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kDown = 0x50,
                              kPgDn = 0x51, kIns = 0x52, kDel = 0x53, kF11 = 0x85, kF12 = 0x86;
}  // namespace scan

}  // namespace docenta::host
