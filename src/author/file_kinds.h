#pragma once
// The kinds of course file the toolkit builds and inspects, one entry each: how course.toml
// names them, how the file is recognised, and the two conversions between the file's bytes and
// its TOML description. A new format is one more entry in DataFileKinds().
#include <toml++/toml.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace docenta::author {

struct BuildSettings {
  std::uint8_t scramble_addend = 107;
};

struct DataFileKind {
  const char* key;        // the course.toml section: a table ("configuration") or an array
  bool single;            // one table, not an array of tables
  const char* tag;        // the kind tag that begins the file; "" when it has none
  const char* extension;  // added to the entry's name
  // The file's description (its `name` included). Throws formats::FormatError.
  std::function<toml::table(std::string_view bytes, const std::string& name,
                            const BuildSettings& settings)>
      to_toml;
  // The file's bytes from its description; file is the TOML file, for messages.
  std::function<std::string(const toml::table& entry, const std::string& file,
                            const BuildSettings& settings)>
      from_toml;
};

const std::vector<DataFileKind>& DataFileKinds();
// The kind of a file by its tag, or by its extension for files without one; nullptr: none.
const DataFileKind* KindOfFile(const std::string& path, std::string_view bytes);

}  // namespace docenta::author
