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
// The UTF-8 character at the front of bytes, decoded strictly: no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Every reader of UTF-8 (terminal keys, key tokens, the
// console of shell commands) uses this one.
struct Utf8Character {
  enum class Kind { Complete, Invalid, NeedMore };
  Kind kind = Kind::NeedMore;
  char32_t code_point = 0;  // Complete
  // Complete: the bytes of the character. Invalid: the bytes to drop, the lead and the good
  // continuation bytes before the one that broke the sequence (which starts afresh).
  std::size_t length = 0;
};
Utf8Character DecodeUtf8(std::string_view bytes);
// UTF-8 text as code page 437 for our own built-in texts: a character with no glyph, or a
// byte that is not UTF-8, becomes the replacement.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

}  // namespace docenta::screen
