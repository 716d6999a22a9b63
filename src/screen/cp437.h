#pragma once
// Code page 437 <-> Unicode: the one place that knows Unicode. 0x00..0x1F and 0x7F map to
// their PC glyphs.
#include <cstdint>
#include <string>
#include <string_view>

namespace docenta::screen {

char32_t Cp437ToUnicode(std::uint8_t ch);
std::string Cp437ToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t code_point);
// The code page 437 byte that shows the code point, or -1 when there is none.
int UnicodeToCp437(char32_t code_point);
// Length of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
std::size_t Utf8Length(unsigned char lead);

}  // namespace docenta::screen
