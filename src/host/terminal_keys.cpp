#include "host/terminal_keys.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "host/pc_keys.h"
#include "screen/cp437.h"

namespace docenta::host {
namespace {

using screen::KeyPress;

struct Match {
  enum class Kind { Complete, NotAKey, NeedMore };
  Kind kind = Kind::NeedMore;
  std::size_t length = 0;
  TerminalInput input;
};

Match Key(std::size_t length, KeyPress key) {
  return {Match::Kind::Complete, length, TerminalInput{TerminalInput::Kind::Key, key, {}}};
}
Match Mouse(std::size_t length, TerminalMouse mouse) {
  return {Match::Kind::Complete, length, TerminalInput{TerminalInput::Kind::Mouse, {}, mouse}};
}
Match NotAKey(std::size_t length) { return {Match::Kind::NotAKey, length, {}}; }
Match NeedMore() { return {}; }

constexpr KeyPress kEscKey{27, scan::kEsc};
constexpr KeyPress Extended(std::uint8_t scan_code) { return {0, scan_code}; }

// A key as the PC's BIOS gives it plain, with Shift, with Ctrl and with Alt (scan codes; the
// character is 0). Where more than one is held, Alt counts first, then Ctrl, then Shift.
struct ModifiedScan {
  std::uint8_t plain, shift, ctrl, alt;
};

enum class Pc {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Ins,
  Del,
  PgUp,
  PgDn,
  BackTab
};

constexpr std::array<ModifiedScan, 23> kModified = {{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x0F, 0x0F, 0x94, 0xA5},  // Shift+Tab (Tab itself is a character)
}};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8 (Meta taken as Alt).
Modifiers ModifiersOfParameter(int parameter) {
  const int bits = parameter > 1 ? (parameter - 1) & 15 : 0;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

KeyPress PcKey(Pc key, Modifiers m) {
  const ModifiedScan& codes = kModified[static_cast<std::size_t>(key)];
  if (m.alt) return Extended(codes.alt);
  if (m.ctrl) return Extended(codes.ctrl);
  if (m.shift) return Extended(codes.shift);
  return Extended(codes.plain);
}

Pc FunctionKey(int index) { return static_cast<Pc>(index); }  // 0 is F1

// The Alt form of a key some sequence gave, for Esc in front of the sequence.
std::optional<KeyPress> AltOf(KeyPress key) {
  if (key.ch != 0) return std::nullopt;
  for (const ModifiedScan& codes : kModified) {
    if (key.scan == codes.plain || key.scan == codes.shift || key.scan == codes.ctrl ||
        key.scan == codes.alt) {
      return Extended(codes.alt);
    }
  }
  return std::nullopt;
}

std::optional<Pc> FinalLetterKey(char final) {
  switch (final) {
    case 'A':
      return Pc::Up;
    case 'B':
      return Pc::Down;
    case 'C':
      return Pc::Right;
    case 'D':
      return Pc::Left;
    case 'H':
      return Pc::Home;
    case 'F':
      return Pc::End;
    case 'P':
      return Pc::F1;
    case 'Q':
      return Pc::F2;
    case 'R':
      return Pc::F3;
    case 'S':
      return Pc::F4;
    case 'Z':
      return Pc::BackTab;
    default:
      return std::nullopt;
  }
}

// rxvt's cursor keys with Shift (ESC [ a) and with Ctrl (ESC O a).
std::optional<Pc> RxvtArrow(char final) {
  switch (final) {
    case 'a':
      return Pc::Up;
    case 'b':
      return Pc::Down;
    case 'c':
      return Pc::Right;
    case 'd':
      return Pc::Left;
    default:
      return std::nullopt;
  }
}

struct NumberedKey {
  Pc key;
  bool shifted = false;
};

std::optional<NumberedKey> TildeKey(int number, KeyDialect dialect) {
  switch (number) {
    case 1:
    case 7:
      return NumberedKey{Pc::Home};
    case 2:
      return NumberedKey{Pc::Ins};
    case 3:
      return NumberedKey{Pc::Del};
    case 4:
    case 8:
      return NumberedKey{Pc::End};
    case 5:
      return NumberedKey{Pc::PgUp};
    case 6:
      return NumberedKey{Pc::PgDn};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return NumberedKey{FunctionKey(number - 11)};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return NumberedKey{FunctionKey(5 + number - 17)};
    case 23:
      return NumberedKey{Pc::F11};
    case 24:
      return NumberedKey{Pc::F12};
    default:
      break;
  }
  // The keys after F12 (25, 26, 28, 29, 31..34) are the shifted function keys.
  static constexpr std::array<int, 8> kAfterF12 = {25, 26, 28, 29, 31, 32, 33, 34};
  const auto* at = std::find(kAfterF12.begin(), kAfterF12.end(), number);
  if (at == kAfterF12.end() || dialect == KeyDialect::Xterm) return std::nullopt;
  const int first = dialect == KeyDialect::Rxvt ? 2 : 0;  // rxvt: Shift+F1 is F11 itself
  return NumberedKey{FunctionKey(first + static_cast<int>(at - kAfterF12.begin())), true};
}

// The PC keypad with Num Lock on, for the application keypad's ESC O p .. ESC O y and signs.
std::optional<KeyPress> KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') {
    static constexpr std::array<std::uint8_t, 10> kDigitScan = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                                0x4C, 0x4D, 0x47, 0x48, 0x49};
    return KeyPress{static_cast<std::uint8_t>('0' + final - 'p'), kDigitScan[final - 'p']};
  }
  switch (final) {
    case 'M':
      return KeyPress{13, scan::kEnter};
    case 'j':
      return KeyPress{'*', 0x37};
    case 'k':
      return KeyPress{'+', 0x4E};
    case 'l':  // the keypad comma of DEC terminals, where the PC has its plus
      return KeyPress{'+', 0x4E};
    case 'm':
      return KeyPress{'-', 0x4A};
    case 'n':
      return KeyPress{'.', 0x53};
    case 'o':
      return KeyPress{'/', 0x35};
    case 'X':
      return KeyOfChar('=');
    default:
      return std::nullopt;
  }
}

// The wheel turned up or down (button codes 64 and 65) is the PC's Up or Down key, the way
// a list is scrolled; sideways turns (66, 67) mean nothing on the PC.
Match Wheel(std::size_t length, int b) {
  if ((b & 3) == 0) return Key(length, Extended(scan::kUp));
  if ((b & 3) == 1) return Key(length, Extended(scan::kDown));
  return NotAKey(length);
}

// SGR mouse report: ESC [ < b ; x ; y (M | m).
Match SgrMouse(std::string_view s, bool final) {
  int values[3] = {0, 0, 0};
  int field = 0;
  bool digits = false;
  for (std::size_t i = 3; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      values[field] = values[field] * 10 + (c - '0');
      if (values[field] > 100000) return NotAKey(i + 1);
      digits = true;
    } else if (c == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else if ((c == 'M' || c == 'm') && digits && field == 2) {
      const int b = values[0];
      if ((b & 64) != 0) return c == 'M' ? Wheel(i + 1, b) : NotAKey(i + 1);
      TerminalMouse m;
      m.x = values[1];
      m.y = values[2];
      m.button = b & 3;
      if (c == 'm') {
        m.kind = TerminalMouse::Kind::Release;
      } else if ((b & 32) != 0) {
        m.kind = TerminalMouse::Kind::Move;
      } else {
        m.kind = TerminalMouse::Kind::Press;
      }
      return Mouse(i + 1, m);
    } else {
      return NotAKey(i + 1);
    }
  }
  return final ? NotAKey(s.size()) : NeedMore();
}

// Old-style mouse report: ESC [ M and three bytes, each 32 above its value.
Match X10Mouse(std::string_view s, bool final) {
  if (s.size() < 6) return final ? NotAKey(s.size()) : NeedMore();
  const int b = static_cast<unsigned char>(s[3]) - 32;
  if ((b & 64) != 0) return Wheel(6, b);
  TerminalMouse m;
  m.x = static_cast<unsigned char>(s[4]) - 32;
  m.y = static_cast<unsigned char>(s[5]) - 32;
  m.button = b & 3;
  if ((b & 32) != 0) {
    m.kind = TerminalMouse::Kind::Move;
  } else if (m.button == 3) {
    m.kind = TerminalMouse::Kind::Release;
  } else {
    m.kind = TerminalMouse::Kind::Press;
  }
  return Mouse(6, m);
}

// A key sequence's final byte with the numbers before it (ESC [ 1 ; 5 A: 1 and 5, 'A').
Match CsiKey(std::size_t length, const std::vector<int>& numbers, char final, KeyDialect dialect) {
  const int modifier = numbers.size() >= 2 ? numbers[1] : 1;
  Modifiers m = ModifiersOfParameter(modifier);
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    const auto key = TildeKey(numbers.empty() ? -1 : numbers[0], dialect);
    if (!key) return NotAKey(length);
    // rxvt says Shift with '$', Ctrl with '^' and both with '@'.
    m.shift = m.shift || key->shifted || final == '$' || final == '@';
    m.ctrl = m.ctrl || final == '^' || final == '@';
    return Key(length, PcKey(key->key, m));
  }
  if (numbers.size() <= 1) {
    if (auto arrow = RxvtArrow(final)) return Key(length, PcKey(*arrow, {true, false, false}));
  }
  if (final == 'E') return NotAKey(length);  // the keypad's middle key without Num Lock
  if (auto key = FinalLetterKey(final)) return Key(length, PcKey(*key, m));
  return NotAKey(length);
}

Match Csi(std::string_view s, bool final, KeyDialect dialect) {
  if (s.size() < 3) return final ? Key(1, kEscKey) : NeedMore();
  if (s[2] == '<') return SgrMouse(s, final);
  if (s[2] == 'M') return X10Mouse(s, final);
  if (s[2] == '[') {  // the Linux console's F1..F5
    if (s.size() < 4) return final ? Key(1, kEscKey) : NeedMore();
    if (s[3] >= 'A' && s[3] <= 'E') return Key(4, PcKey(FunctionKey(s[3] - 'A'), {}));
    return NotAKey(4);
  }
  std::vector<int> numbers;
  bool in_number = false;
  bool private_marker = false;  // ESC [ ? ...: a report, never a key
  for (std::size_t i = 2; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= '0' && c <= '9') {
      if (!in_number) numbers.push_back(0);
      in_number = true;
      numbers.back() = numbers.back() * 10 + (c - '0');
      if (numbers.back() > 10000) return NotAKey(i + 1);
    } else if (c == ';' || c == ':') {
      if (!in_number) numbers.push_back(0);
      in_number = false;
      if (numbers.size() > 16) return NotAKey(i + 1);
    } else if (c == '$' && !private_marker && in_number) {
      return CsiKey(i + 1, numbers, '$', dialect);  // rxvt's Shift, where '$' ends the key
    } else if (c >= 0x20 && c <= 0x3F) {
      private_marker = true;  // private markers and intermediates
      in_number = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (private_marker) return NotAKey(i + 1);
      return CsiKey(i + 1, numbers, static_cast<char>(c), dialect);
    } else {
      return Key(1, kEscKey);  // not a sequence after all: Esc, then the rest on its own
    }
  }
  return final ? Key(1, kEscKey) : NeedMore();
}

// ESC O: the cursor keys and F1..F4 in application mode, the application keypad, rxvt's
// Ctrl with the cursor keys, and an old form with the modifier before the final letter.
Match Ss3(std::string_view s, bool final) {
  if (s.size() == 2) return final ? Key(2, AltLetter('O')) : NeedMore();
  std::size_t at = 2;
  Modifiers m;
  if (s[2] >= '1' && s[2] <= '9') {
    if (s.size() == 3) return final ? Key(2, AltLetter('O')) : NeedMore();
    m = ModifiersOfParameter(s[2] - '0');
    at = 3;
  }
  const char c = s[at];
  if (auto key = FinalLetterKey(c); key && c != 'Z') return Key(at + 1, PcKey(*key, m));
  if (at == 2) {
    if (auto arrow = RxvtArrow(c)) return Key(3, PcKey(*arrow, {false, true, false}));
    if (auto key = KeypadKey(c)) return Key(3, *key);
  }
  return Key(2, AltLetter('O'));
}

Match Escape(std::string_view s, bool final, KeyDialect dialect);

// Esc before a key sequence: the key with Alt, as rxvt and xterm's meta-sends-escape say it.
Match AltSequence(std::string_view s, bool final, KeyDialect dialect) {
  if (s.size() == 2) return final ? Key(1, kEscKey) : NeedMore();
  if (s[2] != '[' && s[2] != 'O') return Key(1, kEscKey);
  const Match inner = Escape(s.substr(1), final, dialect);
  if (inner.kind == Match::Kind::NeedMore) return inner;
  if (inner.kind == Match::Kind::Complete && inner.input.kind == TerminalInput::Kind::Key &&
      inner.length > 2) {
    if (auto alt = AltOf(inner.input.key)) return Key(1 + inner.length, *alt);
  }
  return Key(1, kEscKey);
}

Match Escape(std::string_view s, bool final, KeyDialect dialect) {
  if (s.size() == 1) return final ? Key(1, kEscKey) : NeedMore();
  const char next = s[1];
  if (next == '[') return Csi(s, final, dialect);
  if (next == 'O') return Ss3(s, final);
  if (next == '\x1b') return AltSequence(s, final, dialect);
  if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
    return Key(2, AltLetter(next));
  }
  return Key(1, kEscKey);
}

Match Control(unsigned char c) {
  switch (c) {
    case 0x00:
      return Key(1, Extended(0x03));  // Ctrl+2 on the PC
    case 0x08:
    case 0x7F:
      return Key(1, {8, scan::kBackspace});
    case 0x09:
      return Key(1, {9, scan::kTab});
    case 0x0A:
    case 0x0D:
      return Key(1, {13, scan::kEnter});
    case 0x1C:
      return Key(1, {0x1C, 0x2B});
    case 0x1D:
      return Key(1, {0x1D, 0x1B});
    case 0x1E:
      return Key(1, {0x1E, 0x07});
    case 0x1F:
      return Key(1, {0x1F, 0x0C});
    default:
      return Key(1, CtrlLetter(static_cast<char>('A' + c - 1)));
  }
}

Match CharacterKey(std::size_t length, char32_t code_point) {
  const int byte = screen::UnicodeToCp437(code_point);
  if (code_point == 0 || byte < 0) return NotAKey(length);
  return Key(length, {static_cast<std::uint8_t>(byte), 0});
}

Match Utf8(std::string_view s, bool final) {
  const screen::Utf8Character c = screen::DecodeUtf8(s);
  if (c.kind == screen::Utf8Character::Kind::NeedMore) {
    return final ? NotAKey(s.size()) : NeedMore();
  }
  if (c.kind == screen::Utf8Character::Kind::Invalid) return NotAKey(c.length);
  return CharacterKey(c.length, c.code_point);
}

}  // namespace

KeyDialect KeyDialectOfTerminal(std::string_view term) {
  if (term.starts_with("rxvt")) return KeyDialect::Rxvt;
  if (term == "linux" || term.starts_with("linux-")) return KeyDialect::Linux;
  return KeyDialect::Xterm;
}

std::vector<TerminalInput> TerminalKeyParser::Drain(bool final) {
  std::vector<TerminalInput> out;
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const std::string_view s = std::string_view(pending_).substr(pos);
    const auto c = static_cast<unsigned char>(s[0]);
    Match m;
    if (c == 0x1B) {
      m = Escape(s, final, dialect_);
    } else if (c < 0x20 || c == 0x7F) {
      m = Control(c);
    } else if (c < 0x7F) {
      m = Key(1, KeyOfChar(static_cast<char>(c)));
    } else if (high_bytes_) {
      m = CharacterKey(1, (*high_bytes_)[c - 0x80]);
    } else {
      m = Utf8(s, final);
    }
    if (m.kind == Match::Kind::NeedMore) break;
    if (m.kind == Match::Kind::Complete) out.push_back(m.input);
    pos += m.length;
  }
  pending_.erase(0, pos);
  return out;
}

std::vector<TerminalInput> TerminalKeyParser::Feed(std::string_view bytes) {
  pending_.append(bytes);
  return Drain(false);
}

std::vector<TerminalInput> TerminalKeyParser::Expire() { return Drain(true); }

bool TerminalKeyParser::WaitingForSequence() const {
  return !pending_.empty() && pending_ != "\x1b" && pending_ != "\x1b\x1b";
}

EscapeTimeouts EscapeTimeoutsFor(const char* escdelay, long line_bits_per_second) {
  EscapeTimeouts timeouts;
  if (escdelay != nullptr && *escdelay != '\0') {
    char* end = nullptr;
    errno = 0;
    const long ms = std::strtol(escdelay, &end, 10);
    if (errno == 0 && *end == '\0' && ms >= 0) {
      timeouts.lone_escape_ms = static_cast<int>(std::min<long>(ms, 60000));
      timeouts.sequence_ms = std::max(kSequenceTimeoutMs, timeouts.lone_escape_ms);
      return timeouts;
    }
  }
  if (line_bits_per_second > 0) {
    // Ten bits a byte: start, eight data bits, stop.
    const long byte_ms = (10 * 1000 + line_bits_per_second - 1) / line_bits_per_second;
    timeouts.lone_escape_ms = static_cast<int>(kEscapeTimeoutMs + 2 * std::min(byte_ms, 1000L));
  }
  return timeouts;
}

std::string TerminalBytesOfKey(screen::KeyPress key) {
  if (key.ch == 0) {
    switch (key.scan) {
      case scan::kUp:
        return "\x1b[A";
      case scan::kDown:
        return "\x1b[B";
      case scan::kRight:
        return "\x1b[C";
      case scan::kLeft:
        return "\x1b[D";
      case scan::kHome:
        return "\x1b[H";
      case scan::kEnd:
        return "\x1b[F";
      case scan::kIns:
        return "\x1b[2~";
      case scan::kDel:
        return "\x1b[3~";
      case scan::kPgUp:
        return "\x1b[5~";
      case scan::kPgDn:
        return "\x1b[6~";
      case scan::kTab:
        return "\x1b[Z";
      case scan::kF11:
        return "\x1b[23~";
      case scan::kF12:
        return "\x1b[24~";
      default:
        break;
    }
    if (key.scan >= scan::kF1 && key.scan <= scan::kF10) {
      static constexpr const char* kFunction[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                  "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                                  "\x1b[20~", "\x1b[21~"};
      return kFunction[key.scan - scan::kF1];
    }
    // Alt+letter: Esc and the letter, as terminals send it.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      if (AltLetter(letter) == key) return std::string("\x1b") + letter;
    }
    return {};
  }
  if (key.ch == 8 && key.scan == scan::kBackspace) return "\x7f";  // the terminal's erase
  if (key.ch == 13) return "\r";
  if (key.ch < 0x80) return std::string(1, static_cast<char>(key.ch));
  std::string out;
  screen::AppendUtf8(out, screen::Cp437ToUnicode(key.ch));
  return out;
}

}  // namespace docenta::host
