#pragma once
// Reading the fields of a course.toml table with messages that name the file and line, and the
// conversion of their text to code page 437.
#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace docenta::author {

class TomlFields {
 public:
  TomlFields(const toml::table& table, std::string file) : table_(table), file_(std::move(file)) {}
  // Text converted to code page 437; longer than capacity is an error.
  std::string Text(const char* key, std::size_t capacity, const std::string& fallback) const;
  std::string RequiredText(const char* key, std::size_t capacity) const;
  // The name part of a course file: a DOS name of 1 to 8 characters, no folder.
  std::string DosName(const char* key, const std::string& fallback) const;
  std::string RequiredDosName(const char* key) const;
  std::uint8_t Byte(const char* key, std::uint8_t fallback, int low = 0, int high = 255) const;
  // [foreground, background]
  void Colours(const char* key, std::uint8_t& fore, std::uint8_t& back) const;
  std::string Hex(const char* key) const;
  // A list of texts, each converted and at most capacity long; at most `most` of them.
  std::vector<std::string> TextList(const char* key, std::size_t capacity, std::size_t most)
      const;  // bytes written as hex digits; absent: empty
  const toml::table& table() const { return table_; }
  const std::string& file() const { return file_; }
  int LineOf(const char* key) const;  // the key's line, or the table's
  [[noreturn]] void Fail(const char* key, const std::string& message) const;

 private:
  const toml::table& table_;
  std::string file_;
};

int LineOf(const toml::node& node);
// Converted to code page 437; longer than capacity is a SourceError at file:line.
std::string Utf8ToCp437Checked(const std::string& utf8, const std::string& file, int line,
                               std::size_t capacity);
std::string HexOf(std::string_view bytes);
toml::array ColourArray(std::uint8_t fore, std::uint8_t back);
// Code page 437 text as TOML wants it (UTF-8).
std::string TomlText(std::string_view cp437);
std::string FormatToml(const toml::table& table);

}  // namespace docenta::author
