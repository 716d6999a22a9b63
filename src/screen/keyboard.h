#pragma once
// The kit's key and mouse reading: GetKey and its KeyCode, FlushKeys, MouseState.
#include <cstdint>
#include <optional>

namespace docenta::screen {

class Machine;

// The KeyCode of an extended key's scan code, or nothing when GetKey ignores it.
std::optional<std::uint8_t> ExtendedKeyCode(std::uint8_t scan);

namespace key {
inline constexpr std::uint8_t kEnter = 13, kEsc = 27, kSpace = 32, kBackspace = 8, kTab = 9;
inline constexpr std::uint8_t kUp = 200, kDown = 208, kLeft = 203, kRight = 205;
inline constexpr std::uint8_t kHome = 199, kEnd = 207, kPgUp = 201, kPgDn = 209;
inline constexpr std::uint8_t kF1 = 187, kF10 = 196;
inline constexpr std::uint8_t kMouseUp = 128, kMouseDown = 129, kMouseLeft = 130, kMouseRight = 131,
                              kMouseRightButton = 132, kMouseLeftButton = 133;
}  // namespace key

struct MouseStatus {
  bool left = false;
  bool right = false;
  int x = 40;  // text cell, 1-based
  int y = 13;
};

class Keyboard {
 public:
  explicit Keyboard(Machine& pc) : pc_(pc) {}

  // Waits for a key or (with a mouse) a pointer move past the thresholds or a button, and
  // returns its KeyCode.
  std::uint8_t GetKey();
  void FlushKeys();
  MouseStatus MouseState();
  bool MousePresent() const;
  void ResetMouse();  // the driver's reset: buttons cleared, pointer centred
  bool KeyWaiting();

  int MouseThresholdX() const { return threshold_x_; }
  void SetMouseThresholdX(int t) { threshold_x_ = t; }
  static constexpr int kMouseThresholdY = 1;

 private:
  Machine& pc_;
  int threshold_x_ = 1;
};

}  // namespace docenta::screen
