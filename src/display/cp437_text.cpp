/*
 * Decodes UTF-8 character by character and looks up the code page 437 byte of each.
 */
#include "display/cp437_text.h"

#include "screen/cp437.h"

namespace docenta {

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = screen::Utf8Length(lead);
    if (length == 0 || i + length > utf8.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte: C3 A9 has length 2, so C3 & 1F = 3, and
    // (3 << 6) | 29 = E9.
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const int ch = screen::UnicodeToCp437(code_point);
    out.push_back(ch < 0 ? '?' : static_cast<char>(ch));
    i += length;
  }
  return out;
}

}  // namespace docenta
