/*
 * Turns console keys and mouse changes into single KeyCodes. GetKey loops over the shared input
 * state, looking at keys before the mouse, and waits on the machine when neither has anything to
 * report.
 */
#include "screen/keyboard.h"

#include "screen/machine.h"

namespace docenta::screen {

std::optional<std::uint8_t> ExtendedKeyCode(std::uint8_t s) {
  const auto in = [s](int lo, int hi) { return s >= lo && s <= hi; };
  // Up has scan code 72 and gives 200; the highest here, 127, gives 255 and still fits the byte.
  if (in(15, 25) || in(30, 38) || in(44, 50) || in(59, 68) || in(71, 73) || s == 75 || s == 77 ||
      in(79, 127))
    return static_cast<std::uint8_t>(s + 128);
  // 128 gives 134, just past the mouse codes 128..133.
  if (in(128, 140)) return static_cast<std::uint8_t>(s + 6);
  return std::nullopt;
}

namespace {
constexpr int kCentreX = 40;
constexpr int kCentreY = 13;
}  // namespace

std::uint8_t Keyboard::GetKey() {
  Console& console = pc_.console();
  MouseDevice& mouse = pc_.input().mouse;
  // Centring the pointer makes each call measure movement afresh, so an earlier move isn't
  // reported twice.
  if (mouse.present) {
    mouse.x = kCentreX;
    mouse.y = kCentreY;
  }
  for (;;) {
    if (console.KeyPressed()) {
      const std::uint8_t ch = console.ReadKey();
      if (ch != 0) return ch;
      // A zero means the scan code is pending, so this second read takes it at once; skipping it
      // would leave it to be read as a character.
      const auto code = ExtendedKeyCode(console.ReadKey());
      if (code) return *code;
      continue;
    }
    if (mouse.present) {
      const int dx = mouse.x - kCentreX;
      const int dy = mouse.y - kCentreY;
      if (dy <= -kMouseThresholdY) return key::kMouseUp;
      if (dy >= kMouseThresholdY) return key::kMouseDown;
      if (dx <= -threshold_x_) return key::kMouseLeft;
      if (dx >= threshold_x_) return key::kMouseRight;
      if (mouse.right) {
        // One press is one report: a held button must not repeat as a stream of Esc-like keys.
        mouse.right = false;
        return key::kMouseRightButton;
      }
      if (mouse.left) {
        // The button is reported only after its release, so one press can't count again on the
        // next call.
        pc_.clock().DelayMs(200);
        while (mouse.left) pc_.WaitForInput();
        return key::kMouseLeftButton;
      }
    }
    pc_.WaitForInput();
  }
}

void Keyboard::FlushKeys() {
  pc_.input().keys.Clear();
  pc_.console().ForgetPendingKey();
}

MouseStatus Keyboard::MouseState() {
  const MouseDevice& mouse = pc_.input().mouse;
  return MouseStatus{mouse.left, mouse.right, mouse.x, mouse.y};
}

bool Keyboard::MousePresent() const { return pc_.input().mouse.present; }

void Keyboard::ResetMouse() {
  InputState& input = pc_.input();
  if (!input.mouse.present) return;
  input.mouse.Reset();
  // The count changes even if the reset moved nothing, so a waiter still notices it.
  ++input.mouse_events;
}

bool Keyboard::KeyWaiting() { return pc_.console().KeyPressed(); }

}  // namespace docenta::screen
