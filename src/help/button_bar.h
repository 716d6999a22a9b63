#pragma once
// The #W command: a bar of buttons on the bottom row (CONTINUE, and by the command's letters
// QUIT, HELP and PAGEBACK, then every hot word shown since the last bar) that the learner
// moves along and activates until a button ends it.
#include <array>
#include <cstdint>

#include "screen/fixed_string.h"

namespace docenta {

struct Player;

enum class ButtonAction { kContinue, kQuit, kHelp, kPageBack, kHotWord };

struct Button {
  std::int16_t column = 0;
  std::int16_t row = 0;
  FixedString<30> label;
  ButtonAction action = ButtonAction::kContinue;
};

inline constexpr int kMaxButtons = 14;

struct ButtonBar {
  std::array<Button, kMaxButtons> buttons;
  int count = 0;
  int selected = 0;  // index into buttons
};

// The bar that the letters of a #W line choose, with the hot words shown so far; no bar
// (count 0) when the letters select no layout.
ButtonBar BuildButtonBar(const Player& p, std::string_view letters);

void HandleButtonBar(Player& p);

}  // namespace docenta
