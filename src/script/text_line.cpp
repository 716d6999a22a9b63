#include "script/text_line.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "screen/feedback_sounds.h"
#include "script/arguments.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr char kInlineCode = '~';
constexpr char kHotWordBar = '|';

constexpr std::uint16_t kSlowPauseMs = 100;

constexpr std::uint8_t kHotWordFore = 0, kHotWordBack = 7;

char TakeFront(Player& p) {
  const char c = p.script_line.front();
  p.script_line.erase_front(1);
  return c;
}

void RefreshTextColours(Player& p) {
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
}

void WriteCharacter(Player& p, char c) {
  auto& kit = p.pc.kit();
  kit.SetWriteColours(p.current_colours.fore, p.current_colours.back);
  kit.WriteHere(std::string_view(&c, 1));
  // The click wins over the slow pause when both are on.
  if (p.click_mode) {
    screen::TypingClick(p.pc);
  } else if (p.slow_mode) {
    p.pc.clock().DelayMs(kSlowPauseMs);
  }
}

// The slot number is the one character after U, read as a number on its own; the rest of the
// line waits aside meanwhile.
void WriteLearnerText(Player& p) {
  std::string rest;
  std::string slot_text;
  if (!p.script_line.empty()) {
    slot_text.push_back(TakeFront(p));
    rest = p.script_line.str();
  }
  p.script_line = slot_text;
  const std::uint8_t slot = TakeNumber(p);
  // A number read empties the argument; a bad one leaves it (and has shown its message).
  const bool read = p.script_line.empty();
  p.script_line = rest;
  if (!read || slot >= p.user_variables.size()) return;
  p.pc.console().Write(p.user_variables[slot]);
}

void CarryOutInlineCode(Player& p) {
  if (p.script_line.empty()) {
    // A tilde at the very end of the line is shown as itself.
    WriteCharacter(p, kInlineCode);
    return;
  }
  const char letter = TakeFront(p);
  ColourPair& colours = p.current_colours;
  switch (letter) {
    case 'K':
      p.click_mode = true;
      return;
    case 'k':
      p.click_mode = false;
      return;
    case 'S':
      p.slow_mode = true;
      return;
    case 's':
      p.slow_mode = false;
      return;
    case 'U':
      WriteLearnerText(p);
      return;
    case kInlineCode:
      WriteCharacter(p, kInlineCode);
      return;
    case 'B':
      colours.fore = 1;
      break;
    case 'G':
      colours.fore = 2;
      break;
    case 'C':
      colours.fore = 3;
      break;
    case 'R':
      colours.fore = 4;
      break;
    case 'M':
      colours.fore = 5;
      break;
    case 'Y':
      colours.fore = 6;
      break;
    case 'W':
      colours.fore = 7;
      break;
    case 'Z':
      colours.fore = 0;
      break;
    case 'I':
      colours.fore = static_cast<std::uint8_t>(colours.fore + 8);
      break;
    case 'F':
      colours.fore = static_cast<std::uint8_t>(colours.fore - 128);
      break;
    case 'N':
      colours = p.normal_colours;
      break;
    case 'H':
      colours = p.highlight_colours;
      break;
    case 'b':
      colours.back = 1;
      break;
    case 'g':
      colours.back = 2;
      break;
    case 'c':
      colours.back = 3;
      break;
    case 'r':
      colours.back = 4;
      break;
    case 'm':
      colours.back = 5;
      break;
    case 'y':
      colours.back = 6;
      break;
    case 'w':
      colours.back = 7;
      break;
    case 'z':
      colours.back = 0;
      break;
    default:
      break;  // no such code: both characters are dropped
  }
  RefreshTextColours(p);
}

// The opening bar has been taken. The first character always belongs to the word, so "||ab|"
// gives the word "|ab".
void ReadHotWord(Player& p) {
  HotWordTable& table = p.hot_words;
  if (table.count < HotWordTable::kCapacity) ++table.count;
  HotWord& entry = table.entries[table.count - 1];
  auto& kit = p.pc.kit();
  entry.column = static_cast<std::int16_t>(kit.ScreenWhereX());
  entry.row = static_cast<std::int16_t>(kit.ScreenWhereY());
  kit.SetWriteColours(kHotWordFore, kHotWordBack);
  std::string word;
  if (!p.script_line.empty()) {
    do {
      const char c = TakeFront(p);
      word.push_back(c);
      kit.WriteHere(std::string_view(&c, 1));
    } while (!p.script_line.empty() && p.script_line.front() != kHotWordBar);
  }
  if (!p.script_line.empty()) p.script_line.erase_front(1);
  entry.word = word;
  RefreshTextColours(p);
}

// The characters up to the next hot word or inline code go onto the screen in one write when
// nothing is to be heard or waited for between them.
void WritePlainRun(Player& p) {
  const std::string_view line = p.script_line;
  std::size_t run = std::min(line.find(kInlineCode), line.find(kHotWordBar));
  if (run == 0) return;
  if (run == std::string_view::npos) run = line.size();
  auto& kit = p.pc.kit();
  kit.SetWriteColours(p.current_colours.fore, p.current_colours.back);
  kit.WriteHere(line.substr(0, run));
  p.script_line.erase_front(run);
}

}  // namespace

void WriteTextLine(Player& p) {
  while (!p.script_line.empty()) {
    if (!p.click_mode && !p.slow_mode) {
      WritePlainRun(p);
      if (p.script_line.empty()) break;
    }
    const char c = TakeFront(p);
    if (c == kHotWordBar) {
      ReadHotWord(p);
    } else if (c == kInlineCode) {
      CarryOutInlineCode(p);
    } else {
      WriteCharacter(p, c);
    }
  }
  ++p.line_start.y;
  p.pc.kit().ScreenGotoXY(p.line_start.x, p.line_start.y);
}

}  // namespace docenta
