/*
 * Runs one button bar from the command's letters to the button that ends it. HandleButtonBar has
 * BuildButtonBar turn the letters and the collected hot words into a list, and RunBar then draws
 * it, lets ChooseButton move the selection and carries out the chosen action. Continue, quit and
 * page back end the bar; help and hot words return to it unless their lookup says otherwise. The
 * hot word table is emptied at the end, so each bar offers only words collected since the one
 * before.
 */
#include "help/button_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "help/help_pages.h"
#include "help/page_back.h"
#include "screen/fixed_string.h"
#include "screen/keyboard.h"
#include "screen/machine.h"
#include "script/player.h"

namespace docenta {
namespace {

enum class ButtonAction { kContinue, kQuit, kHelp, kPageBack, kHotWord };

struct Button {
  std::int16_t column = 0;
  std::int16_t row = 0;
  FixedString<30> label;
  ButtonAction action = ButtonAction::kContinue;
};

// A layout has at most four fixed buttons, which leaves room for at least ten hot words; further
// ones are left out.
constexpr int kMaxButtons = 14;

// A count of 0 means there is no bar. RunBar and MoveSelection need at least one button.
struct ButtonBar {
  std::array<Button, kMaxButtons> buttons;
  int count = 0;
  int selected = 0;  // index into buttons
};

constexpr int kBarRow = 25;
constexpr std::uint8_t kButtonFore = 0, kButtonBack = 7;
constexpr std::uint8_t kSelectedFore = 15, kSelectedBack = 4;

struct FixedButton {
  ButtonAction action;
  int column;
};
struct BarLayout {
  int count;
  std::array<FixedButton, 4> buttons;
};

using enum ButtonAction;
// By v = 1 + (1 for each H) + (2 for each N) + (4 for each P).
constexpr std::array<BarLayout, 8> kLayouts = {{
    {2, {{{kContinue, 20}, {kQuit, 45}}}},
    {3, {{{kHelp, 10}, {kContinue, 35}, {kQuit, 60}}}},
    {1, {{{kContinue, 35}}}},
    {2, {{{kHelp, 20}, {kContinue, 45}}}},
    {3, {{{kPageBack, 10}, {kContinue, 35}, {kQuit, 60}}}},
    {4, {{{kHelp, 6}, {kPageBack, 25}, {kContinue, 45}, {kQuit, 65}}}},
    {2, {{{kPageBack, 20}, {kContinue, 45}}}},
    {3, {{{kHelp, 10}, {kContinue, 35}, {kPageBack, 60}}}},
}};

// "HP" gives 1 + 1 + 4 = 6, the layout with all four buttons. Other characters, lower case
// included, add nothing, while a repeated letter counts again: "HH" gives 3, the same as "N".
int LayoutNumber(std::string_view letters) {
  int v = 1;
  for (char c : letters) {
    if (c == 'H') v += 1;
    if (c == 'N') v += 2;
    if (c == 'P') v += 4;
  }
  return v;
}

// Meant for the fixed buttons; a hot word brings its own text and would get the continue label
// here.
const FixedString<10>& LabelOf(const Player& p, ButtonAction action) {
  switch (action) {
    case kQuit:
      return p.labels.quit_button;
    case kHelp:
      return p.labels.help_button;
    case kPageBack:
      return p.labels.page_back_button;
    default:
      return p.labels.continue_button;
  }
}

void DrawButton(Player& p, const Button& b, bool selected) {
  p.pc.kit().WriteAt(b.column, b.row, selected ? kSelectedFore : kButtonFore,
                     selected ? kSelectedBack : kButtonBack, b.label);
}

void MoveSelection(Player& p, ButtonBar& bar, int step) {
  DrawButton(p, bar.buttons[bar.selected], false);
  // Adding count keeps the sum from going negative, so the selection wraps both ways: with three
  // buttons, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2.
  bar.selected = (bar.selected + step + bar.count) % bar.count;
  DrawButton(p, bar.buttons[bar.selected], true);
}

// Reads keys until Enter or the left button activates the selected button.
void ChooseButton(Player& p, ButtonBar& bar) {
  namespace k = screen::key;
  auto& keyboard = p.pc.keyboard();
  for (;;) {
    keyboard.FlushKeys();
    const std::uint8_t key = keyboard.GetKey();
    switch (key) {
      case k::kEnter:
      case k::kMouseLeftButton:
        return;
      case k::kLeft:
      case k::kUp:
      case k::kMouseUp:
      case k::kMouseLeft:
        MoveSelection(p, bar, -1);
        break;
      case k::kRight:
      case k::kDown:
      case k::kMouseDown:
      case k::kMouseRight:
      case k::kSpace:
        MoveSelection(p, bar, +1);
        break;
      // Other keys are ignored, so the bar cannot be left without activating a button.
      default:
        break;
    }
  }
}

void RunBar(Player& p, ButtonBar& bar) {
  bool done = false;
  while (!done) {
    // Everything is drawn again on each pass, since a help page or topic list may have covered the
    // bar. The selection stays on the button just used.
    for (int i = 0; i < bar.count; ++i) DrawButton(p, bar.buttons[i], false);
    DrawButton(p, bar.buttons[bar.selected], true);
    ChooseButton(p, bar);
    const Button& chosen = bar.buttons[bar.selected];
    switch (chosen.action) {
      case kContinue:
        done = true;
        break;
      case kQuit:
        p.end_of_chapter = true;
        done = true;
        break;
      case kPageBack:
        PageBack(p);
        done = true;
        break;
      case kHelp:
        done = RunHelpPath(p) == LookupEnd::kBarEnds;
        break;
      case kHotWord:
        done = RunHypertextPath(p, chosen.label) == LookupEnd::kBarEnds;
        break;
    }
  }
}

// The fixed buttons of the layout the letters choose, then the hot words shown so far; no
// buttons at all when the letters select no layout.
ButtonBar BuildButtonBar(const Player& p, std::string_view letters) {
  ButtonBar bar;
  const int v = LayoutNumber(letters);
  // Repeated letters can pass the last layout: "PP" gives 9. The sum starts at 1, so the index
  // below is never negative.
  if (v > static_cast<int>(kLayouts.size())) return bar;
  const BarLayout& layout = kLayouts[static_cast<std::size_t>(v - 1)];
  for (int i = 0; i < layout.count; ++i) {
    Button& b = bar.buttons[bar.count++];
    b.action = layout.buttons[i].action;
    b.column = static_cast<std::int16_t>(layout.buttons[i].column);
    b.row = kBarRow;
    b.label = LabelOf(p, b.action);
    // Fixed buttons go in first, so i is also the index in the bar. Each layout has a continue
    // button, which therefore starts out selected.
    if (b.action == kContinue) bar.selected = i;
  }
  const int words = std::min<int>(p.hot_words.count, HotWordTable::kCapacity);
  for (int i = 0; i < words && bar.count < kMaxButtons; ++i) {
    const HotWord& word = p.hot_words.entries[static_cast<std::size_t>(i)];
    Button& b = bar.buttons[bar.count++];
    b.action = kHotWord;
    b.column = word.column;
    b.row = word.row;
    b.label = word.word;
  }
  return bar;
}

}  // namespace

void HandleButtonBar(Player& p) {
  ButtonBar bar = BuildButtonBar(p, p.script_line);
  // Cleared only once the bar is built, because the builder reads its letters from this line.
  p.script_line.clear();
  if (bar.count > 0) RunBar(p, bar);
  // Also after letters that select no bar.
  p.hot_words.count = 0;
}

}  // namespace docenta
