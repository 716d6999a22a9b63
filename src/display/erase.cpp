#include <string>
#include <string_view>

#include "display/display_commands.h"
#include "script/arguments.h"
#include "script/chapter_loop.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr ColourPair kRowColours{15, 0};
constexpr int kTextAreaTop = 4;  // rows 1..3 belong to the title bar

void TakeNormalColours(Player& p) { TakeColours(p, p.normal_colours.fore, p.normal_colours.back); }

void ClearWith(Player& p, int x1, int y1, int x2, int y2) {
  p.pc.kit().ClearArea(x1, y1, x2, y2, p.current_colours.fore, p.current_colours.back);
  p.pc.kit().ScreenGotoXY(x1, y1);
}

void ClearScreen(Player& p) {
  TakeNormalColours(p);
  ClearWith(p, 1, 1, 80, 25);
}

void ClearTextArea(Player& p) {
  TakeNormalColours(p);
  ClearWith(p, 1, kTextAreaTop, 80, 25);
}

void ClearRectangle(Player& p) {
  const auto [x1, y1] = TakeNumberPair(p);
  const auto [x2, y2] = TakeNumberPair(p);
  TakeNormalColours(p);
  ClearWith(p, x1, y1, x2, y2);
}

// The row is everything up to a comma; only a comma brings colours, otherwise the row is
// cleared in the text colours as they are.
void ClearRow(Player& p) {
  const std::size_t comma = p.script_line.find(',');
  const bool has_colours = comma != std::string::npos;
  const std::string_view field = p.script_line.substr(0, comma);
  const int row = ByteOfNumber(field).value_or(0);
  if (has_colours) {
    p.script_line.erase_front(comma + 1);
    TakeColours(p, kRowColours.fore, kRowColours.back);
  } else {
    p.script_line.clear();
  }
  p.pc.kit().ClearLine(row, p.current_colours.fore, p.current_colours.back);
}

}  // namespace

void HandleErase(Player& p) {
  switch (TakeSubLetterOrClear(p)) {
    case 'F':
      ClearScreen(p);
      break;
    case 'W':
      ClearTextArea(p);
      break;
    case 'S':
      ClearRectangle(p);
      break;
    case 'L':
      ClearRow(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
