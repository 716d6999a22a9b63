#pragma once
// The key script of a headless run: a whitespace-separated list of key, mouse, wait, ahead
// and stop tokens, turned into the presses a headless host plays back.
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/input_state.h"

namespace docenta::host {

// The longest wait: a script's virtual time stays far from overflowing.
inline constexpr std::int64_t kLongestWaitMs = std::int64_t{1} << 31;

enum class MouseAction { Up, Down, Left, Right, ClickLeft, ClickRight };

struct KeyToken {
  enum class Kind { Key, Mouse, Wait, Stop };
  Kind kind = Kind::Key;
  screen::KeyPress key;                 // Key
  MouseAction mouse = MouseAction::Up;  // Mouse
  std::int64_t wait_ms = 0;             // Wait
  bool ahead = false;                   // pressed at the next wait of any kind
  friend bool operator==(const KeyToken&, const KeyToken&) = default;
};

// Throws std::invalid_argument naming the first token that is not understood. A quoted
// string becomes one Key token per character.
std::vector<KeyToken> ParseKeyTokens(std::string_view text);

}  // namespace docenta::host
