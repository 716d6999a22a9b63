#pragma once
// The screens file (SCREENS.SCR, [screens] in course.toml) as TOML: named full-screen pictures
// of 80 by 25 cells, stored plainly or run-length coded. The bytes are read and written by the
// player's own screen file code (formats/screen_file.h).
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "author/file_kinds.h"

namespace docenta::author {

toml::table ScreenFileToToml(std::string_view bytes, const std::string& name,
                             const BuildSettings& settings);
std::string ScreenFileFromToml(const toml::table& entry, const std::string& file,
                               const BuildSettings& settings);

}  // namespace docenta::author
