/*
 * Turns a compiled chapter into a TOML table and such a table back into the chapter's bytes. On
 * the way out each line is shown as readable text, and whatever that text could not restore
 * exactly is added in hexadecimal: odd lines, embedded records, the rest of the header and
 * trailing bytes. On the way in the text is split into lines first; raw lines and embedded data
 * then refer to those lines by number, so they must be applied after the split. Both directions
 * share one rule for how blanks are stored.
 */
#include "author/compiled_source.h"

#include <algorithm>

#include "author/menu_source.h"
#include "author/source_error.h"
#include "author/source_text.h"
#include "author/toml_fields.h"
#include "formats/compiled_chapter.h"
#include "formats/embedded_data.h"

namespace docenta::author {
namespace {

using formats::CompiledChapter;

constexpr char kBlank = ' ';
constexpr char kMarkedBlank = static_cast<char>(formats::kCompiledBlankByte);

// The same replacement serves reading and writing: the export uses it to test whether a readable
// line gives its stored bytes again, and the import to make those bytes.
std::string Stored(std::string text, bool marked) {
  if (marked) std::replace(text.begin(), text.end(), kBlank, kMarkedBlank);
  return text;
}

toml::array Positions(const std::vector<std::int32_t>& positions) {
  toml::array out;
  for (auto p : positions) out.push_back(static_cast<int64_t>(p));
  return out;
}

std::vector<std::int32_t> PositionsFrom(const TomlFields& f, const toml::table& t,
                                        const char* key) {
  std::vector<std::int32_t> out;
  const toml::node* node = t.get(key);
  // A missing key is an empty list, not an error. The range is checked before the cast to 32 bits,
  // so a larger number is reported instead of being cut down.
  if (!node) return out;
  const toml::array* list = node->as_array();
  if (!list) f.Fail(key, "must be a list of byte positions");
  for (const toml::node& p : *list) {
    const auto* v = p.as_integer();
    if (!v || v->get() < INT32_MIN || v->get() > INT32_MAX) f.Fail(key, "holds a bad position");
    out.push_back(static_cast<std::int32_t>(v->get()));
  }
  return out;
}

}  // namespace

std::vector<std::string> CompiledChapterText(std::string_view bytes, std::uint8_t addend) {
  const CompiledChapter c = formats::ParseCompiledChapter(bytes, addend);
  std::vector<std::string> lines;
  for (const auto& line : c.lines) lines.push_back(formats::ReadAsScriptLine(line.text));
  return lines;
}

toml::table CompiledChapterToToml(std::string_view bytes, const std::string& name,
                                  const BuildSettings& settings) {
  const CompiledChapter c = formats::ParseCompiledChapter(bytes, settings.scramble_addend);
  std::size_t marked = 0, plain = 0;
  for (const auto& line : c.lines) {
    marked +=
        static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), kMarkedBlank));
    plain += static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), kBlank));
  }
  // One choice holds for the whole chapter, taken by majority; a tie, such as a chapter with no
  // blanks at all, counts as marked. Lines that use the other blank fail the comparison below and
  // go to raw_lines.
  const bool marked_blanks = marked >= plain;
  std::string text;
  toml::array raw_lines, embedded;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const auto& line = c.lines[i];
    const std::string shown = formats::ReadAsScriptLine(line.text);
    // A zero byte, which the screen shows as a blank, cannot stand in a multi-line TOML text;
    // such a line is given whole in raw_lines.
    std::string readable = shown;
    std::replace(readable.begin(), readable.end(), '\0', ' ');
    text += TomlText(readable) + "\n";
    const auto number = static_cast<int64_t>(i + 1);
    // The test repeats what the import will do with the blanks. In a marked chapter a line holding
    // "a", a zero byte and "b" reads "a b", which would be stored with a marked blank in the
    // middle, so the original bytes are kept under its line number.
    if (Stored(readable, marked_blanks) != line.text) {
      raw_lines.push_back(toml::table{{"line", number}, {"hex", HexOf(line.text)}});
    }
    if (line.embedded.empty()) continue;
    toml::table data{{"line", number}};
    // The kind of record is told from the command on the line itself, so it is asked of the script
    // form and not of the stored bytes.
    const auto command = formats::EmbeddingCommandOf(shown);
    bool described = false;
    if (command.kind == formats::EmbeddedKind::kMenu) {
      try {
        formats::ByteReader in(line.embedded);
        const formats::MenuDefinition menu = formats::ParseMenuBody(in);
        // A menu is described field by field only if writing it again gives the very same bytes.
        // Otherwise, and when it cannot be parsed, the catch or the failed comparison leaves
        // described false and the record is kept in hexadecimal. The import writes menus with the
        // same false argument, which this comparison depends on.
        if (formats::WriteMenu(menu, false) == line.embedded) {
          data.insert("menu", MenuDefinitionToToml(menu));
          described = true;
        }
      } catch (const formats::FormatError&) {
      }
    }
    if (!described) data.insert("hex", HexOf(line.embedded));
    embedded.push_back(std::move(data));
  }
  toml::array blocks;
  for (const auto& b : c.blocks) {
    blocks.push_back(toml::table{{"question", static_cast<int64_t>(b.question)},
                                 {"continue", static_cast<int64_t>(b.continue_at)},
                                 {"answers", Positions(b.answers)}});
  }
  toml::table t{{"name", name},
                {"scramble", static_cast<int64_t>(settings.scramble_addend)},
                {"blanks", marked_blanks ? "marked" : "plain"},
                {"page_table", Positions(c.page_table)},
                {"blocks", std::move(blocks)},
                {"text", text}};
  // The optional keys are left out when empty; the import reads an absent list as nothing to
  // apply.
  if (!embedded.empty()) t.insert("embedded", std::move(embedded));
  if (!raw_lines.empty()) t.insert("raw_lines", std::move(raw_lines));
  if (!c.header_rest.empty()) t.insert("header_rest", HexOf(c.header_rest));
  if (!c.trailing.empty()) t.insert("trailing", HexOf(c.trailing));
  return t;
}

std::string CompiledChapterFromToml(const toml::table& entry, const std::string& file,
                                    const BuildSettings& settings) {
  const TomlFields f(entry, file);
  // A scramble value in the entry goes before the one in the settings, so an exported chapter
  // keeps its own.
  const std::uint8_t addend = f.Byte("scramble", settings.scramble_addend);
  const toml::node* blanks = entry.get("blanks");
  // Without a blanks key, or with one that is not a text, the chapter counts as marked; a text
  // other than "marked" means plain.
  const bool marked = !blanks || blanks->value_or(std::string("marked")) == "marked";
  CompiledChapter c;
  const toml::node* text_node = entry.get("text");
  if (!text_node || !text_node->is_string()) f.Fail("text", "is missing");
  // Split before converting: the glyphs of the bytes 10 and 13 stand inside lines. Every line
  // is followed by a line end; no text is no line at all.
  const std::string& text = text_node->as_string()->get();
  // For "ab\ncd\n" the loop takes "ab" from 0 to 2, goes on at 3, takes "cd" and ends at 6, the
  // size of the text. A last line without its line end is refused, since it would otherwise be
  // unclear whether a line stands there. line_number goes along so that a character that cannot be
  // converted is reported near its place.
  std::size_t start = 0;
  int line_number = LineOf(*text_node);
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) f.Fail("text", "must end with a line end");
    c.lines.push_back(
        {Stored(Utf8ToCp437(text.substr(start, end - start), file, line_number), marked), {}});
    start = end + 1;
    ++line_number;
  }
  c.page_table = PositionsFrom(f, entry, "page_table");
  if (const toml::node* node = entry.get("blocks")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("blocks", "must be a list of blocks");
    for (const toml::node& b : *list) {
      const toml::table* block = b.as_table();
      if (!block) throw SourceError(file, LineOf(b), "a block is { question, continue, answers }");
      const TomlFields bf(*block, file);
      formats::CompiledBlockEntry e;
      // A missing or non-numeric question or continue entry becomes 0.
      e.question = block->get("question")
                       ? static_cast<std::int32_t>(block->get("question")->value_or<int64_t>(0))
                       : 0;
      e.continue_at = block->get("continue")
                          ? static_cast<std::int32_t>(block->get("continue")->value_or<int64_t>(0))
                          : 0;
      e.answers = PositionsFrom(bf, *block, "answers");
      c.blocks.push_back(std::move(e));
    }
  }
  // Turns the line number of an item, counted from 1, into an index of c.lines. It refers to
  // c.lines itself, so it can be used only once the text has been split, and it fails on 0 or on a
  // number past the last line.
  const auto line_of = [&](const TomlFields& item) -> std::size_t {
    const toml::node* n = item.table().get("line");
    if (!n || !n->is_integer()) item.Fail("line", "must be a line number");
    const int64_t line = n->as_integer()->get();
    if (line < 1 || static_cast<std::size_t>(line) > c.lines.size()) {
      item.Fail("line", "there is no line " + std::to_string(line));
    }
    return static_cast<std::size_t>(line - 1);
  };
  if (const toml::array* list = entry.get_as<toml::array>("raw_lines")) {
    for (const toml::node& r : *list) {
      if (!r.is_table()) throw SourceError(file, LineOf(r), "a raw line is { line, hex }");
      const TomlFields rf(*r.as_table(), file);
      // The raw bytes replace the converted text and do not pass through Stored, since they
      // already hold their blanks as stored.
      c.lines[line_of(rf)].text = rf.Hex("hex");
    }
  }
  if (const toml::array* list = entry.get_as<toml::array>("embedded")) {
    for (const toml::node& e : *list) {
      if (!e.is_table())
        throw SourceError(file, LineOf(e), "embedded data is { line, menu or hex }");
      const TomlFields ef(*e.as_table(), file);
      auto& line = c.lines[line_of(ef)];
      // When an item has both a menu table and hex, the menu is the one taken.
      if (const toml::table* menu = e.as_table()->get_as<toml::table>("menu")) {
        line.embedded = formats::WriteMenu(MenuFromToml(*menu, file), false);
      } else {
        line.embedded = ef.Hex("hex");
      }
    }
  }
  c.header_rest = f.Hex("header_rest");
  c.trailing = f.Hex("trailing");
  try {
    return formats::WriteCompiledChapter(c, addend);
  } catch (const formats::FormatError& e) {
    // A format problem found while writing has no place in the source, so the line of the whole
    // entry stands in for it.
    throw SourceError(file, LineOf(entry), e.what());
  }
}

}  // namespace docenta::author
