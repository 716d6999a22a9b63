#pragma once
// Decoding what a terminal sends into what the PC keyboard and mouse would have delivered.
// The parser works over the bytes read so far and answers for each position "a complete key",
// "not a key" or "need more": two keys that arrive together are two keys, and a lone Esc is
// told from the start of a sequence by a short timeout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/input_state.h"

namespace docenta::host {

inline constexpr int kEscapeTimeoutMs = 25;

struct TerminalMouse {
  enum class Kind { Move, Press, Release };
  Kind kind = Kind::Move;
  int button = 0;  // 0 left, 1 middle, 2 right; for a release 3 when the terminal does not say
  int x = 1;       // terminal cell, 1-based
  int y = 1;
  friend bool operator==(const TerminalMouse&, const TerminalMouse&) = default;
};

struct TerminalInput {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  screen::KeyPress key;
  TerminalMouse mouse;
  friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

class TerminalKeyParser {
 public:
  // Adds bytes and returns every input they complete.
  std::vector<TerminalInput> Feed(std::string_view bytes);
  // True while bytes wait that may still become a longer sequence.
  bool Waiting() const { return !pending_.empty(); }
  // The escape timeout has passed: the waiting bytes are taken as they stand.
  std::vector<TerminalInput> Expire();

 private:
  std::vector<TerminalInput> Drain(bool final);
  std::string pending_;
};

// The bytes a program on a terminal expects for a PC key (for commands run on a
// pseudo-terminal); empty when the key has no such form.
std::string TerminalBytesOfKey(screen::KeyPress key);

}  // namespace docenta::host
