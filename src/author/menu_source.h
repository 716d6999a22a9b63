#pragma once
// The menu files of course.toml ([[menus]]): a menu definition as TOML and back.
#include <toml++/toml.h>

#include <string>

#include "author/file_kinds.h"
#include "formats/menu_file.h"

namespace docenta::author {

formats::MenuDefinition MenuFromToml(const toml::table& entry, const std::string& file);
toml::table MenuDefinitionToToml(const formats::MenuDefinition& menu);

toml::table MenuFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string MenuFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);

}  // namespace docenta::author
