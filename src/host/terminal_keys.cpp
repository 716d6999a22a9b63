#include "host/terminal_keys.h"

#include <optional>

#include "host/pc_keys.h"
#include "screen/cp437.h"

namespace docenta::host {
namespace {

struct Match {
  enum class Kind { Complete, NotAKey, NeedMore };
  Kind kind = Kind::NeedMore;
  std::size_t length = 0;
  TerminalInput input;
};

Match Key(std::size_t length, screen::KeyPress key) {
  return {Match::Kind::Complete, length, TerminalInput{TerminalInput::Kind::Key, key, {}}};
}
Match Mouse(std::size_t length, TerminalMouse mouse) {
  return {Match::Kind::Complete, length, TerminalInput{TerminalInput::Kind::Mouse, {}, mouse}};
}
Match NotAKey(std::size_t length) { return {Match::Kind::NotAKey, length, {}}; }
Match NeedMore() { return {}; }

constexpr screen::KeyPress kEscKey{27, scan::kEsc};
constexpr screen::KeyPress Extended(std::uint8_t scan_code) { return {0, scan_code}; }

std::optional<screen::KeyPress> FinalLetterKey(char final) {
  switch (final) {
    case 'A':
      return Extended(scan::kUp);
    case 'B':
      return Extended(scan::kDown);
    case 'C':
      return Extended(scan::kRight);
    case 'D':
      return Extended(scan::kLeft);
    case 'H':
      return Extended(scan::kHome);
    case 'F':
      return Extended(scan::kEnd);
    case 'P':
      return Extended(scan::kF1);
    case 'Q':
      return Extended(scan::kF1 + 1);
    case 'R':
      return Extended(scan::kF1 + 2);
    case 'S':
      return Extended(scan::kF1 + 3);
    default:
      return std::nullopt;
  }
}

std::optional<screen::KeyPress> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return Extended(scan::kHome);
    case 2:
      return Extended(scan::kIns);
    case 3:
      return Extended(scan::kDel);
    case 4:
    case 8:
      return Extended(scan::kEnd);
    case 5:
      return Extended(scan::kPgUp);
    case 6:
      return Extended(scan::kPgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Extended(static_cast<std::uint8_t>(scan::kF1 + number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Extended(static_cast<std::uint8_t>(scan::kF1 + 5 + number - 17));
    case 23:
      return Extended(scan::kF11);
    case 24:
      return Extended(scan::kF12);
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

Match Csi(std::string_view s, bool final) {
  if (s.size() < 3) return final ? Key(1, kEscKey) : NeedMore();
  if (s[2] == '<') return SgrMouse(s, final);
  if (s[2] == 'M') return X10Mouse(s, final);
  if (s[2] == '[') {  // the Linux console's F1..F5
    if (s.size() < 4) return final ? Key(1, kEscKey) : NeedMore();
    if (s[3] >= 'A' && s[3] <= 'E') {
      return Key(4, Extended(static_cast<std::uint8_t>(scan::kF1 + s[3] - 'A')));
    }
    return NotAKey(4);
  }
  int first = -1;  // the first parameter; modifiers after it are not the PC's business
  bool in_first = true;
  for (std::size_t i = 2; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= '0' && c <= '9') {
      if (in_first) first = (first < 0 ? 0 : first * 10) + (c - '0');
      if (first > 10000) return NotAKey(i + 1);
    } else if (c >= 0x20 && c <= 0x3F) {
      in_first = false;  // separators, private markers, intermediates
    } else if (c >= 0x40 && c <= 0x7E) {
      if (c == 'Z') return Key(i + 1, Extended(scan::kTab));
      if (c == '~') {
        if (auto key = TildeKey(first)) return Key(i + 1, *key);
        return NotAKey(i + 1);
      }
      if (auto key = FinalLetterKey(static_cast<char>(c))) return Key(i + 1, *key);
      return NotAKey(i + 1);
    } else {
      return Key(1, kEscKey);  // not a sequence after all: Esc, then the rest on its own
    }
  }
  return final ? Key(1, kEscKey) : NeedMore();
}

Match Escape(std::string_view s, bool final) {
  if (s.size() == 1) return final ? Key(1, kEscKey) : NeedMore();
  const char next = s[1];
  if (next == '[') return Csi(s, final);
  if (next == 'O') {
    if (s.size() == 2) return final ? Key(2, AltLetter('O')) : NeedMore();
    if (s[2] == 'M') return Key(3, {13, scan::kEnter});  // keypad Enter
    if (auto key = FinalLetterKey(s[2])) return Key(3, *key);
    return Key(2, AltLetter('O'));
  }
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

Match Utf8(std::string_view s, bool final) {
  const screen::Utf8Character c = screen::DecodeUtf8(s);
  if (c.kind == screen::Utf8Character::Kind::NeedMore) {
    return final ? NotAKey(s.size()) : NeedMore();
  }
  if (c.kind == screen::Utf8Character::Kind::Invalid) return NotAKey(c.length);
  const int byte = screen::UnicodeToCp437(c.code_point);
  if (byte < 0) return NotAKey(c.length);
  return Key(c.length, {static_cast<std::uint8_t>(byte), 0});
}

Match MatchAt(std::string_view s, bool final) {
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == 0x1B) return Escape(s, final);
  if (c < 0x20 || c == 0x7F) return Control(c);
  if (c < 0x7F) return Key(1, KeyOfChar(static_cast<char>(c)));
  return Utf8(s, final);
}

}  // namespace

std::vector<TerminalInput> TerminalKeyParser::Drain(bool final) {
  std::vector<TerminalInput> out;
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const Match m = MatchAt(std::string_view(pending_).substr(pos), final);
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
