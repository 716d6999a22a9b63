#pragma once
// Decoding what a terminal sends into what the PC keyboard and mouse would have delivered.
// The parser works over the bytes read so far and answers for each position "a complete key",
// "not a key" or "need more": two keys that arrive together are two keys, and a lone Esc is
// told from the start of a sequence by a short timeout. Once a sequence has begun (Esc and
// '[' or 'O', or the first byte of a character of several bytes), the rest may come much
// later: a slow link splits what the terminal sent at once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/input_state.h"

namespace docenta::host {

// The lone Esc and the rest of a begun sequence, unless ESCDELAY says otherwise.
inline constexpr int kEscapeTimeoutMs = 25;
inline constexpr int kSequenceTimeoutMs = 500;

// Where terminals disagree about a sequence: the numbered keys after F12 are shifted
// function keys, counted from F3 by rxvt and from F1 by the Linux console.
enum class KeyDialect { Xterm, Rxvt, Linux };
KeyDialect KeyDialectOfTerminal(std::string_view term);  // from TERM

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

// Bytes 0x80..0xFF of a terminal that sends one byte per character (Latin-1, say) as
// Unicode; 0 where the byte is no character.
using HighByteCharacters = std::array<char32_t, 128>;

class TerminalKeyParser {
 public:
  // Characters above ASCII come as UTF-8, unless high_bytes is given.
  explicit TerminalKeyParser(KeyDialect dialect = KeyDialect::Xterm,
                             std::optional<HighByteCharacters> high_bytes = std::nullopt)
      : dialect_(dialect), high_bytes_(high_bytes) {}

  // Adds bytes and returns every input they complete.
  std::vector<TerminalInput> Feed(std::string_view bytes);
  // True while bytes wait that may still become a longer sequence.
  bool Waiting() const { return !pending_.empty(); }
  // True when what waits is more than Esc pressed on its own: the rest of a sequence that
  // has begun is waited for with the longer timeout.
  bool WaitingForSequence() const;
  // The timeout has passed: the waiting bytes are taken as they stand.
  std::vector<TerminalInput> Expire();

 private:
  std::vector<TerminalInput> Drain(bool final);
  KeyDialect dialect_;
  std::optional<HighByteCharacters> high_bytes_;
  std::string pending_;
};

// The two timeouts. ESCDELAY (milliseconds, as curses reads it), when it is a number, is how
// long a lone Esc waits, and a begun sequence waits at least kSequenceTimeoutMs. Without it a
// lone Esc waits kEscapeTimeoutMs and two bytes' time at the line's speed (a serial line at
// 300 bits a second takes 33 ms a byte); a line speed of 0 is unknown.
struct EscapeTimeouts {
  int lone_escape_ms = kEscapeTimeoutMs;
  int sequence_ms = kSequenceTimeoutMs;
};
EscapeTimeouts EscapeTimeoutsFor(const char* escdelay, long line_bits_per_second);

// The bytes a program on a terminal expects for a PC key (for commands run on a
// pseudo-terminal); empty when the key has no such form.
std::string TerminalBytesOfKey(screen::KeyPress key);

}  // namespace docenta::host
