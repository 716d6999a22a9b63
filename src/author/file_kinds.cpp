/*
 * Holds one table that pairs each kind of course data file with its tag, its extension and the two
 * functions that turn it into TOML and back. KindOfFile picks a row from a file's leading bytes,
 * falling back on its name, and the row's functions then do the conversion. The configuration's
 * own pair is written here, while the other rows point to converters from the included source
 * headers. The table is shared, constant and built on first use.
 */
#include "author/file_kinds.h"

#include <filesystem>

#include "author/compiled_source.h"
#include "author/help_source.h"
#include "author/menu_source.h"
#include "author/quiz_source.h"
#include "author/screen_source.h"
#include "author/source_error.h"
#include "author/test_source.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/configuration_file.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

using formats::CourseConfiguration;

// ---- configuration ------------------------------------------------------------------------

toml::table ConfigurationToToml(std::string_view bytes, const std::string& name,
                                const BuildSettings&) {
  const CourseConfiguration c = formats::ParseConfiguration(bytes);
  toml::table t{{"name", name},
                {"normal", ColourArray(c.normal_fore, c.normal_back)},
                {"highlight", ColourArray(c.highlight_fore, c.highlight_back)},
                {"first_chapter", TomlText(c.start_chapter)},
                {"help", TomlText(c.help_name)},
                {"hypertext", TomlText(c.hyper_name)},
                {"screens", TomlText(c.screens_name)}};
  // Zero is left out because the reverse conversion takes 0 when the key is absent, so the value
  // survives a round trip.
  if (c.last_byte != 0) t.insert("last_byte", static_cast<int64_t>(c.last_byte));
  return t;
}

std::string ConfigurationFromToml(const toml::table& entry, const std::string& file,
                                  const BuildSettings&) {
  const TomlFields f(entry, file);
  CourseConfiguration c;
  f.Colours("normal", c.normal_fore, c.normal_back);
  f.Colours("highlight", c.highlight_fore, c.highlight_back);
  constexpr std::size_t kName = formats::kConfigurationNameCapacity;
  // Stops the build if the format's name capacity changes, since the DOS name readers below rely
  // on names of 8.
  static_assert(kName == 8, "the configuration's names are DOS name parts");
  c.start_chapter = f.RequiredDosName("first_chapter");
  // The struct's initial value is passed as the fallback for these three names, whereas
  // first_chapter has none.
  c.help_name = f.DosName("help", c.help_name);
  c.hyper_name = f.DosName("hypertext", c.hyper_name);
  c.screens_name = f.DosName("screens", c.screens_name);
  c.last_byte = f.Byte("last_byte", 0);
  // Checked before writing, so no bytes are produced from a bad configuration. Just the first
  // problem is reported, at the entry's line.
  if (const auto problems = formats::ConfigurationProblems(c); !problems.empty()) {
    throw SourceError(file, LineOf(entry), problems.front());
  }
  return formats::WriteConfiguration(c);
}

// Compares text, not pointers. The result points into the static table, so it stays valid and must
// not be freed.
const DataFileKind* FindByKey(const char* key) {
  for (const auto& kind : DataFileKinds()) {
    if (std::string_view(kind.key) == key) return &kind;
  }
  return nullptr;
}

}  // namespace

const std::vector<DataFileKind>& DataFileKinds() {
  static const std::vector<DataFileKind> kinds = {
      {"configuration", true, "", ".cnf", ConfigurationToToml, ConfigurationFromToml},
      {"menus", false, "MNU", ".MNU", MenuFileToToml, MenuFileFromToml},
      {"compiled_chapters", false, "CHP", ".bin", CompiledChapterToToml, CompiledChapterFromToml},
      {"screens", true, "SCR", ".SCR", ScreenFileToToml, ScreenFileFromToml},
      {"quizzes", false, "QIZ", ".QIZ", QuizFileToToml, QuizFileFromToml},
      {"tests", false, "TST", ".TST", TestFileToToml, TestFileFromToml},
      {"help", true, "HLP", ".hlp", HelpFileToToml, HelpFileFromToml},
      {"hypertext", true, "HYP", ".hyp", HyperFileToToml, HyperFileFromToml},
  };
  return kinds;
}

// Content is tried before the name, so a file tagged QIZ but called x.cnf is a quiz. Returns null
// when nothing matches.
const DataFileKind* KindOfFile(const std::string& path, std::string_view bytes) {
  // The compressed screens file has a marker of its own instead of a tag.
  if (bytes.substr(0, 4) == std::string_view("\x03\x9C\x03\x53", 4)) return FindByKey("screens");
  // The configuration's tag is empty, so it is skipped here and recognised by extension below.
  for (const auto& kind : DataFileKinds()) {
    if (*kind.tag && formats::HasKindTag(bytes, kind.tag)) return &kind;
  }
  // Upper-casing lets .cnf and .Cnf both match.
  const std::string extension = screen::UpperText(std::filesystem::path(path).extension().string());
  if (extension == ".CNF") return FindByKey("configuration");
  return nullptr;
}

}  // namespace docenta::author
