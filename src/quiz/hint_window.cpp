/*
 * Sizes a window from the block's line count and width, centres it, writes the lines and waits for
 * a closing key, after which the text area is the full screen again.
 */
#include "quiz/hint_window.h"

#include <algorithm>

#include "screen/keyboard.h"
#include "script/player.h"

namespace docenta {

void ShowHintWindow(Player& p, const formats::HintBlock& block) {
  namespace key = screen::key;
  auto& kit = p.pc.kit();
  auto& console = p.pc.console();
  const int lines = static_cast<int>(block.lines.size());
  const int top = 4 + (17 - lines) / 2;
  // A width too large for a centred window puts it at the left edge, inside the screen.
  const int left = std::max(1, (77 - block.width) / 2);
  const int bottom = top + lines + 2;
  const int right = std::min(80, left + block.width + 3);
  const bool opened = kit.OpenWindow(left, top, right, bottom, 14, 4, 2);
  // The text area is one row and one column larger than the block: five lines of width 40 get rows
  // 11 to 16 and columns 20 to 60.
  console.Window(left + 2, top + 1, right - 1, bottom - 1);
  console.TextColour(14);
  console.TextBackground(4);
  console.ClrScr();
  for (int i = 0; i < lines; ++i) {
    if (i > 0) console.Write("\r\n");
    console.Write(block.lines[i]);
  }
  for (;;) {
    const std::uint8_t k = p.pc.keyboard().GetKey();
    if (k == key::kEnter || k == key::kEsc || k == key::kMouseRightButton || k == key::kMouseRight)
      break;
  }
  if (opened) kit.CloseWindow();
  console.Window(1, 1, 80, 25);
}

}  // namespace docenta
