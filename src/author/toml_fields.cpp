/*
 * Reads typed values out of one TOML table and formats values for writing back. The readers follow
 * one pattern: a missing key gives the fallback or leaves things as they are, and a wrong type,
 * length or range goes to Fail, which throws a SourceError at the key's line. The code after a
 * call to Fail uses the pointer just tested, so Fail must never return. Text is converted to code
 * page 437 before it is measured, as capacities count the bytes of the converted form.
 */
#include "author/toml_fields.h"

#include <sstream>

#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"

namespace docenta::author {

int LineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

int TomlFields::LineOf(const char* key) const {
  if (const toml::node* node = table_.get(key)) return author::LineOf(*node);
  // A missing key has no line, so "is missing" points at the table that should hold it.
  return author::LineOf(table_);
}

void TomlFields::Fail(const char* key, const std::string& message) const {
  throw SourceError(file_, LineOf(key), std::string(key) + ": " + message);
}

std::string TomlFields::Text(const char* key, std::size_t capacity,
                             const std::string& fallback) const {
  const toml::node* node = table_.get(key);
  if (!node) return fallback;
  const auto* value = node->as_string();
  if (!value) Fail(key, "must be a text in quotes");
  const std::string text = Utf8ToCp437(value->get(), file_, author::LineOf(*node));
  // An accented letter of two UTF-8 bytes counts as one here, an ellipsis as three. The fallback
  // is returned above without being measured.
  if (text.size() > capacity) {
    Fail(key, "\"" + value->get() + "\" is " + std::to_string(text.size()) +
                  " characters long; the field holds " + std::to_string(capacity));
  }
  return text;
}

// Only a missing key fails: an empty text that is written out passes. RequiredDosName differs,
// since DosNameProblem refuses an empty name.
std::string TomlFields::RequiredText(const char* key, std::size_t capacity) const {
  if (!table_.get(key)) Fail(key, "is missing");
  return Text(key, capacity, "");
}

std::string TomlFields::DosName(const char* key, const std::string& fallback) const {
  if (!table_.get(key)) return fallback;
  // The wide limit lets a name that is too long reach DosNameProblem, whose message speaks of the
  // 8 characters of a DOS name. The fallback is not checked as a name.
  const std::string name = Text(key, 255, fallback);
  if (const auto problem = DosNameProblem(name, "the name")) Fail(key, *problem);
  return name;
}

std::string TomlFields::RequiredDosName(const char* key) const {
  if (!table_.get(key)) Fail(key, "is missing");
  return DosName(key, "");
}

std::uint8_t TomlFields::Byte(const char* key, std::uint8_t fallback, int low, int high) const {
  const toml::node* node = table_.get(key);
  if (!node) return fallback;
  const auto* value = node->as_integer();
  if (!value) Fail(key, "must be a whole number");
  const std::int64_t v = value->get();
  // Compared as a 64-bit number before the cast, which would turn 300 into 44. The bounds must
  // themselves lie in 0..255 for the cast to keep the value.
  if (v < low || v > high) {
    Fail(key,
         std::to_string(v) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<std::uint8_t>(v);
}

void TomlFields::Colours(const char* key, std::uint8_t& fore, std::uint8_t& back) const {
  const toml::node* node = table_.get(key);
  if (!node) return;
  const auto* pair = node->as_array();
  if (!pair || pair->size() != 2 || !(*pair)[0].is_integer() || !(*pair)[1].is_integer()) {
    Fail(key, "must be [foreground, background]");
  }
  const std::int64_t f = (*pair)[0].as_integer()->get();
  const std::int64_t b = (*pair)[1].as_integer()->get();
  // Both numbers are checked before either is stored, so a failure leaves the caller's two colours
  // as they were, just as a missing key does.
  if (f < 0 || f > 255 || b < 0 || b > 255) Fail(key, "colours are 0..255");
  fore = static_cast<std::uint8_t>(f);
  back = static_cast<std::uint8_t>(b);
}

std::string TomlFields::Hex(const char* key) const {
  const toml::node* node = table_.get(key);
  if (!node) return {};
  const auto* value = node->as_string();
  // The even length also guarantees that hex[i + 1] exists in the loop below. An empty text is
  // even and gives no bytes.
  if (!value || value->get().size() % 2 != 0) Fail(key, "must be an even number of hex digits");
  std::string out;
  const std::string& hex = value->get();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto digit = [&](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      Fail(key, "holds a character that is not a hex digit");
    };
    // "4a" gives 4 * 16 + 10 = 74; capital digits are read alike.
    out.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  }
  return out;
}

// The same conversion and length check as TomlFields::Text, for a text that has no key of its own,
// such as an item of a list; the caller gives the line.
std::string Utf8ToCp437Checked(const std::string& utf8, const std::string& file, int line,
                               std::size_t capacity) {
  const std::string text = Utf8ToCp437(utf8, file, line);
  if (text.size() > capacity) {
    throw SourceError(file, line,
                      "\"" + utf8 + "\" is " + std::to_string(text.size()) +
                          " characters long; the field holds " + std::to_string(capacity));
  }
  return text;
}

std::vector<std::string> TomlFields::TextList(const char* key, std::size_t capacity,
                                              std::size_t most) const {
  std::vector<std::string> out;
  const toml::node* node = table_.get(key);
  // A missing list and an empty one look the same to the caller, so one that needs an item must
  // test for it.
  if (!node) return out;
  const toml::array* list = node->as_array();
  if (!list) Fail(key, "must be a list of texts");
  if (list->size() > most) Fail(key, "holds at most " + std::to_string(most));
  for (const toml::node& n : *list) {
    const auto* text = n.as_string();
    if (!text) Fail(key, "must be a list of texts");
    // Uses the item's own line, so in a list written over several lines the message points at the
    // bad text.
    out.push_back(Utf8ToCp437Checked(text->get(), file_, author::LineOf(n), capacity));
  }
  return out;
}

std::string HexOf(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // Made unsigned first: where char is signed, a byte from 0x80 up would give a negative index.
    // The digits are lower case, and TomlFields::Hex reads them back.
    const auto b = static_cast<std::uint8_t>(c);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

toml::array ColourArray(std::uint8_t fore, std::uint8_t back) {
  return toml::array{static_cast<int64_t>(fore), static_cast<int64_t>(back)};
}

std::string TomlText(std::string_view cp437) { return Cp437ToUtf8Text(cp437); }

std::string FormatToml(const toml::table& table) {
  std::ostringstream out;
  // Adds to the default flags, so a text that holds line breaks may be written over several lines.
  out << toml::toml_formatter(
      table, toml::toml_formatter::default_flags | toml::format_flags::allow_multi_line_strings);
  out << "\n";
  return out.str();
}

}  // namespace docenta::author
