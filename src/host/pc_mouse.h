#pragma once
// The PC mouse as a host feeds it from its own pointer: the pointer cell moves by as many cells
// as the host's pointer moved (the kit re-centres it at every key read and looks only at how far
// it went), and a button pressed and released within one wait stays down until the next wait,
// so that the course sees it down at least once.
#include <array>

#include "screen/input_state.h"

namespace docenta::host {

class PcMouseFeed {
 public:
  enum Button { kLeft = 0, kRight = 1 };

  // The host's pointer is over cell (x, y) in its own coordinates; true when input changed.
  bool MoveTo(int x, int y, screen::InputState& input);
  // The host's coordinates changed under the pointer (a window moved or resized): the next
  // position only sets where the pointer is.
  void Forget() { pointer_x_ = pointer_y_ = -1; }
  bool Press(Button button, screen::InputState& input);
  bool Release(Button button, screen::InputState& input);
  // Every wait starts here: the releases held back from the last one are delivered.
  bool StartWait(screen::InputState& input);

 private:
  int pointer_x_ = -1;  // where the host last saw the pointer
  int pointer_y_ = -1;
  std::array<bool, 2> pressed_in_batch_{false, false};
  std::array<bool, 2> release_later_{false, false};
};

}  // namespace docenta::host
