#pragma once
// The blink of text with attribute bit 7: about twice a second, shown and hidden in equal
// halves, the shown half first from the start of the run.
#include <cstdint>

namespace docenta::render {

inline constexpr std::int64_t kBlinkHalfMs = 250;

inline bool BlinkOnAt(std::int64_t now_ms) { return (now_ms / kBlinkHalfMs) % 2 == 0; }

// When the phase next changes after now_ms.
inline std::int64_t NextBlinkChangeMs(std::int64_t now_ms) {
  return (now_ms / kBlinkHalfMs + 1) * kBlinkHalfMs;
}

}  // namespace docenta::render
