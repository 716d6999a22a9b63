#include "script/arguments.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr ColourPair kTitleColours{15, 4};
constexpr ColourPair kFrameColours{15, 0};
constexpr int kDoubleFrame = 2;
constexpr std::uint8_t kTitleWidth = 78;
constexpr ScreenPoint kTextBelowBar{1, 4};

}  // namespace

void ShowTitleBar(Player& p) {
  const ColourPair remembered = p.current_colours;
  ColourPair title = kTitleColours;
  if (p.script_line.find(',') != std::string::npos) {
    // A comma anywhere makes the first two fields colours, even inside a title text.
    TakeColours(p, kTitleColours.fore, kTitleColours.back);
    title = p.current_colours;
  }
  auto& kit = p.pc.kit();
  kit.FillBox(1, 1, 80, 3, kFrameColours.fore, kFrameColours.back, kDoubleFrame);
  if (p.script_line.empty()) {
    p.script_line = p.last_title.str();
  } else {
    p.last_title = p.script_line.str();
  }
  CentreScriptLine(p, kTitleWidth);
  // Written as it stands: inline codes and bars are not interpreted in a title. Each tilde
  // counts as invisible in the padding, so a title with tildes pads beyond the 78 columns; it
  // is cut there, never over the frame.
  kit.WriteAt(2, 2, title.fore, title.back, p.script_line.substr(0, kTitleWidth));
  SetTextColours(p, remembered.fore, remembered.back);
  p.line_start = kTextBelowBar;
  kit.ScreenGotoXY(kTextBelowBar.x, kTextBelowBar.y);
}

void HandleTitle(Player& p) { ShowTitleBar(p); }

}  // namespace docenta
