#pragma once
// How the PC's characters show on a terminal whose character set is not UTF-8 (Latin-1, or
// plain ASCII where no UTF-8 locale is installed): lines, corners, shades and arrows with the
// terminal's own line drawing (terminfo's alternate character set), other characters as the
// terminal's set has them, and plain ASCII stand-ins for the rest.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/terminal_keys.h"

namespace docenta::host {

struct TerminalGlyph {
  enum class Kind { Character, LineDrawing };
  Kind kind = Kind::Character;
  char32_t character = U' ';  // Character: Unicode the terminal's set holds, or ASCII
  char line_drawing = 0;      // LineDrawing: the alternate set's letter ('q' is a line)
  friend bool operator==(const TerminalGlyph&, const TerminalGlyph&) = default;
};

// held(c): whether the terminal's character set has the Unicode character c.
TerminalGlyph NonUnicodeGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& held);

// The character set the terminal is spoken to in, chosen from the locale (only LC_CTYPE is
// set, so numbers keep being read and written the C way). A UTF-8 locale is used as it is; a
// locale of another set (Latin-1) is kept, the terminal being in that set too; the C locale,
// which says nothing about the terminal, is taken as UTF-8 through any UTF-8 locale installed.
struct TerminalCharacters {
  bool utf8 = true;
  std::string codeset;                           // as the locale names it
  std::optional<HighByteCharacters> high_bytes;  // a one-byte set's upper half
  std::string note;  // for stderr, once, when the terminal is not spoken to in UTF-8
};
TerminalCharacters UseTerminalCharacters();

}  // namespace docenta::host
