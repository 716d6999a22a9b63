#pragma once
// TOML text an author wrote, read so that whatever it holds gives a sentence about the
// author's own line: the encoding and the nesting are checked before the parser sees the text
// (a header of thousands of dotted parts would exhaust the parser's stack), and the parser's
// complaints are put in the author's terms.
#include <toml++/toml.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace docenta::author {

inline constexpr std::size_t kMostTomlBytes = 16u << 20;
// Tables in tables, lists in lists, and the dotted parts of one key or header.
inline constexpr int kMostTomlDepth = 32;

// Throws SourceError for text beyond the limits, text that is not UTF-8, and text the parser
// refuses.
toml::table ParseAuthorToml(std::string_view text, const std::string& file);

}  // namespace docenta::author
