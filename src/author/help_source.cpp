/*
 * Turns the bytes of an indexed page file into a TOML table, and such a table back into bytes.
 * Both kinds of file share one pair of converters, ToToml and FromToml; the four public functions
 * differ in the tag and list key they pass on. Reading goes through ReadTopics, which parses the
 * index and then the page of each entry; writing gathers checked topics and hands them to
 * WriteHelpFile. The two directions must agree on defaults: what ToToml leaves out of a page,
 * FromToml works out again.
 */
#include "author/help_source.h"

#include <algorithm>
#include <stdexcept>

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/help_file.h"

namespace docenta::author {
namespace {

using formats::FormatError;
using formats::HelpTopic;

// Callers test for kNone before they ask for a text, so the empty string at the end never becomes
// a message here.
const char* ProblemText(formats::HelpFileError error) {
  switch (error) {
    case formats::HelpFileError::kPastEnd:
      return "the file ends inside its index or a page";
    case formats::HelpFileError::kWrongTag:
      return "not a file of this kind (its tag is another)";
    case formats::HelpFileError::kTooManyEntries:
      return "more than 200 entries";
    case formats::HelpFileError::kPageTooLarge:
      return "a page taller than 22 rows or wider than 75 columns";
    case formats::HelpFileError::kLineTooLong:
      return "a page line longer than 255 characters";
    case formats::HelpFileError::kNone:
      break;
  }
  return "";
}

// The topics in index order, each with its page as the player reads it.
std::vector<HelpTopic> ReadTopics(std::string_view bytes, std::string_view tag,
                                  std::uint8_t addend) {
  const auto file = formats::ByteSpan(bytes);
  const formats::HelpIndexRead index = formats::ParseHelpIndex(file, tag);
  // Without a good index no page can be located, so this is reported at offset 0 and nothing is
  // returned. One bad page below ends the reading in the same way: a file is converted whole or
  // not at all.
  if (index.error != formats::HelpFileError::kNone) throw FormatError(ProblemText(index.error), 0);
  std::vector<HelpTopic> topics;
  for (const formats::HelpEntry& entry : index.index.entries) {
    const formats::HelpPageRead page = formats::ParseHelpPage(file, entry.position, addend);
    if (page.error != formats::HelpFileError::kNone) {
      // A position taken from the file may be negative; without the max, -1 would turn into a huge
      // std::size_t offset in the message.
      throw FormatError("the page of \"" + entry.name + "\": " + ProblemText(page.error),
                        static_cast<std::size_t>(std::max(entry.position, 0)));
    }
    topics.push_back({entry.name, page.page});
  }
  return topics;
}

// Sizes are measured on the lines as stored, before TomlText converts them, because one stored
// character may take several bytes in the TOML text.
toml::table ToToml(std::string_view bytes, const std::string& name, const BuildSettings& settings,
                   const char* tag, const char* list_key) {
  toml::array pages;
  for (const HelpTopic& topic : ReadTopics(bytes, tag, settings.scramble_addend)) {
    const formats::HelpPage& p = topic.page;
    std::string text;
    std::size_t longest = 0;
    for (const auto& l : p.lines) {
      text += TomlText(l) + "\n";
      longest = std::max(longest, l.size());
    }
    toml::table t{{"name", TomlText(topic.name)}};
    // A TOML multi-line text drops a newline right after its opening quotes, so a page that
    // starts with an empty line is written as a list of lines.
    if (!p.lines.empty() && p.lines.front().empty()) {
      toml::array lines;
      for (const auto& l : p.lines) lines.push_back(TomlText(l));
      t.insert("lines", std::move(lines));
    } else {
      t.insert("text", text);
    }
    // These three fields are written when they differ from what FromToml would assume. A page of 3
    // lines with rows 3 gets no "rows"; the same page with rows 5 gets rows = 5, so that its
    // window height survives the round trip.
    if (p.rows != p.lines.size()) t.insert("rows", static_cast<int64_t>(p.rows));
    if (p.width != longest) t.insert("width", static_cast<int64_t>(p.width));
    if (p.end_line != "]") t.insert("end_line", TomlText(p.end_line));
    pages.push_back(std::move(t));
  }
  return toml::table{{"name", name}, {list_key, std::move(pages)}};
}

// A missing list is accepted and gives a file without pages. Each page is checked here first, so
// that a mistake is reported at its own place in the TOML file.
std::string FromToml(const toml::table& entry, const std::string& file,
                     const BuildSettings& settings, const char* tag, const char* list_key) {
  const TomlFields f(entry, file);
  std::vector<HelpTopic> pages;
  if (const toml::node* node = entry.get(list_key)) {
    const toml::array* list = node->as_array();
    // The code counts on Fail to throw: the next line dereferences list, and the same holds after
    // the checks below.
    if (!list) f.Fail(list_key, "must be a list of { name, text }");
    if (list->size() > static_cast<std::size_t>(formats::kHelpMaxEntries))
      f.Fail(list_key, "a file holds at most 200 pages");
    for (const toml::node& n : *list) {
      const toml::table* t = n.as_table();
      if (!t) throw SourceError(file, LineOf(n), "a page is { name = ..., text = ... }");
      const TomlFields pf(*t, file);
      HelpTopic topic;
      topic.name = pf.RequiredText("name", formats::kHelpNameCapacity);
      formats::HelpPage& p = topic.page;
      // A page comes as a list of lines or as one text, not both; with neither it is a page
      // without lines.
      if (t->get("lines")) {
        if (t->get("text")) pf.Fail("lines", "give the page's text or its lines, not both");
        p.lines = pf.TextList("lines", formats::kHelpLineCapacity, 255);
        for (const auto& l : p.lines) {
          if (!l.empty() && l[0] == ']')
            pf.Fail("lines", "a line that begins with \"]\" ends the page");
        }
      } else if (const toml::node* text = t->get("text")) {
        if (!text->is_string()) pf.Fail("text", "must be a text");
        const std::string& s = text->as_string()->get();
        int line = LineOf(*text);
        // A newline ends a line and does not begin another: "a\nb\n" gives "a" and "b", because
        // start then equals the size. "a\n\n" gives "a" and an empty line. This matches ToToml,
        // which puts a newline after each line, the last one too.
        for (std::size_t start = 0; start < s.size(); ++line) {
          auto end = s.find('\n', start);
          if (end == std::string::npos) end = s.size();
          p.lines.push_back(Utf8ToCp437Checked(s.substr(start, end - start), file, line,
                                               formats::kHelpLineCapacity));
          if (!p.lines.back().empty() && p.lines.back()[0] == ']') {
            throw SourceError(file, line, "a line that begins with \"]\" ends the page");
          }
          start = end + 1;
        }
      }
      std::size_t longest = 0;
      for (const auto& l : p.lines) longest = std::max(longest, l.size());
      // The line count is the default for rows. It is capped at 255 before the cast because 256
      // would wrap to 0 and pass the limit of 22 checked below; capped, it is refused.
      p.rows =
          pf.Byte("rows", static_cast<std::uint8_t>(std::min<std::size_t>(p.lines.size(), 255)));
      p.width = pf.Byte("width", static_cast<std::uint8_t>(std::min<std::size_t>(longest, 255)));
      p.end_line = pf.Text("end_line", 255, "]");
      // The closing line is what marks the end of a page, which is also why no line of the page
      // itself may begin with "]". It may hold more text after the bracket.
      if (p.end_line.empty() || p.end_line[0] != ']') pf.Fail("end_line", "must begin with \"]\"");
      if (p.rows > formats::kHelpPageMaxRows) pf.Fail("rows", "a page window has at most 22 rows");
      if (p.width > formats::kHelpPageMaxWidth)
        pf.Fail("width", "a page window is at most 75 columns wide");
      pages.push_back(std::move(topic));
    }
  }
  // WriteHelpFile reports problems without knowing the source, so its exceptions are passed on as
  // errors of the page list in this TOML file.
  try {
    return formats::BytesOf(formats::WriteHelpFile(tag, pages, settings.scramble_addend));
  } catch (const std::exception& e) {
    f.Fail(list_key, e.what());
  }
}

}  // namespace

// The key "topics" must be the same here and in HelpFileFromToml, or a file turned into TOML would
// come back without its pages.
toml::table HelpFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& s) {
  return ToToml(bytes, name, s, "HLP", "topics");
}
std::string HelpFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& s) {
  return FromToml(entry, file, s, "HLP", "topics");
}
// Same layout as a help file, but with its own tag, so that ParseHelpIndex can tell one kind from
// the other, and with its pages under "words".
toml::table HyperFileToToml(std::string_view bytes, const std::string& name,
                            const BuildSettings& s) {
  return ToToml(bytes, name, s, "HYP", "words");
}
std::string HyperFileFromToml(const toml::table& entry, const std::string& file,
                              const BuildSettings& s) {
  return FromToml(entry, file, s, "HYP", "words");
}

}  // namespace docenta::author
