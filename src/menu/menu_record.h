#pragma once
// The description of a menu that the menu component shows: headings, items, labelling and
// picking, placement, frame and colours.
#include <array>
#include <cstdint>
#include <functional>

#include "screen/fixed_string.h"

namespace docenta::menu {

inline constexpr int kMaxMenuItems = 30;

// Called with every key the menu reads, before the key is acted on. Setting the key to 0
// ends the menu at once with the hook's code as the result.
using MenuKeyHook = std::function<void(std::uint8_t& key, std::int16_t item, std::int16_t& code)>;

enum PickStyle : std::uint8_t {
  kPickByMoving = 0,
  kPickByNumber = 1,
  kPickByLetter = 2,
  kPickByFunctionKey = 3,
  kPickByCapital = 4,
};

struct MenuRecord {
  FixedString<40> title;                                 // empty: no first heading line
  FixedString<40> subtitle;                              // empty: no second heading line
  std::array<FixedString<40>, kMaxMenuItems + 1> items;  // 1..30
  std::int16_t count = 0;
  std::uint8_t columns = 1;
  std::uint8_t pick_style = kPickByNumber;
  std::uint8_t left = 0;  // 0: centred horizontally
  std::uint8_t top = 0;   // 0: centred vertically
  std::uint8_t frame_style = 5;
  std::uint8_t high_fore = 15, high_back = 4;
  std::uint8_t norm_fore = 7, norm_back = 1;
  std::uint8_t frame_fore = 12;
  std::uint8_t gap = 5;
  bool escape_allowed = true;
  MenuKeyHook menu_key_hook;
};

// The defaults; items 2..30 are left as they are.
void InitMenuRecord(MenuRecord& menu, bool colour_screen);

}  // namespace docenta::menu
