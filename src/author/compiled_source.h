#pragma once
// A compiled chapter as TOML ([[compiled_chapters]]): its text form, its stored tables and
// whatever else the file holds, so that the description builds the same bytes again.
#include <toml++/toml.h>

#include <string>
#include <vector>

#include "author/file_kinds.h"

namespace docenta::author {

toml::table CompiledChapterToToml(std::string_view bytes, const std::string& name,
                                  const BuildSettings& settings);
std::string CompiledChapterFromToml(const toml::table& entry, const std::string& file,
                                    const BuildSettings& settings);
// The chapter's text form (code page 437 lines), blanks as blanks.
std::vector<std::string> CompiledChapterText(std::string_view bytes, std::uint8_t addend);

}  // namespace docenta::author
