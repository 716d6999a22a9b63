/*
 * Turns the host pointer's absolute positions into relative moves of the page's mouse cell, and
 * its button events into button states. MoveTo measures each step from the position stored by the
 * call before. Press, Release and StartWait share two flags per button, so StartWait must run
 * before each wait's events.
 */
#include "host/pc_mouse.h"

#include <algorithm>

#include "screen/text_page.h"

namespace docenta::host {
namespace {

bool& ButtonOf(screen::InputState& input, PcMouseFeed::Button button) {
  return button == PcMouseFeed::kLeft ? input.mouse.left : input.mouse.right;
}

}  // namespace

bool PcMouseFeed::MoveTo(int x, int y, screen::InputState& input) {
  // A negative pointer_x_ means no earlier position, so this call only records one.
  const bool moved = pointer_x_ >= 0 && (x != pointer_x_ || y != pointer_y_);
  if (moved) {
    // From cell 5, a pointer going from 10 to 12 gives 5 + 12 - 10 = 7.
    input.mouse.x = std::clamp(input.mouse.x + x - pointer_x_, 1, screen::TextPage::kColumns);
    input.mouse.y = std::clamp(input.mouse.y + y - pointer_y_, 1, screen::TextPage::kRows);
    ++input.mouse_events;
  }
  pointer_x_ = x;
  pointer_y_ = y;
  return moved;
}

bool PcMouseFeed::Press(Button button, screen::InputState& input) {
  ButtonOf(input, button) = true;
  pressed_in_batch_[button] = true;
  // A new press cancels the held release, or StartWait would lift a button that is down again.
  release_later_[button] = false;
  ++input.mouse_events;
  return true;
}

bool PcMouseFeed::Release(Button button, screen::InputState& input) {
  if (pressed_in_batch_[button]) {
    release_later_[button] = true;
    return false;
  }
  bool& down = ButtonOf(input, button);
  if (!down) return false;
  down = false;
  ++input.mouse_events;
  return true;
}

bool PcMouseFeed::StartWait(screen::InputState& input) {
  pressed_in_batch_ = {false, false};
  if (!release_later_[kLeft] && !release_later_[kRight]) return false;
  if (release_later_[kLeft]) input.mouse.left = false;
  if (release_later_[kRight]) input.mouse.right = false;
  release_later_ = {false, false};
  ++input.mouse_events;
  return true;
}

}  // namespace docenta::host
