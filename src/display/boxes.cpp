#include <algorithm>

#include "display/display_commands.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"
#include "script/text_line.h"

namespace docenta {
namespace {

constexpr ScreenPoint kPopUpCursor{5, 4};
constexpr std::int32_t kPopUpWaitMs = 60000;

struct BoxArguments {
  std::uint8_t x1, y1, x2, y2;
  std::uint8_t style, effect, centre, count;
};

// The box colours default to the text colours as they are and become them.
BoxArguments TakeBoxArguments(Player& p) {
  BoxArguments box{};
  const NumberPair top_left = TakeNumberPair(p);
  box.x1 = top_left.first;
  box.y1 = top_left.second;
  const NumberPair bottom_right = TakeNumberPair(p);
  box.x2 = bottom_right.first;
  box.y2 = bottom_right.second;
  box.style = TakeNumber(p);
  box.effect = TakeNumber(p);
  box.centre = TakeNumber(p);
  box.count = TakeNumber(p);
  TakeColours(p, p.current_colours.fore, p.current_colours.back);
  return box;
}

// The box's lines come from the chapter and start two columns inside the frame, one row
// below its top.
void ShowBoxLines(Player& p, const BoxArguments& box) {
  p.line_start =
      ScreenPoint{static_cast<std::uint8_t>(box.x1 + 2), static_cast<std::uint8_t>(box.y1 + 1)};
  p.pc.kit().ScreenGotoXY(p.line_start.x, p.line_start.y);
  // A box narrower than its frame has no room inside: its lines centre in a width of 0, not
  // in a width wrapped round to 254.
  const auto width = static_cast<std::uint8_t>(std::max(0, box.x2 - box.x1 - 2));
  for (int i = 0; i < box.count; ++i) {
    // Past the chapter's end the reader gives empty lines; each still takes its row.
    ReadScriptLine(p);
    if (box.centre == 1) CentreScriptLine(p, width);
    WriteTextLine(p);
  }
}

void PermanentBox(Player& p) {
  const ColourPair remembered = p.current_colours;
  const BoxArguments box = TakeBoxArguments(p);
  const ColourPair colours = p.current_colours;
  auto& kit = p.pc.kit();
  if (box.effect == 0) {
    kit.FillBox(box.x1, box.y1, box.x2, box.y2, colours.fore, colours.back, box.style);
  } else if (box.effect == 1) {
    kit.ExplodeBox(box.x1, box.y1, box.x2, box.y2, colours.fore, colours.back, box.style);
  }
  ShowBoxLines(p, box);
  SetTextColours(p, remembered.fore, remembered.back);
}

void PopUpBox(Player& p) {
  const ColourPair remembered = p.current_colours;
  const BoxArguments box = TakeBoxArguments(p);
  const ColourPair colours = p.current_colours;
  auto& kit = p.pc.kit();
  p.pc.keyboard().FlushKeys();
  // The window keeps this cursor position and gives it back when it closes.
  kit.ScreenGotoXY(kPopUpCursor.x, kPopUpCursor.y);
  // On a hidden page the kit opens no window; closing then must not take away a window
  // that someone else opened.
  bool opened = false;
  if (box.effect == 0) {
    opened = kit.OpenWindow(box.x1, box.y1, box.x2, box.y2, colours.fore, colours.back, box.style);
  } else if (box.effect == 1) {
    opened =
        kit.OpenWindowAlt(box.x1, box.y1, box.x2, box.y2, colours.fore, colours.back, box.style);
  }
  ShowBoxLines(p, box);
  SetTextColours(p, remembered.fore, remembered.back);
  TimedWait(p, kPopUpWaitMs);
  if (opened) kit.CloseWindow();
}

}  // namespace

void HandleBoxes(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'N':
      PermanentBox(p);
      break;
    case 'O':
      PopUpBox(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
