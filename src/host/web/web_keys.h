#pragma once
// The browser's keys: a KeyboardEvent's key value and modifiers as the PC keyboard's
// (character, scan code) pairs, through the same key table as the other hosts.
#include <optional>
#include <string_view>

#include "screen/input_state.h"

namespace docenta::host {

struct WebModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// What one keydown gives the course: nothing for a key of the browser's own (a modifier
// alone, a dead key), one key for a named key or a typed character, and for a character
// code page 437 lacks nothing either. key is the event's key value ("Enter", "ArrowUp", "a",
// "é").
std::optional<screen::KeyPress> PcKeyOfWebKey(std::string_view key, WebModifiers modifiers);

}  // namespace docenta::host
