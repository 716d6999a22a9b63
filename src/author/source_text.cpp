/*
 * Converts text between UTF-8 and code page 437, and cuts chapter text into lines.
 * ChapterSourceLines is the whole path for a chapter: it drops a byte order mark, has RequireUtf8
 * check the full text, splits it and converts each line under its own number. RequireUtf8 stops at
 * the first bad place and guesses the encoding from byte counts, to offer a command that converts
 * the file. Utf8ToCp437 also serves single texts, starting from the line number it is given.
 */
#include "author/source_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "author/source_error.h"
#include "author/source_files.h"
#include "screen/cp437.h"

namespace docenta::author {

namespace {

// Its byte order mark, or every other byte zero as in English text in UTF-16.
bool LooksLikeUtf16(std::string_view text) {
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return true;
  const auto zeros = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
  // A quarter of zero bytes is enough: 25 in a text of 100 count, 24 do not. The first test keeps
  // an empty text out, since 0 >= 0 would hold for it.
  return zeros > 0 && zeros * 4 >= text.size();
}

// Which encoding a file that is not UTF-8 is most likely in: old course files are code
// page 437 (box drawing and shades), most other text is Latin-1 or its Windows form.
std::string LikelyEncoding(std::string_view text) {
  if (LooksLikeUtf16(text)) return "UTF-16";
  std::size_t box = 0, other = 0;
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // Code page 437 has its shades and box drawing at B0 to DF. Latin-1 has its small accented
    // letters from E0 up, so ordinary accented text mostly lands in the other count. A tie goes to
    // LATIN1.
    if (b >= 0xB0 && b <= 0xDF)
      ++box;
    else if (b >= 0x80)
      ++other;
  }
  if (box > other) return "CP437";
  return "LATIN1";
}

std::string EncodingName(const std::string& iconv_name) {
  if (iconv_name == "UTF-16") return "UTF-16";
  if (iconv_name == "CP437") return "code page 437 (a DOS text file)";
  return "Latin-1 (ISO 8859-1 or Windows-1252)";
}

}  // namespace

void RequireUtf8(std::string_view text, const std::string& file) {
  int line = 1, column = 1;
  const bool utf16 = LooksLikeUtf16(text);
  for (std::size_t i = 0; i < text.size();) {
    const screen::Utf8Character c = screen::DecodeUtf8(text.substr(i));
    if (c.kind != screen::Utf8Character::Kind::Complete || utf16) {
      const std::string encoding = LikelyEncoding(text);
      const std::string name = std::filesystem::path(file).filename().string();
      throw SourceError(
          file, line,
          "column " + std::to_string(column) + ": the text is not UTF-8; the file looks like " +
              EncodingName(encoding) + ". Convert it with: iconv -f " + encoding + " -t UTF-8 " +
              name + " > " + name + ".utf8 && mv " + name + ".utf8 " + name);
    }
    if (c.code_point == '\n') {
      ++line;
      column = 1;
    } else {
      // Columns count characters, not bytes: after one two-byte letter at the start of a line, the
      // next column is 2.
      ++column;
    }
    i += c.length;
  }
}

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
    // One character becomes three bytes here, so a caller with a field to fill must measure the
    // result, as TomlFields::Text does.
    if (cp == 0x2026) {  // the ellipsis, like the other typographic marks, in its plain form
      out += "...";
      i += length;
      continue;
    }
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

// A line end closes a line and opens none: "a\n" gives one line, and "a\r\n\nb" gives "a", an
// empty line and "b". CR LF is taken as a pair, otherwise each DOS line would be followed by an
// empty one. At a Ctrl+Z the line begun so far is kept and the rest of the text is dropped.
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
  // Done on the whole text before splitting, so bytes behind a Ctrl+Z, which the split drops, must
  // be UTF-8 as well.
  RequireUtf8(utf8, file);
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

// Makes no check on the folder; the size limit is ReadRegularFile's default of 2^30 bytes.
std::string ReadWholeFile(const std::string& path) { return ReadRegularFile(path); }

}  // namespace docenta::author
