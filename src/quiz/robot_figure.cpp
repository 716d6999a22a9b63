/*
 * Draws a fixed twelve-row figure, held as UTF-8 box-drawing text, by turning each row into code
 * page 437 and writing it straight to its place.
 */
#include "quiz/robot_figure.h"

#include <array>
#include <string>
#include <string_view>

#include "screen/cp437.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::array<std::string_view, 12> kRobotRows = {
    "  ╓┴─╤─┴╖  ", "  ║ °_° ║  ", "  ╙─┬─┬─╜  ", "╓═┬═┴─┴═┬═╖", "│:│└─∙─┘│:│", "╟─│∙ ∙ ∙│─╢",
    "│:│. . .│:│", "╞┬╪══╦══╪┬╡", "╘┘│  ║  │└╛", "  │  ║  │",   "  ├──╫──┤",   "  ╘══╩══╛",
};

constexpr int kColumn = 16;
// The loop adds 1, so index 0 lands on row 11.
constexpr int kRowBefore = 10;
constexpr std::uint8_t kFore = 14, kBack = 0;

}  // namespace

void DrawRobotFigure(Player& p) {
  for (std::size_t i = 0; i < kRobotRows.size(); ++i) {
    p.pc.kit().WriteAt(kColumn, kRowBefore + 1 + static_cast<int>(i), kFore, kBack,
                       screen::Utf8ToCp437(kRobotRows[i]));
  }
}

}  // namespace docenta
