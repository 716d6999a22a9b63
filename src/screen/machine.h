#pragma once
// The emulated PC: display, kit, console, keyboard and mouse, speaker and clock over a host.
#include "screen/clock.h"
#include "screen/console.h"
#include "screen/display.h"
#include "screen/host.h"
#include "screen/input_state.h"
#include "screen/keyboard.h"
#include "screen/screen_kit.h"
#include "screen/speaker.h"

namespace docenta::screen {

class Machine {
 public:
  Machine(host::Host& host, bool colour)
      : host_(host),
        display_(colour),
        kit_(display_),
        console_(*this),
        keyboard_(*this),
        speaker_(*this),
        clock_(*this) {
    kit_.SetPause([this](std::uint16_t ms) { clock_.DelayMs(ms, host::WaitKind::Effect); });
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  host::Host& host() { return host_; }
  Display& display() { return display_; }
  ScreenKit& kit() { return kit_; }
  Console& console() { return console_; }
  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }
  Clock& clock() { return clock_; }
  InputState& input() { return input_; }

  // Whether the PC runs under Windows in 386 enhanced mode, where one-bit voice playback
  // does not work. The machine a course runs on never does; a test builds one that does.
  bool InWindowsEnhancedMode() const { return windows_enhanced_mode_; }
  void SetWindowsEnhancedMode(bool on) { windows_enhanced_mode_ = on; }

  // Shows the visible page: called before every wait and at the end.
  void Present() { host_.Present(display_.visible(), display_.shape()); }
  // Waits until a key or a mouse change has arrived (the screen is presented first).
  void WaitForInput() {
    Present();
    host_.WaitForInput(input_);
  }

 private:
  host::Host& host_;
  Display display_;
  ScreenKit kit_;
  Console console_;
  Keyboard keyboard_;
  Speaker speaker_;
  Clock clock_;
  InputState input_;
  bool windows_enhanced_mode_ = false;
};

}  // namespace docenta::screen
