/*
 * Converts a screens file between its binary form and TOML. A picture in memory interleaves
 * character and attribute bytes; in TOML the characters become rows of text, and the attributes
 * either one colour or rows of hex digits. Reading splits the two planes and picks the shorter
 * attribute form where it can; writing pads and checks the rows, joins the planes again and calls
 * the plain or the compressed writer.
 */
#include "author/screen_source.h"

#include <algorithm>
#include <stdexcept>

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/screen_file.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

using formats::FormatError;
using formats::kScreenCells;
using formats::NamedScreen;

// A cell's index is row * kColumns + column, counted from zero: row 2, column 5 is cell 165.
constexpr std::size_t kColumns = 80, kRows = 25;

// Without a default in the switch, a compiler can warn about a new problem that has no text. None
// gives an empty text, and the caller rules it out beforehand.
const char* ProblemText(formats::ScreenFileProblem problem) {
  switch (problem) {
    case formats::ScreenFileProblem::NotAScreenFile:
      return "not a screens file (no SCR tag or compressed mark)";
    case formats::ScreenFileProblem::OutsideFormat:
      return "a count, a length or a coded screen outside the screens format";
    case formats::ScreenFileProblem::EndsEarly:
      return "the file ends inside its directory or a screen";
    case formats::ScreenFileProblem::None:
      break;
  }
  return "";
}

// Every second byte of the image from first on: the characters (0) or the attributes (1).
std::string Plane(const formats::ScreenImage& image, std::size_t first) {
  // Cell 3, for example, has its character at byte 6 and its attribute at byte 7.
  std::string out;
  for (std::size_t cell = 0; cell < kScreenCells; ++cell)
    out.push_back(static_cast<char>(image[2 * cell + first]));
  return out;
}

}  // namespace

toml::table ScreenFileToToml(std::string_view bytes, const std::string& name,
                             const BuildSettings&) {
  const formats::ScreenFileContents r = formats::ParseScreenFile(formats::ByteSpan(bytes));
  if (r.problem != formats::ScreenFileProblem::None) throw FormatError(ProblemText(r.problem), 0);
  toml::array screens;
  for (const auto& s : r.screens) {
    const std::string chars = Plane(s.image, 0), attrs = Plane(s.image, 1);
    toml::array rows;
    for (std::size_t row = 0; row < kRows; ++row)
      rows.push_back(TomlText(chars.substr(row * kColumns, kColumns)));
    toml::table t{{"name", TomlText(s.name)}, {"rows", std::move(rows)}};
    // A picture with the same attribute in every cell is written as a single number; one differing
    // cell is enough to need the full rows.
    if (std::all_of(attrs.begin(), attrs.end(), [&](char a) { return a == attrs[0]; })) {
      // The step through uint8_t keeps the number in 0 to 255: where char is signed, the byte 0x9F
      // would otherwise come out as -97 and not 159.
      t.insert("colour", static_cast<int64_t>(static_cast<std::uint8_t>(attrs[0])));
    } else {
      toml::array attr_rows;
      for (std::size_t row = 0; row < kRows; ++row)
        attr_rows.push_back(HexOf(attrs.substr(row * kColumns, kColumns)));
      t.insert("attributes", std::move(attr_rows));
    }
    screens.push_back(std::move(t));
  }
  return toml::table{{"name", name},
                     {"compressed", r.form == formats::ScreenFileForm::Compressed},
                     {"pictures", std::move(screens)}};
}

std::string ScreenFileFromToml(const toml::table& entry, const std::string& file,
                               const BuildSettings&) {
  const TomlFields f(entry, file);
  bool compressed = false;
  std::vector<NamedScreen> screens;
  // A missing key means the plain form. A missing list of pictures is accepted too and passes an
  // empty list to the writer.
  if (const toml::node* c = entry.get("compressed")) {
    if (!c->is_boolean()) f.Fail("compressed", "must be true or false");
    compressed = c->as_boolean()->get();
  }
  if (const toml::node* node = entry.get("pictures")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("pictures", "must be a list of { name, rows, colour or attributes }");
    for (const toml::node& n : *list) {
      const toml::table* t = n.as_table();
      if (!t)
        throw SourceError(file, LineOf(n), "a picture is { name, rows, colour or attributes }");
      const TomlFields sf(*t, file);
      NamedScreen s;
      s.name = screen::UpperText(sf.RequiredText("name", formats::kScreenNameLength));
      std::string chars, attrs;
      const auto rows = sf.TextList("rows", kColumns, kRows);
      for (auto row : rows) {
        // The row is a copy, so padding it leaves the list alone. Each row must be exactly
        // kColumns long, or the rows after it would shift.
        row.resize(kColumns, ' ');
        chars += row;
      }
      // Rows left out at the bottom become blanks: three rows give 240 characters, and the rest is
      // filled with spaces.
      chars.resize(kScreenCells, ' ');
      // When a picture has both keys, attributes wins and colour is not read.
      if (t->get("attributes")) {
        const toml::array* attr_rows = t->get_as<toml::array>("attributes");
        if (!attr_rows || attr_rows->size() != kRows)
          sf.Fail("attributes", "must be 25 rows of 160 hex digits");
        for (const toml::node& a : *attr_rows) {
          if (!a.is_string()) sf.Fail("attributes", "must be 25 rows of 160 hex digits");
          // Hex reads a field of a table, so the bare string is wrapped in a table with one key to
          // reuse its decoding.
          const toml::table one{{"row", a.as_string()->get()}};
          const std::string row = TomlFields(one, file).Hex("row");
          // The length is checked after decoding, where two digits make one byte: 160 digits give
          // the 80 bytes of a row. With exactly 25 such rows, the loop below finds an attribute
          // for each cell.
          if (row.size() != kColumns) sf.Fail("attributes", "must be 25 rows of 160 hex digits");
          attrs += row;
        }
      } else {
        attrs.assign(kScreenCells, static_cast<char>(sf.Byte("colour", 0x07)));
      }
      // The inverse of Plane: characters go to the even bytes and attributes to the odd ones.
      for (std::size_t cell = 0; cell < kScreenCells; ++cell) {
        s.image[2 * cell] = static_cast<std::uint8_t>(chars[cell]);
        s.image[2 * cell + 1] = static_cast<std::uint8_t>(attrs[cell]);
      }
      screens.push_back(std::move(s));
    }
  }
  try {
    return formats::BytesOf(compressed ? formats::CompressedScreenFileBytes(screens)
                                       : formats::PlainScreenFileBytes(screens));
  } catch (const std::invalid_argument& e) {
    // What the writers refuse with invalid_argument is reported to the author against the pictures
    // key. No return follows, so this relies on Fail throwing.
    f.Fail("pictures", e.what());
  }
}

}  // namespace docenta::author
