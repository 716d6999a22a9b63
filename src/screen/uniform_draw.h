#pragma once
// Whole numbers drawn evenly from a random engine, the same numbers with every C++ library:
// the standard fixes what its engines give, not how its distributions use them, and the
// native player (libstdc++) and the web page (libc++) must arrange a seeded run alike.
#include <cstdint>

namespace docenta::screen {

// A number from lo to hi (lo <= hi): the engine's value, less its minimum, taken modulo the
// span; values from the top partial span are drawn again, so each number is equally likely.
template <class Engine>
int DrawUniform(Engine& engine, int lo, int hi) {
  const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  const std::uint64_t range =
      static_cast<std::uint64_t>(Engine::max()) - static_cast<std::uint64_t>(Engine::min()) + 1;
  const std::uint64_t limit = range - range % span;
  for (;;) {
    const std::uint64_t value =
        static_cast<std::uint64_t>(engine()) - static_cast<std::uint64_t>(Engine::min());
    if (value < limit) return lo + static_cast<int>(value % span);
  }
}

}  // namespace docenta::screen
