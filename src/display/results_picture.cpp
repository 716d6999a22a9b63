/*
 * Draws the built-in results picture row by row, converted from UTF-8 to code page 437. The rows
 * are written without colours of their own, so the caller sets these beforehand by clearing the
 * area, as the results page does with 14 on 0.
 */
#include "display/results_picture.h"

#include <array>
#include <string_view>

#include "screen/cp437.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr int kColumn = 5;
// The first row of the text area, below the title bar; the 19 rows of the picture end at row 22.
constexpr int kFirstRow = 4;

// clang-format off
constexpr std::array<std::string_view, 19> kResultsPicture = {
    "       .     .             ",
    "     .─╨─╥──═╩══──═══─┐    ",
    "     │° °║° ⌐--    -¬°│    ",
    "     │ . ║  ≤O  ═╖ O≥ │    ",
    "     │:::║       ║    │    ",
    "     │   ║     ╘═╨╛   │    ",
    "     │. .║  ╙╫╫╫╫╫╫╫╜ │    ",
    "     │.¡.║    ╙╨╨╨╜   │    ",
    "     └───╨─┬────╥─────┘    ",
    "       ┌─╥─│ΘΘΘε║╖         ",
    "╓════╥─╪═╩═╧._^_╨╩════┐╖   ",
    "║ () ║ │ °  .∙=≡=∙. ° │║   ",
    "║    ║ │   (╗║▒▓▒║╔)  │║   ",
    "║    ║ │ °  ║║ ║┌╨╨─╥┐│║   ",
    "║╒═══╧═╧═════╩═╩╛. ─╨╧════╦╗ ",
    "║│()              (O)════╦╬╝ ",
    "╙╘══════════════╗ (O)═══╦╬╝  ",
    " ║ °°  │       │╚═══════╩╝   ",
    " ║     │ °───(═╩═)──  │║     ",
};
// clang-format on

}  // namespace

// The trailing blanks are part of the rows: they overwrite whatever lies under the picture.
void DrawResultsPicture(Player& p) {
  auto& kit = p.pc.kit();
  int y = kFirstRow;
  for (const std::string_view row : kResultsPicture)
    kit.PlainWriteAt(kColumn, y++, screen::Utf8ToCp437(row));
}

}  // namespace docenta
