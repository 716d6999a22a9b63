#pragma once
// Test files (NAME.TST, [[tests]] in course.toml) as TOML: up to ten multiple-choice questions
// with optional hints and an optional introduction. The bytes are read and written by the
// player's own test code (formats/test_file.h).
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "author/file_kinds.h"

namespace docenta::author {

toml::table TestFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string TestFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);

}  // namespace docenta::author
