#include "author/source_text.h"

#include <fstream>
#include <iterator>

#include "author/source_error.h"
#include "screen/cp437.h"

namespace docenta::author {

std::string Utf8ToCp437(std::string_view utf8, const std::string& file, int first_line) {
  std::string out;
  out.reserve(utf8.size());
  int line = first_line;
  for (std::size_t i = 0; i < utf8.size();) {
    const screen::Utf8Character c = screen::DecodeUtf8(utf8.substr(i));
    if (c.kind != screen::Utf8Character::Kind::Complete)
      throw SourceError(file, line, "the text is not UTF-8 here");
    const std::size_t length = c.length;
    const char32_t cp = c.code_point;
    const int byte = screen::UnicodeToCp437(cp);
    if (byte < 0) {
      std::string shown;
      screen::AppendUtf8(shown, cp);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      throw SourceError(file, line,
                        "the character " + shown + " (" + code + ") has no code page 437 glyph");
    }
    if (cp == '\n') ++line;
    out.push_back(static_cast<char>(byte));
    i += length;
  }
  return out;
}

std::string Cp437ToUtf8Text(std::string_view cp437) { return screen::Cp437ToUtf8(cp437); }

std::vector<std::string> SplitChapterLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size() && text[i] != 0x1A) {
    std::string line;
    while (i < text.size() && text[i] != 0x1A && text[i] != '\n' && text[i] != '\r') {
      line.push_back(text[i++]);
    }
    if (i < text.size() && text[i] == '\r') {
      ++i;
      if (i < text.size() && text[i] == '\n') ++i;
    } else if (i < text.size() && text[i] == '\n') {
      ++i;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ChapterSourceLines(std::string_view utf8, const std::string& file) {
  // Editors on some systems open a UTF-8 file with a byte order mark; it is no character.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    utf8.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines = SplitChapterLines(utf8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i] = Utf8ToCp437(lines[i], file, static_cast<int>(i) + 1);
  }
  return lines;
}

std::string JoinDosLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path, 0, "cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace docenta::author
