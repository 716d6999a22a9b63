#pragma once
#include <cstdint>

namespace docenta {

// The scramble addend of compiled lines, shared with the authoring tool.
inline constexpr std::uint8_t kScrambleAddend = 107;

}  // namespace docenta
