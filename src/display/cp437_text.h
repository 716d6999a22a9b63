#pragma once
// The built-in pictures are kept in the source as readable UTF-8 and drawn as code page 437.
#include <string>
#include <string_view>

namespace docenta {

// Each character becomes its code page 437 byte; one without a glyph there becomes "?".
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace docenta
