/*
 * Takes a command's numbers off the front of the script line, erasing what was read so that the
 * next call starts at the following argument. Fields end at a comma, the last one at the end of
 * the line. Colours are read as a pair of such numbers and kept in the player. Centring and the
 * timed wait stand apart from this: one pads the script line in place, the other polls mouse and
 * keyboard between short delays.
 */
#include "script/arguments.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "screen/text_helpers.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::size_t kFieldLength = 20;

// The field before the next comma, cut to 20 characters, and the comma's position; the field
// is empty when the line holds no comma.
struct Field {
  std::string_view text;
  std::size_t comma;
};
Field FieldBeforeComma(const Player& p) {
  const std::size_t comma = p.script_line.find(',');
  if (comma == std::string::npos) return {{}, comma};
  return {p.script_line.substr(0, std::min(comma, kFieldLength)), comma};
}

}  // namespace

std::optional<std::uint8_t> ByteOfNumber(std::string_view field) {
  const auto value = screen::TextToInt(field);
  if (!value) return std::nullopt;
  // Only the low byte stays: 300 (0x012C) gives 44 and -1 gives 255.
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(*value) & 0xFF);
}

NumberPair TakeNumberPair(Player& p) {
  NumberPair pair;
  {
    const Field first = FieldBeforeComma(p);
    // The field's text is a view into the script line, so it must be converted before the erase
    // below changes that line.
    pair.first = ByteOfNumber(first.text).value_or(0);
    // Without a comma nothing is erased, and the whole line is left for the second number: "7"
    // reads as 0 and 7.
    if (first.comma != std::string::npos) p.script_line.erase_front(first.comma + 1);
  }
  const Field second = FieldBeforeComma(p);
  if (second.comma != std::string::npos) {
    pair.second = ByteOfNumber(second.text).value_or(0);
    p.script_line.erase_front(second.comma + 1);
  } else {
    pair.second = ByteOfNumber(p.script_line).value_or(0);
    p.script_line.clear();
  }
  return pair;
}

std::uint8_t TakeNumber(Player& p) {
  const Field field = FieldBeforeComma(p);
  const bool has_comma = field.comma != std::string::npos;
  const auto value = ByteOfNumber(has_comma ? field.text : std::string_view(p.script_line));
  // A bad number leaves both the script line and last_number as they were.
  if (!value) {
    ShowMessageBox(p, "Problem with the number in this Command.");
    return p.last_number;
  }
  p.last_number = *value;
  if (has_comma) {
    p.script_line.erase_front(field.comma + 1);
  } else {
    p.script_line.clear();
  }
  return p.last_number;
}

ColourPair TakeColours(Player& p, std::uint8_t default_fore, std::uint8_t default_back) {
  // The defaults hold only for an empty line; once anything is there, both are replaced, and a
  // missing number becomes 0, not its default.
  p.current_colours = ColourPair{default_fore, default_back};
  if (!p.script_line.empty()) {
    const NumberPair pair = TakeNumberPair(p);
    p.current_colours = ColourPair{pair.first, pair.second};
  }
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
  return p.current_colours;
}

std::uint8_t VisibleLength(const Player& p) {
  const auto& line = p.script_line.str();
  const auto codes = std::count(line.begin(), line.end(), '~');
  // Each "~" takes two off the length: "a~bc" counts as 4 - 2 = 2.
  return static_cast<std::uint8_t>(static_cast<long>(line.size()) - 2 * codes);
}

void CentreScriptLine(Player& p, std::uint8_t width) {
  std::uint8_t visible = VisibleLength(p);
  if (visible > width) {
    p.script_line = std::string(p.script_line.substr(0, width));
    visible = width;
  }
  int difference = width - visible;
  // An odd blank goes in front: width 10 with 5 visible leaves 5, giving 3 blanks before and 2
  // after.
  if (difference % 2 == 1) {
    p.script_line.insert_front(" ");
    --difference;
  }
  for (int i = 0; i < difference / 2; ++i) {
    p.script_line.append(" ");
    p.script_line.insert_front(" ");
  }
}

void TimedWait(Player& p, std::int32_t ms) {
  auto& keyboard = p.pc.keyboard();
  keyboard.ResetMouse();
  // Whole tenths of a second only: 250 waits 200 ms, and less than 100 does not wait.
  const std::int32_t steps = ms / 100;
  for (std::int32_t k = 0; k < steps;) {
    p.pc.clock().DelayMs(100, host::WaitKind::Timed);
    ++k;
    if (keyboard.MousePresent()) {
      const auto mouse = keyboard.MouseState();
      if (mouse.left || mouse.right) {
        k = steps;
        keyboard.ResetMouse();
      }
    }
    if (keyboard.KeyWaiting()) {
      k = steps;
      // Takes the key that ended the wait, so that it is not left for the next read.
      keyboard.GetKey();
    }
  }
}

}  // namespace docenta
