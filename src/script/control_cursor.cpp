#include <string_view>

#include "script/arguments.h"
#include "script/chapter_loop.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::size_t kFieldLength = 20;

// A field that is not a number counts as 0.
std::uint8_t ValueOf(std::string_view field) { return ByteOfNumber(field).value_or(0); }

// The console refuses a position off the screen, so the cursor stays put while the line
// start still takes the values; the next line starts from the cursor again.
void MoveTo(Player& p, std::uint8_t column, std::uint8_t row) {
  p.line_start = ScreenPoint{column, row};
  p.pc.kit().ScreenGotoXY(column, row);
}

}  // namespace

void HandleCursorColumn(Player& p) {
  const std::string_view line = p.script_line;
  const std::size_t r = line.find('R');
  if (r == std::string_view::npos) {
    MoveTo(p, ValueOf(line), p.line_start.y);
    return;
  }
  // The one character just before the R is a separator ("#C10,R5"), skipped even when it is
  // a digit.
  std::string_view column = line.substr(0, r);
  if (!column.empty()) column.remove_suffix(1);
  column = column.substr(0, kFieldLength);
  MoveTo(p, ValueOf(column), ValueOf(line.substr(r + 1)));
}

void HandleCursorRow(Player& p) { MoveTo(p, p.line_start.x, ValueOf(p.script_line)); }

void HandleTextCursor(Player& p) {
  const char sub_letter = TakeSubLetter(p);
  if (sub_letter == 'N') {
    p.pc.kit().CursorOn();
  } else if (sub_letter == 'F') {
    p.pc.kit().CursorOff();
  }
}

}  // namespace docenta
