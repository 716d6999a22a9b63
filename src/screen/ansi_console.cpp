/*
 * Interprets text mixed with ANSI control sequences and plays it out through the console and the
 * screen kit. Feed puts leftover bytes before the new ones and calls Step repeatedly; Step hands
 * escape sequences, UTF-8 characters and plain bytes to their handlers and returns the bytes used.
 * When that is 0, the input stops inside a sequence and Feed keeps the rest for its next call.
 * Colour sequences gather in the rendition fields, which ApplyColours passes to the console.
 */
#include "screen/ansi_console.h"

#include <algorithm>
#include <vector>

#include "screen/colour.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/screen_kit.h"

namespace docenta::screen {
namespace {

constexpr char kEsc = 0x1B;
// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) in the PC palette.
constexpr std::uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The result has at least one field, and a field without digits is -1: an empty string gives {-1},
// "5;;7" gives {5, -1, 7}. Other bytes, such as a leading '?', are skipped.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  int value = -1;  // -1: the field is empty
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // The cap keeps a long row of digits from overflowing the int.
      value = std::min(value, 9999);
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    }
  }
  out.push_back(value);
  return out;
}

int Arg(const std::vector<int>& numbers, std::size_t i, int fallback) {
  // Missing, empty and zero fields all take the fallback, so a move by 0 moves by 1.
  if (i >= numbers.size() || numbers[i] <= 0) return fallback;
  return numbers[i];
}

}  // namespace

void AnsiConsole::Feed(std::string_view bytes) {
  std::string text = std::move(pending_);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  pending_.clear();
  text.append(bytes);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t used = Step(text, i);
    if (used == 0) {
      pending_ = text.substr(i);
      return;
    }
    i += used;
  }
}

std::size_t AnsiConsole::Step(std::string_view text, std::size_t i) {
  const auto ch = static_cast<std::uint8_t>(text[i]);
  switch (ch) {
    case kEsc:
      return EscapeSequence(text, i);
    case '\t': {
      const int x = kit_.ScreenWhereX();
      // Tab stops are columns 1, 9, 17 and so on: from column 5 the target is 9, from column 9 it
      // is 17. The gap is written as blanks, which overwrite what stood there.
      const int next = ((x - 1) / 8 + 1) * 8 + 1;
      for (int k = x; k < next; ++k) console_.Write(" ");
      return 1;
    }
    case '\r':
    case '\n':
    case '\b':
    case '\a':
      console_.Write(text.substr(i, 1));
      return 1;
    case 0x1A:  // the end-of-file mark of DOS text files shows nothing
      return 1;
    default:
      break;
  }
  if (utf8_ && ch >= 0x80) return Utf8Character(text, i);
  Show(ch);
  return 1;
}

void AnsiConsole::Show(std::uint8_t ch) {
  const char c = static_cast<char>(ch);
  console_.Write(std::string_view(&c, 1));
}

std::size_t AnsiConsole::Utf8Character(std::string_view text, std::size_t i) {
  const screen::Utf8Character c = DecodeUtf8(text.substr(i));
  switch (c.kind) {
    case screen::Utf8Character::Kind::NeedMore:
      return 0;  // the rest comes with the next piece
    case screen::Utf8Character::Kind::Invalid:
      Show('?');
      return c.length;
    case screen::Utf8Character::Kind::Complete:
      break;
  }
  const int mapped = UnicodeToCp437(c.code_point);
  Show(mapped < 0 ? '?' : static_cast<std::uint8_t>(mapped));
  return c.length;
}

std::size_t AnsiConsole::EscapeSequence(std::string_view text, std::size_t i) {
  if (i + 1 >= text.size()) return 0;
  if (text[i + 1] != '[') {
    // Not a control sequence: the driver shows the escape character itself.
    Show(static_cast<std::uint8_t>(kEsc));
    return 1;
  }
  std::size_t k = i + 2;
  while (k < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[k]);
    // The final byte ends the sequence. For ESC [ 2 J the parameters are "2" and the return value
    // is 4.
    if (c >= 0x40 && c <= 0x7E) {
      Control(static_cast<char>(c), text.substr(i + 2, k - (i + 2)));
      return k - i + 1;
    }
    // The length limit keeps a sequence that never ends from piling up in pending_.
    if (c < 0x20 || c > 0x3F || k - i > 64) {
      // A broken sequence is dropped up to the byte that broke it.
      return k - i;
    }
    ++k;
  }
  return 0;
}

void AnsiConsole::Control(char final, std::string_view params) {
  const bool private_mode = !params.empty() && (params[0] == '=' || params[0] == '?');
  const std::vector<int> n = Numbers(params);
  const int x = kit_.ScreenWhereX();
  const int y = kit_.ScreenWhereY();
  const int rows = TextPage::kRows;
  const int columns = TextPage::kColumns;
  switch (final) {
    case 'A':
      kit_.ScreenGotoXY(x, std::max(1, y - Arg(n, 0, 1)));
      break;
    case 'B':
      kit_.ScreenGotoXY(x, std::min(rows, y + Arg(n, 0, 1)));
      break;
    case 'C':
      kit_.ScreenGotoXY(std::min(columns, x + Arg(n, 0, 1)), y);
      break;
    case 'D':
      kit_.ScreenGotoXY(std::max(1, x - Arg(n, 0, 1)), y);
      break;
    case 'H':
    case 'f':
      // The sequence gives the row first, ScreenGotoXY takes the column first: "5;10" goes to
      // column 10, row 5.
      kit_.ScreenGotoXY(std::clamp(Arg(n, 1, 1), 1, columns), std::clamp(Arg(n, 0, 1), 1, rows));
      break;
    case 'J':
      // n[0] exists even without parameters, because Numbers returns at least one field.
      if (!private_mode && n[0] == 2) console_.ClrScr();
      break;
    case 'K': {
      TextPage& page = kit_.display().active();
      // Set writes to the page directly, so the cursor stays where it is.
      for (int cx = x; cx <= columns; ++cx) page.Set(cx, y, Cell{' ', console_.Attr()});
      break;
    }
    case 'm':
      if (!private_mode) SelectRendition(params);
      break;
    case 's':
      saved_x_ = x;
      saved_y_ = y;
      break;
    case 'u':
      kit_.ScreenGotoXY(saved_x_, saved_y_);
      break;
    default:  // device status reports, mode sets and the rest change nothing on the screen
      break;
  }
}

void AnsiConsole::SelectRendition(std::string_view params) {
  for (int value : Numbers(params)) {
    // An empty field counts as 0, so a sequence without parameters resets everything. Codes apply
    // in order: "1;33" sets bright and colour 6, which show as 14.
    if (value < 0) value = 0;
    if (value == 0) {
      fore_ = 7;
      back_ = 0;
      bright_ = blink_ = reverse_ = concealed_ = false;
    } else if (value == 1) {
      bright_ = true;
    } else if (value == 5) {
      blink_ = true;
    } else if (value == 7) {
      reverse_ = true;
    } else if (value == 8) {
      concealed_ = true;
    } else if (value >= 30 && value <= 37) {
      fore_ = kAnsiToPc[value - 30];
    } else if (value >= 40 && value <= 47) {
      back_ = kAnsiToPc[value - 40];
    }
  }
  ApplyColours();
}

void AnsiConsole::ApplyColours() {
  std::uint8_t fore = fore_;
  std::uint8_t back = back_;
  // The swap comes before bright, so bright acts on the colour that ends up in front: 7 on 0,
  // reversed and bright, becomes 8 on 7.
  if (reverse_) std::swap(fore, back);
  if (concealed_) fore = back;
  if (bright_) fore = static_cast<std::uint8_t>(fore | 0x08);
  // TextColour takes a set bit in the high four as blink.
  console_.TextColour(static_cast<std::uint8_t>(fore | (blink_ ? 0x10 : 0)));
  console_.TextBackground(back);
}

}  // namespace docenta::screen
