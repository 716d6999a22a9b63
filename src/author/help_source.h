#pragma once
// Help and hypertext files (HELP.hlp and HYPER.hyp, [help] and [hypertext] in course.toml) as
// TOML: an index of named pages, then the pages, their lines scrambled like compiled chapter
// lines. The bytes are read and written by the player's own help code (formats/help_file.h).
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "author/file_kinds.h"

namespace docenta::author {

toml::table HelpFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string HelpFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);
toml::table HyperFileToToml(std::string_view bytes, const std::string& name,
                            const BuildSettings& settings);
std::string HyperFileFromToml(const toml::table& entry, const std::string& file,
                              const BuildSettings& settings);

}  // namespace docenta::author
