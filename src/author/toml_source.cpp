/*
 * Turns TOML text into a table or throws a SourceError with the file and a line. The size limit
 * comes first, then the UTF-8 check, then CheckDepth, a scan with its own small idea of quotes and
 * comments, and last the parser itself. A parser error is caught and rebuilt: Sentence puts its
 * description in plain words and LineText quotes the line it points at.
 */
#include "author/toml_source.h"

#include <utility>

#include "author/source_error.h"
#include "author/source_text.h"

namespace docenta::author {
namespace {

// Nesting as the parser would meet it: brackets and braces outside texts and comments, and
// the dots of a key outside texts. Each counts towards the limit on its own.
void CheckDepth(std::string_view text, const std::string& file) {
  // Brackets, braces and dots count in kCode alone, so a text such as "[[[" or a comment full of
  // dots adds nothing.
  enum class In { kCode, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral };
  In in = In::kCode;
  int line = 1, nesting = 0, dots = 0;
  const auto fail = [&](const std::string& what) {
    throw SourceError(file, line,
                      what + " nest deeper than " + std::to_string(kMostTomlDepth) +
                          " levels; docenta reads no deeper");
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    if (c == '\n') {
      ++line;
      dots = 0;
      // An unclosed one-line text ends with its line, so it cannot hide the brackets of the lines
      // below from the count.
      if (in == In::kComment || in == In::kBasic || in == In::kLiteral) in = In::kCode;
      continue;
    }
    switch (in) {
      case In::kComment:
        break;
      case In::kBasic:
        // Skipping the character after a backslash keeps \" from ending the text. Literal texts
        // have no escapes, so their cases lack this step.
        if (c == '\\')
          ++i;
        else if (c == '"')
          in = In::kCode;
        break;
      case In::kLiteral:
        if (c == '\'') in = In::kCode;
        break;
      case In::kMultiBasic:
        if (c == '\\')
          ++i;
        else if (rest.substr(0, 3) == "\"\"\"")
          in = In::kCode, i += 2;
        break;
      case In::kMultiLiteral:
        if (rest.substr(0, 3) == "'''") in = In::kCode, i += 2;
        break;
      case In::kCode:
        // Three quotes are tested before one; otherwise """ would pass for an empty text followed
        // by the start of another. The i += 2 and the loop's own step pass all three.
        if (c == '#')
          in = In::kComment;
        else if (rest.substr(0, 3) == "\"\"\"")
          in = In::kMultiBasic, i += 2;
        else if (rest.substr(0, 3) == "'''")
          in = In::kMultiLiteral, i += 2;
        else if (c == '"')
          in = In::kBasic;
        else if (c == '\'')
          in = In::kLiteral;
        else if (c == '[' || c == '{') {
          // Counted before the comparison: 32 open brackets pass, the 33rd throws.
          if (++nesting > kMostTomlDepth) fail("lists and tables");
        } else if (c == ']' || c == '}') {
          // A stray closing bracket leaves the count at 0. Below 0 it would let later brackets
          // nest deeper than the limit.
          if (nesting > 0) --nesting;
        } else if (c == '.') {
          if (++dots > kMostTomlDepth) fail("the dotted parts of a key or header");
        } else if (c == '=' || c == ',') {
          // A new key or value starts here, so { a.b = 1, c.d = 2 } never counts more than one
          // dot.
          dots = 0;
        }
        break;
    }
  }
}

std::string LineText(std::string_view text, int line) {
  std::size_t at = 0;
  for (int l = 1; l < line && at != std::string_view::npos; ++l) {
    at = text.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  // A line past the end gives an empty text, and the caller then leaves out the quoted line.
  if (at == std::string_view::npos || at >= text.size()) return {};
  // On a last line without a newline, find gives npos, and substr cuts the huge length down to
  // what is left.
  std::string shown(text.substr(at, text.find('\n', at) - at));
  while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
  // 57 bytes and three dots make 60.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  return shown;
}

// The parser's description of what it met, as what the author should write instead.
std::string Sentence(const std::string& raw) {
  const auto has = [&](const char* part) { return raw.find(part) != std::string::npos; };
  // The first match wins, so narrow cases stand before broad ones: "table header: cannot redefine"
  // would otherwise be reported as a repeated key.
  const std::pair<bool, const char*> cases[] = {
      {has("key-value pair: expected '='"), "a key is followed by = and its value"},
      {has("control characters"),
       "a text in quotes is not closed on its line (use \"\"\" for a text of several lines)"},
      {has("table header: cannot redefine"), "this [table] is given a second time"},
      {has("cannot redefine"), "this key is given a second time in its table"},
      {has("table header: expected ']'"), "a [table] header is not closed with ]"},
      {has("array") && has("end-of-file"), "a list [ ... ] is never closed with ]"},
      {has("inline table"),
       "a { ... } table is closed on the line where it begins, after its last key = value"},
      {has("expected a comment or whitespace"),
       "only one value follows =; give the next key a line of its own"},
      {has("leading zeroes"), "a number does not begin with 0 (write 7, not 07)"},
      {has("escape sequence"),
       "a \\ in a text in double quotes begins an escape such as \\n: write \\\\ for a backslash, "
       "or put the text in single quotes"},
      {has("root table"), "a line is a key = value, a [table] header or a # comment"},
      {has("boolean") || has("parsing value"),
       "a value is true, false, a number, a text in quotes, a list [ ] or a table { }"},
  };
  for (const auto& [matches, sentence] : cases) {
    if (matches) return sentence;
  }
  // The fallback drops everything up to the first ": " and keeps the parser's detail; without a
  // colon the description stays whole.
  std::string rest = raw;
  if (const auto colon = rest.find(": "); colon != std::string::npos) rest = rest.substr(colon + 2);
  return "this is not TOML as docenta reads it (" + rest + ")";
}

}  // namespace

toml::table ParseAuthorToml(std::string_view text, const std::string& file) {
  if (text.size() > kMostTomlBytes) {
    throw SourceError(file, 0,
                      "is " + std::to_string(text.size()) + " bytes long; docenta reads at most " +
                          std::to_string(kMostTomlBytes));
  }
  RequireUtf8(text, file);
  CheckDepth(text, file);
  try {
    return toml::parse(text, file);
  } catch (const toml::parse_error& e) {
    const int line = static_cast<int>(e.source().begin.line);
    const std::string shown = LineText(text, line);
    throw SourceError(file, line,
                      "cannot read this line: " + Sentence(std::string(e.description())) +
                          (shown.empty() ? "" : " (the line: " + shown + ")"));
  }
}

}  // namespace docenta::author
