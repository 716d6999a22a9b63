#pragma once
// Help and hypertext files (HELP.hlp and HYPER.hyp, [help] and [hypertext] in course.toml): an
// index of named pages, then the pages, their lines scrambled like compiled chapter lines. The
// toolkit's own reader and writer until the player's help format code is shared.
#include <toml++/toml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "author/file_kinds.h"

namespace docenta::author {

inline constexpr std::size_t kHelpMaxEntries = 200;

struct HelpPage {
  std::string name;  // the topic title, or the hypertext word
  std::uint8_t rows = 0, width = 0;
  std::vector<std::string> lines;
  std::string end_line = "]";  // the line that ends the page: "]" first
  friend bool operator==(const HelpPage&, const HelpPage&) = default;
};

// Pages in index order; the writer puts each entry's page after the index, one after another.
std::vector<HelpPage> ParseHelpFile(std::string_view bytes, const char* tag, std::uint8_t addend);
std::string WriteHelpFile(const std::vector<HelpPage>& pages, const char* tag, std::uint8_t addend);

toml::table HelpFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string HelpFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);
toml::table HyperFileToToml(std::string_view bytes, const std::string& name,
                            const BuildSettings& settings);
std::string HyperFileFromToml(const toml::table& entry, const std::string& file,
                              const BuildSettings& settings);

}  // namespace docenta::author
