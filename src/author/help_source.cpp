#include "author/help_source.h"

#include <algorithm>

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/compiled_chapter.h"

namespace docenta::author {
namespace {

using formats::FormatError;

constexpr std::size_t kNameField = 31;
constexpr std::size_t kEntryBytes = kNameField + 4;

void PutScrambledLine(std::string& out, const std::string& line, std::uint8_t addend) {
  if (line.size() > formats::kCompiledMaxLine)
    throw FormatError("a page line longer than 255 characters", 0);
  if (line.find(static_cast<char>(formats::kCompiledLineEndByte)) != std::string::npos) {
    throw FormatError("a page line holds the byte 234, which ends lines", 0);
  }
  for (char c : line) out.push_back(static_cast<char>(static_cast<std::uint8_t>(c) - addend));
  out.push_back(
      static_cast<char>(static_cast<std::uint8_t>(formats::kCompiledLineEndByte - addend)));
}

const char* KindName(const char* tag) {
  return std::string_view(tag) == "HLP" ? "help" : "hypertext";
}

toml::table ToToml(std::string_view bytes, const std::string& name, const BuildSettings& settings,
                   const char* tag, const char* list_key) {
  toml::array pages;
  for (const HelpPage& p : ParseHelpFile(bytes, tag, settings.scramble_addend)) {
    std::string text;
    std::size_t longest = 0;
    for (const auto& l : p.lines) {
      text += TomlText(l) + "\n";
      longest = std::max(longest, l.size());
    }
    toml::table t{{"name", TomlText(p.name)}, {"text", text}};
    if (p.rows != p.lines.size()) t.insert("rows", static_cast<int64_t>(p.rows));
    if (p.width != longest) t.insert("width", static_cast<int64_t>(p.width));
    if (p.end_line != "]") t.insert("end_line", TomlText(p.end_line));
    pages.push_back(std::move(t));
  }
  return toml::table{{"name", name}, {list_key, std::move(pages)}};
}

std::string FromToml(const toml::table& entry, const std::string& file,
                     const BuildSettings& settings, const char* tag, const char* list_key) {
  const TomlFields f(entry, file);
  std::vector<HelpPage> pages;
  if (const toml::node* node = entry.get(list_key)) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail(list_key, "must be a list of { name, text }");
    if (list->size() > kHelpMaxEntries) f.Fail(list_key, "a file holds at most 200 pages");
    for (const toml::node& n : *list) {
      const toml::table* t = n.as_table();
      if (!t) throw SourceError(file, LineOf(n), "a page is { name = ..., text = ... }");
      const TomlFields pf(*t, file);
      HelpPage p;
      p.name = pf.RequiredText("name", kNameField - 1);
      if (const toml::node* text = t->get("text")) {
        if (!text->is_string()) pf.Fail("text", "must be a text");
        const std::string& s = text->as_string()->get();
        int line = LineOf(*text);
        for (std::size_t start = 0; start < s.size(); ++line) {
          auto end = s.find('\n', start);
          if (end == std::string::npos) end = s.size();
          p.lines.push_back(Utf8ToCp437Checked(s.substr(start, end - start), file, line, 255));
          if (!p.lines.back().empty() && p.lines.back()[0] == ']') {
            throw SourceError(file, line, "a line that begins with \"]\" ends the page");
          }
          start = end + 1;
        }
      }
      std::size_t longest = 0;
      for (const auto& l : p.lines) longest = std::max(longest, l.size());
      p.rows =
          pf.Byte("rows", static_cast<std::uint8_t>(std::min<std::size_t>(p.lines.size(), 255)));
      p.width = pf.Byte("width", static_cast<std::uint8_t>(std::min<std::size_t>(longest, 255)));
      p.end_line = pf.Text("end_line", 255, "]");
      if (p.end_line.empty() || p.end_line[0] != ']') pf.Fail("end_line", "must begin with \"]\"");
      pages.push_back(std::move(p));
    }
  }
  return WriteHelpFile(pages, tag, settings.scramble_addend);
}

}  // namespace

std::vector<HelpPage> ParseHelpFile(std::string_view bytes, const char* tag, std::uint8_t addend) {
  if (!formats::HasKindTag(bytes, tag)) {
    throw FormatError(std::string("not a ") + KindName(tag) + " file (no " + tag + " tag)", 0);
  }
  formats::ByteReader in(bytes, 4);
  const std::uint8_t n = in.Byte("the entry count");
  if (n > kHelpMaxEntries) in.Fail("more than 200 entries");
  std::vector<HelpPage> pages(n);
  std::vector<std::int32_t> positions(n);
  for (int i = 0; i < n; ++i) {
    pages[i].name = in.LengthPrefixed(kNameField, "an entry name");
    positions[i] = in.Int32("a page position");
  }
  for (int i = 0; i < n; ++i) {
    if (positions[i] < 0 || static_cast<std::size_t>(positions[i]) >= bytes.size()) {
      throw FormatError("the page of \"" + pages[i].name + "\" lies outside the file", 4);
    }
    formats::ByteReader page(bytes, static_cast<std::size_t>(positions[i]));
    HelpPage& p = pages[i];
    p.rows = page.Byte("a page's rows");
    p.width = page.Byte("a page's width");
    for (;;) {
      std::string line;
      for (;;) {
        const auto c = static_cast<std::uint8_t>(page.Byte("a page line") + addend);
        if (c == formats::kCompiledLineEndByte) break;
        if (line.size() == formats::kCompiledMaxLine)
          page.Fail("a page line longer than 255 characters");
        line.push_back(static_cast<char>(c));
      }
      if (!line.empty() && line[0] == ']') {
        p.end_line = line;
        break;
      }
      p.lines.push_back(std::move(line));
    }
  }
  return pages;
}

std::string WriteHelpFile(const std::vector<HelpPage>& pages, const char* tag,
                          std::uint8_t addend) {
  if (pages.size() > kHelpMaxEntries) throw FormatError("a file holds at most 200 pages", 0);
  std::string out = formats::KindTag(tag);
  formats::PutByte(out, static_cast<std::uint8_t>(pages.size()));
  std::string body;
  const std::size_t first_page = 5 + kEntryBytes * pages.size();
  for (const auto& p : pages) {
    formats::PutLengthPrefixed(out, p.name, kNameField);
    formats::PutInt32(out, static_cast<std::int32_t>(first_page + body.size()));
    formats::PutByte(body, p.rows);
    formats::PutByte(body, p.width);
    for (const auto& l : p.lines) PutScrambledLine(body, l, addend);
    PutScrambledLine(body, p.end_line, addend);
  }
  return out + body;
}

toml::table HelpFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& s) {
  return ToToml(bytes, name, s, "HLP", "topics");
}
std::string HelpFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& s) {
  return FromToml(entry, file, s, "HLP", "topics");
}
toml::table HyperFileToToml(std::string_view bytes, const std::string& name,
                            const BuildSettings& s) {
  return ToToml(bytes, name, s, "HYP", "words");
}
std::string HyperFileFromToml(const toml::table& entry, const std::string& file,
                              const BuildSettings& s) {
  return FromToml(entry, file, s, "HYP", "words");
}

}  // namespace docenta::author
