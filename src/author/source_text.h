#pragma once
// Source text as authors write it (UTF-8) and as the player reads it (code page 437 bytes),
// and chapter text split into lines the way the player's text reader splits it.
#include <string>
#include <string_view>
#include <vector>

namespace docenta::author {

// Every character must have a code page 437 glyph; one that has none, or bytes that are not
// UTF-8, is a SourceError naming file and line (first_line is the line text starts on).
std::string Utf8ToCp437(std::string_view utf8, const std::string& file, int first_line = 1);
// A SourceError unless text is UTF-8: it names the line and column of the first byte that is
// not, the encoding the file is most likely in, and the iconv command that converts it.
void RequireUtf8(std::string_view text, const std::string& file);
std::string Cp437ToUtf8Text(std::string_view cp437);

// Lines end at CR LF, LF or a lone CR; the text ends at its last byte or at a Ctrl+Z. A last
// line without its line end still counts.
std::vector<std::string> SplitChapterLines(std::string_view text);
// The lines joined with CR LF, each ended, as a DOS text file.
std::string JoinDosLines(const std::vector<std::string>& lines);

// A UTF-8 chapter source as code page 437 lines: split first, then converted line by line, so
// that messages name the right line and no converted byte is taken for a line end.
std::vector<std::string> ChapterSourceLines(std::string_view utf8, const std::string& file);

std::string ReadWholeFile(const std::string& path);  // SourceError when unreadable

}  // namespace docenta::author
