#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "display/display_commands.h"
#include "display/results_picture.h"
#include "screen/cp437.h"
#include "screen/font8x8.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"
#include "script/text_line.h"

namespace docenta {
namespace {

// clang-format off
constexpr std::array<std::string_view, 6> kPictureR = {
    "V  ╒╤─╤╕     ",
    "║  │ ┴ │     ",
    "╚══╡ ≡ ╞════C",
    "   │°.°│     ",
    "  ╒┴───┴╕    ",
    "   ╘╛\"╘╛     ",
};

constexpr std::array<std::string_view, 7> kPictureP = {
    "─────┐    .────┐",
    "({({(├──/  ───═───────┬─╖",
    "})})}│        ───┬────══╝",
    "({({(│        ──┬'",
    ")})})│       ──┬'",
    "{({({╞─────────'",
    "╨╨╨╨╨╛",
};

// The edge patterns repeat down the sides; the middle of the picture is left for the lines.
constexpr std::array<std::string_view, 9> kPictureL = {
    "╔╦╦═╤═╤═╤═╤═╤═╤═══════════════════════════════════════════════╤═╤═╤═╤═╤═╤═╦╦╗",
    "╟╫╫─▓─┼─▓─┼─▓─┼                                               ┼─▓─┼─▓─┼─▓─╫╫╢",
    "╟╫╫─┼─▓─┼─▓─┼─▓                                               ▓─┼─▓─┼─▓─┼─╫╫╢",
    "╟╫╫─▓─┼─▓─┼─▓─┼                                               ┼─▓─┼─▓─┼─▓─╫╫╢",
    "╟╫╫─┼─▓─┼─▓─┼─▓                                               ▓─┼─▓─┼─▓─┼─╫╫╢",
    "╟╫╫─▓─┼─▓─┼─▓─┼                                               ┼─▓─┼─▓─┼─▓─╫╫╢",
    "╟╫╫─┼─▓─┼─▓─┼─▓                                               ▓─┼─▓─┼─▓─┼─╫╫╢",
    "╟╫╫─▓─┼─▓─┼─▓─┼                                               ┼─▓─┼─▓─┼─▓─╫╫╢",
    "╚╩╩═╧═╧═╧═╧═╧═╧═══════════════════════════════════════════════╧═╧═╧═╧═╧═╧═╩╩╝",
};

constexpr std::array<std::string_view, 5> kPictureC = {
    " ┌╪┐ ",
    "╒╪═╪╕",
    "╘│:│╛",
    " ╞╤╡ ",
    " ╧┴╧ ",
};
// clang-format on

constexpr int kTextAreaTop = 4;
constexpr int kLastRow = 25;
constexpr int kColumns = 80;

// Rows written over the screen, each cell keeping its colours.
template <std::size_t N>
void PlainRows(Player& p, const std::array<std::string_view, N>& rows, int x, int first_row) {
  int y = first_row;
  for (const std::string_view row : rows) p.pc.kit().PlainWriteAt(x, y++, screen::Utf8ToCp437(row));
}

// Where a page's chapter lines go and how they are centred.
struct LineBlock {
  int column;
  int first_row;  // K
  int rows;       // B
  std::uint8_t centring_width;
};

// The next count chapter lines, vertically centred in the block's rows (the floor of a
// negative half as well, so a long block moves up and may run over the frame; never above
// the first row of the screen).
void ShowLines(Player& p, const LineBlock& block, int count, bool centre) {
  const int offset = block.rows - count;
  const int half = offset >= 0 ? offset / 2 : -((-offset + 1) / 2);
  const int row = std::max(1, block.first_row + half);
  p.line_start =
      ScreenPoint{static_cast<std::uint8_t>(block.column), static_cast<std::uint8_t>(row)};
  p.pc.kit().ScreenGotoXY(p.line_start.x, p.line_start.y);
  for (int i = 0; i < count; ++i) {
    ReadScriptLine(p);
    if (centre) CentreScriptLine(p, block.centring_width);
    WriteTextLine(p);
  }
}

void ClearTextArea(Player& p, ColourPair colours) {
  p.pc.kit().ClearArea(1, kTextAreaTop, kColumns, kLastRow, colours.fore, colours.back);
  SetTextColours(p, colours.fore, colours.back);
}

void ResultsPage(Player& p) {
  const NumberPair args = TakeNumberPair(p);
  ClearTextArea(p, {14, 0});
  DrawResultsPicture(p);
  p.pc.kit().ExplodeBox(36, 6, 78, 21, 0, 3, 2);
  SetTextColours(p, 0, 3);
  ShowLines(p, {38, 7, 14, 38}, args.second, args.first == 1);
}

void RememberPage(Player& p) {
  const NumberPair args = TakeNumberPair(p);
  ClearTextArea(p, {15, 0});
  PlainRows(p, kPictureR, 12, 15);
  auto& kit = p.pc.kit();
  kit.DrawBox(25, 10, 65, 20, 15, 2, 2);
  kit.WriteAt(7, 14, 15, 4, p.labels.remember_heading);
  SetTextColours(p, 15, 0);
  ShowLines(p, {27, 11, 9, 36}, args.second, args.first == 1);
}

void PointerPage(Player& p) {
  const NumberPair args = TakeNumberPair(p);
  ClearTextArea(p, {15, 0});
  PlainRows(p, kPictureP, 1, 13);
  p.pc.kit().DrawBox(26, 8, 76, 22, 14, 1, 2);
  SetTextColours(p, 15, 0);
  ShowLines(p, {28, 9, 13, 48}, args.second, args.first == 1);
}

void LinedPage(Player& p) {
  const int count = TakeNumber(p);
  const ColourPair colours = TakeColours(p, 14, 0);
  ClearTextArea(p, colours);
  PlainRows(p, kPictureL, 2, 9);
  ShowLines(p, {18, 10, 7, 42}, count, true);
}

// The small picture is console output at LineStart, one row lower each time; the caption is
// centred over it.
void CaptionedPicture(Player& p) {
  const NumberPair at = TakeNumberPair(p);
  p.line_start = ScreenPoint{at.first, at.second};
  TakeColours(p, 15, 0);
  auto& kit = p.pc.kit();
  for (const std::string_view row : kPictureC) {
    kit.ScreenGotoXY(p.line_start.x, p.line_start.y);
    p.pc.console().Write(screen::Utf8ToCp437(row));
    ++p.line_start.y;
  }
  const int width = VisibleLength(p);
  kit.ScreenGotoXY(at.first + 3 - width / 2, at.second - 1);
  WriteTextLine(p);
}

constexpr int kBigLetterLength = 10;
constexpr std::uint8_t kFullBlock = 219;

void BigLine(Player& p, std::string_view line, int top) {
  const std::string_view text = line.substr(0, kBigLetterLength);
  const int start = (kColumns - 8 * static_cast<int>(text.size())) / 2;
  const ColourPair colours = p.current_colours;
  const std::string block(1, static_cast<char>(kFullBlock));
  for (std::size_t j = 0; j < text.size(); ++j) {
    const auto& glyph = screen::kFont8x8[static_cast<std::uint8_t>(text[j])];
    const int left = start + 8 * static_cast<int>(j) + 2;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        // The last column of a ten-letter line would be column 81: the kit drops it.
        if (glyph[row] & (0x80 >> bit))
          p.pc.kit().WriteAt(left + bit, top + 1 + row, colours.fore, colours.back, block);
  }
}

// Up to three bands of big letters; the lines are drawn as they stand, codes included.
void BigLetters(Player& p) {
  const int count = std::min<int>(TakeNumber(p), 3);
  const ColourPair colours = TakeColours(p, 14, 0);
  auto& kit = p.pc.kit();
  std::array<int, 3> tops{};
  if (count == 1) {
    tops = {9};
  } else if (count == 2) {
    tops = {5, 15};
  } else if (count == 3) {
    tops = {0, 8, 16};
  }
  if (count == 3) {
    kit.ClearArea(1, 1, kColumns, kLastRow, colours.fore, colours.back);
    kit.ScreenGotoXY(1, 1);
  } else if (count > 0) {
    kit.ClearArea(1, kTextAreaTop, kColumns, kLastRow, colours.fore, colours.back);
  }
  for (int band = 0; band < count; ++band) {
    ReadScriptLine(p);
    const std::string line(p.script_line);
    p.script_line.clear();
    BigLine(p, line, tops[band]);
  }
}

}  // namespace

void HandlePictures(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'H':
      ResultsPage(p);
      break;
    case 'R':
      RememberPage(p);
      break;
    case 'P':
      PointerPage(p);
      break;
    case 'L':
      LinedPage(p);
      break;
    case 'C':
      CaptionedPicture(p);
      break;
    case 'B':
      BigLetters(p);
      break;
    default:
      break;
  }
  SetTextColours(p, p.normal_colours.fore, p.normal_colours.back);
}

}  // namespace docenta
