#pragma once
// The kit's text and file-name helpers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docenta::screen {

std::string UpperText(std::string_view text);                   // a..z only
std::string LowerText(std::string_view text);                   // A..Z only
std::string PadText(std::string_view text, std::size_t width);  // blanks on the right, or cut
std::string CentreText(std::string_view text, std::size_t width);
std::string StripChar(std::string_view text, char c);  // removes every c
std::string Replicate(char c, int n);
// Number syntax: leading blanks, optional sign, decimal digits or "$" and hex digits,
// nothing after. Empty or anything else: no value.
std::optional<std::int32_t> TextToLong(std::string_view text);
std::optional<std::int16_t> TextToInt(std::string_view text);  // low 16 bits of the value
// Whole numbers, decimals, and decimals without a leading zero.
std::optional<double> TextToReal(std::string_view text);
std::string RealToText(double value, int decimals);  // rounds to nearest
// Position (1-based) of the first capital A..Z, 0 when none; and that letter, 0 when none.
int FirstLetterPos(std::string_view text);
char FirstLetterOf(std::string_view text);
// Name part without directory and extension, at most 8 characters.
std::string BaseName(std::string_view path);

}  // namespace docenta::screen
