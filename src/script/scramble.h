#pragma once
#include <cstdint>

#include "formats/compiled_chapter.h"

namespace docenta {

// The scramble addend of compiled lines, shared with the authoring tool.
inline constexpr std::uint8_t kScrambleAddend = formats::kDefaultScrambleAddend;

}  // namespace docenta
