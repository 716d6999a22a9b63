/*
 * Converts a menu between its TOML table, a MenuDefinition and the bytes of a menu file.
 * MenuFromToml and MenuDefinitionToToml work on the definition in memory; the two MenuFile
 * functions add the step from or to bytes. The keys written in one direction are those read in the
 * other, so a new field has to be added to both.
 */
#include "author/menu_source.h"

#include "author/source_error.h"
#include "author/toml_fields.h"

namespace docenta::author {

using formats::MenuDefinition;

// The definition starts with its own defaults, and most reads pass the current field as the
// fallback, so a key left out keeps the default. A missing "entries" gives a menu without
// chapters.
MenuDefinition MenuFromToml(const toml::table& entry, const std::string& file) {
  const TomlFields f(entry, file);
  MenuDefinition m;
  m.heading = f.Text("heading", formats::kMenuHeadingCapacity, m.heading);
  f.Colours("heading_colours", m.heading_fore, m.heading_back);
  m.screen_back = f.Byte("screen_background", m.screen_back);
  m.title = f.Text("title", formats::kMenuHeadingCapacity, "");
  m.subtitle = f.Text("subtitle", formats::kMenuHeadingCapacity, "");
  f.Colours("highlight", m.high_fore, m.high_back);
  f.Colours("normal", m.norm_fore, m.norm_back);
  m.frame_fore = f.Byte("frame_colour", m.frame_fore);
  m.frame_style = f.Byte("frame_style", m.frame_style);
  if (const toml::node* node = entry.get("entries")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("entries", "must be a list of { item = ..., chapter = ... }");
    // Checked before the entries are read, so a list that is too long is reported once, with its
    // length.
    if (list->size() > formats::kMenuMaxChapters) {
      f.Fail("entries",
             "a menu holds at most 9 chapters, this one " + std::to_string(list->size()));
    }
    // Entries keep the order of the source. An error in one is reported at its own line, not at
    // the menu's.
    for (const toml::node& e : *list) {
      const toml::table* item = e.as_table();
      if (!item)
        throw SourceError(file, LineOf(e), "a menu entry is { item = ..., chapter = ... }");
      const TomlFields ef(*item, file);
      // The record holds 12 characters, but the player finds a chapter by its 8-character name.
      m.entries.push_back(
          {ef.RequiredText("item", formats::kMenuItemCapacity), ef.RequiredDosName("chapter")});
    }
  }
  return m;
}

// The result has no "name": a definition does not hold one, and MenuFileToToml adds it.
toml::table MenuDefinitionToToml(const MenuDefinition& m) {
  toml::array entries;
  for (const auto& e : m.entries) {
    entries.push_back(toml::table{{"item", TomlText(e.item)}, {"chapter", TomlText(e.chapter)}});
  }
  return toml::table{{"heading", TomlText(m.heading)},
                     {"heading_colours", ColourArray(m.heading_fore, m.heading_back)},
                     {"screen_background", static_cast<int64_t>(m.screen_back)},
                     {"title", TomlText(m.title)},
                     {"subtitle", TomlText(m.subtitle)},
                     {"highlight", ColourArray(m.high_fore, m.high_back)},
                     {"normal", ColourArray(m.norm_fore, m.norm_back)},
                     {"frame_colour", static_cast<int64_t>(m.frame_fore)},
                     {"frame_style", static_cast<int64_t>(m.frame_style)},
                     {"entries", std::move(entries)}};
}

// The settings are unused, as nothing in a menu is scrambled here; the parameter is there to fit
// the signature in DataFileKind.
toml::table MenuFileToToml(std::string_view bytes, const std::string& name, const BuildSettings&) {
  toml::table t = MenuDefinitionToToml(formats::ParseMenuFile(bytes));
  t.insert("name", name);
  return t;
}

std::string MenuFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings&) {
  return formats::WriteMenu(MenuFromToml(entry, file), true);
}

}  // namespace docenta::author
