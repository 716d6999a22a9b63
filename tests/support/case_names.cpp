/*
 * Turns the text of a test case into a name gtest accepts, and into a quoted form for failure
 * messages. Both CaseName overloads spell their text out byte by byte through Spelled, then pass
 * it to Shortened with the unspelled text, which is hashed if the name is too long. Quoted works
 * apart from this and keeps the text readable instead of fit for a name.
 */
#include "support/case_names.h"

#include <cstdint>
#include <cstdio>

namespace docenta::testing {
namespace {

constexpr std::size_t kLongestName = 64;

const char* WordFor(unsigned char c) {
  switch (c) {
    case ' ':
      return "Space";
    case '!':
      return "Bang";
    case '"':
      return "Quote";
    case '#':
      return "Hash";
    case '$':
      return "Dollar";
    case '%':
      return "Percent";
    case '&':
      return "Amp";
    case '\'':
      return "Apostrophe";
    case '(':
      return "LParen";
    case ')':
      return "RParen";
    case '*':
      return "Star";
    case '+':
      return "Plus";
    case ',':
      return "Comma";
    case '-':
      return "Minus";
    case '.':
      return "Dot";
    case '/':
      return "Slash";
    case ':':
      return "Colon";
    case ';':
      return "Semicolon";
    case '<':
      return "Less";
    case '=':
      return "Equals";
    case '>':
      return "Greater";
    case '?':
      return "Question";
    case '@':
      return "At";
    case '[':
      return "LBracket";
    case '\\':
      return "Backslash";
    case ']':
      return "RBracket";
    case '^':
      return "Caret";
    case '_':
      return "Underscore";
    case '`':
      return "Backtick";
    case '{':
      return "LBrace";
    case '|':
      return "Bar";
    case '}':
      return "RBrace";
    case '~':
      return "Tilde";
    case '\t':
      return "Tab";
    case '\n':
      return "Lf";
    case '\r':
      return "Cr";
    case 0x1B:
      return "Esc";
    default:
      return nullptr;
  }
}

// Fixed ASCII ranges keep the names the same under any locale, which std::isalnum would not
// promise.
bool IsAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

// Bytes go through unsigned char so that those above 0x7F give two hex digits: 0xE9 becomes XE9,
// not a sign-extended value.
std::string Spelled(std::string_view text) {
  std::string name;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAlnum(c)) {
      name.push_back(ch);
    } else if (const char* word = WordFor(c)) {
      name += word;
    } else {
      name += "X" + Hex(c, 2);
    }
  }
  return name;
}

std::string Shortened(std::string name, std::string_view whole) {
  if (name.size() <= kLongestName) return name;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char ch : whole) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  // 53 characters of the name, "Etc" and 8 hex digits make exactly 64. The hash is taken over the
  // whole text, so names that share their first 53 characters still differ by it.
  return name.substr(0, kLongestName - 11) + "Etc" + Hex(hash, 8);
}

}  // namespace

std::string CaseName(std::string_view text) {
  if (text.empty()) return "Empty";
  return Shortened(Spelled(text), text);
}

std::string CaseName(const std::vector<std::string>& lines) {
  if (lines.empty()) return "NoLines";
  std::string name, whole;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) name += "Then";
    name += lines[i].empty() ? "Empty" : Spelled(lines[i]);
    // The line breaks go into the hashed text so that where lines are split counts: {"ab"} and
    // {"a", "b"} hash different strings.
    whole += lines[i] + '\n';
  }
  return Shortened(name, whole);
}

// Quotes and backslashes get a backslash, and bytes outside printable ASCII become two hex digits,
// so an escape byte shows as \x1B and cannot disturb the terminal.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(ch);
    } else {
      out += "\\x" + Hex(c, 2);
    }
  }
  return out + "\"";
}

std::string Quoted(const std::vector<std::string>& lines) {
  std::string out = "{";
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + Quoted(lines[i]);
  return out + "}";
}

}  // namespace docenta::testing
