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
constexpr int kRowBefore = 10;
constexpr std::uint8_t kFore = 14, kBack = 0;

// The rows are written here as the glyphs they show; the screen takes code page 437.
std::string ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = std::max<std::size_t>(1, screen::Utf8Length(lead));
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const int ch = screen::UnicodeToCp437(cp);
    out.push_back(static_cast<char>(ch < 0 ? '?' : ch));
    i += length;
  }
  return out;
}

}  // namespace

void DrawRobotFigure(Player& p) {
  for (std::size_t i = 0; i < kRobotRows.size(); ++i) {
    p.pc.kit().WriteAt(kColumn, kRowBefore + 1 + static_cast<int>(i), kFore, kBack,
                       ToCp437(kRobotRows[i]));
  }
}

}  // namespace docenta
