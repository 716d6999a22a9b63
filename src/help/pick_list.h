#pragma once
// The pick list: a framed, scrolling list of texts in which the learner moves a highlight bar
// with the keys, the mouse or an item's first capital letter, may tick items with the mark
// keys, and ends the list with a select key (or Esc). The list stays drawn when it ends; the
// caller saves and restores the screen around it.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace docenta::screen {
class Machine;
}

namespace docenta::help {

inline constexpr int kPickListMaxItems = 255;

using KeySet = std::bitset<256>;
KeySet KeysOf(std::initializer_list<std::uint8_t> keys);

// Runs after every key is read and before it is acted on; may change the key (0: ignored).
using PickKeyHook = std::function<void(std::uint8_t& key, std::uint8_t current)>;

struct PickListSettings {
  std::uint8_t column = 0;        // 0: centred; otherwise the left or the right frame column
  bool column_is_left = true;     // whether column is the left frame column or the right one
  std::uint8_t top_row = 0;       // 0: row 7
  std::uint8_t visible_rows = 0;  // 0: 10
  std::uint8_t item_width = 0;    // 0: the longest item + 1
  bool escape_allowed = true;     // Esc and the right button end the list
  std::uint8_t frame_style = 1;   // the kit's DrawBox style
  std::uint8_t frame_fore = 14, frame_back = 1;  // the frame and the scroll arrows
  std::uint8_t norm_fore = 7, norm_back = 1;     // items not highlighted, and the inside
  std::uint8_t letter_fore = 15;                 // first capital letters, on norm_back
  std::uint8_t high_fore = 15, high_back = 4;
  char left_marker = 16;                    // the right-pointing triangle
  char right_marker = 17;                   // the left-pointing triangle
  char mark_char = static_cast<char>(251);  // the tick
  bool marking_allowed = true;
  KeySet select_keys;
  KeySet mark_keys;
  PickKeyHook pick_key_hook;  // empty: does nothing
};

// The defaults; the colours by the kind of screen.
PickListSettings PickListDefaults(bool colour_screen);
// The select keys every user of the list starts from: Enter and the left button.
KeySet DefaultSelectKeys();

struct PickListResult {
  std::uint8_t last_key = 0;  // the key that ended the list
  // The item highlighted at the end, 1..n; 0 when the list had no item to show.
  std::uint8_t choice = 0;
  std::array<bool, kPickListMaxItems + 1> marks{};  // 1..255: ticked at the end
};

// Items beyond the first 255 are not offered.
PickListResult RunPickList(screen::Machine& pc, const PickListSettings& settings,
                           const std::vector<std::string>& items);

}  // namespace docenta::help
