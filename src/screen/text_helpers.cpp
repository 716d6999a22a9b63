/*
 * Reshapes short texts and converts between text and numbers. The functions keep no state and hand
 * back new values, so they can be called in any order. The parsers check the whole text and give
 * an empty optional when it does not fit, with TextToInt built on TextToLong. Letter case covers A
 * to Z alone; other bytes pass through unchanged.
 */
#include "screen/text_helpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "screen/course_folder.h"

namespace docenta::screen {
namespace {

// Skips spaces but not tabs, and returns the length of the text when nothing else is in it.
std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string PadText(std::string_view text, std::size_t width) {
  // Cuts as well as pads, so the result has exactly the given width.
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string CentreText(std::string_view text, std::size_t width) {
  // Longer text comes back whole, unlike in PadText. An odd blank goes to the right: "abc" in
  // width 8 gets 2 blanks before and 3 after.
  if (text.size() >= width) return std::string(text);
  std::string out((width - text.size()) / 2, ' ');
  out.append(text);
  out.resize(width, ' ');
  return out;
}

std::string StripChar(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != c) out.push_back(ch);
  return out;
}

std::string Replicate(char c, int n) {
  // The test comes before the cast, which would turn a negative count into a huge one.
  return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string();
}

std::optional<std::int32_t> TextToLong(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Blank text and a lone sign end here. Blanks after the number are refused by the digit loops.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  if (text[i] == '$') {
    ++i;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      const int digit = HexValue(text[i]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
      // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
      if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    // Hexadecimal spells the 32 bits, so $FFFFFFFF is -1.
    auto bits = static_cast<std::uint32_t>(value);
    // Negated as 32 bits: "-$1" becomes $FFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The limit is one above the largest positive value, to let -2147483648 through; the test
    // after the sign refuses +2147483648.
    if (value > 0x80000000LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int16_t> TextToInt(std::string_view text) {
  const auto value = TextToLong(text);
  if (!value) return std::nullopt;
  // Keeps the low 16 bits and does not refuse larger values: "40000" gives -25536 and "65537"
  // gives 1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*value)));
}

std::optional<double> TextToReal(std::string_view text) {
  // The form is checked by hand because strtod also takes "inf", "nan", hexadecimal and trailing
  // text.
  std::size_t i = SkipBlanks(text);
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass and "." does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const std::string number(text.substr(start));
  const double value = std::strtod(number.c_str(), nullptr);
  // A well-formed number may still be too large, such as 1e999, which strtod turns into infinity.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string RealToText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Halves round away from zero, as the runtime's conversion does; scaling first also keeps
  // values such as 2.55 * 1000 from falling just short of the half.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string out(buffer);
  // With 2 decimals -0.004 prints as "-0.00"; no character but minus, zero and point is left, so
  // the sign goes.
  if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos)
    out.erase(0, 1);  // no "-0"
  return out;
}

// Positions count from 1 and 0 means none. Just capitals count: "abC" gives 3.
int FirstLetterPos(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] >= 'A' && text[i] <= 'Z') return static_cast<int>(i + 1);
  return 0;
}

char FirstLetterOf(std::string_view text) {
  const int pos = FirstLetterPos(text);
  return pos == 0 ? '\0' : text[static_cast<std::size_t>(pos - 1)];
}

std::string BaseName(std::string_view path) {
  // Held in a string of its own because name is a view into it.
  const std::string whole = WithoutFolder(path);
  std::string_view name = whole;
  // Cuts at the first dot, then at 8 characters: "lesson.one.txt" gives "lesson" and
  // "introduction.txt" gives "introduc".
  const auto dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name.substr(0, 8));
}

}  // namespace docenta::screen
