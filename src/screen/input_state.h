#pragma once
// What the keyboard and the mouse have delivered: the type-ahead buffer of
// (character, scan code) pairs, and the mouse's pointer cell and buttons.
#include <cstdint>
#include <deque>

namespace docenta::screen {

struct KeyPress {
  std::uint8_t ch = 0;    // 0 for an extended key
  std::uint8_t scan = 0;  // the PC scan code
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;  // as the PC keyboard buffer
  // A key that does not fit is dropped, as on the PC.
  void Push(KeyPress key);
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  KeyPress Pop();  // precondition: not empty
  KeyPress Peek() const { return keys_.front(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<KeyPress> keys_;
};

struct MouseDevice {
  bool present = true;
  int x = 40;  // pointer cell, 1-based
  int y = 13;
  bool left = false;
  bool right = false;
  void Reset() {  // the driver's reset: pointer to the centre, buttons released
    x = 40;
    y = 13;
    left = right = false;
  }
};

struct InputState {
  KeyBuffer keys;
  MouseDevice mouse;
  std::uint64_t mouse_events = 0;  // counts every mouse change, so a waiter can see one
};

}  // namespace docenta::screen
