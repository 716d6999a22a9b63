#pragma once
// Files the toolkit writes appear whole or not at all: the bytes go to a temporary file in the
// same folder, which is then renamed over the target.
#include <string>
#include <string_view>

namespace docenta::author {

// The temporary files begin with this, so that a later build can find and remove what an
// interrupted one left behind.
inline constexpr const char* kTemporaryPrefix = ".docenta-partial.";

void WriteFileAtomically(const std::string& path, std::string_view bytes);  // SourceError

}  // namespace docenta::author
