/*
 * Queues keys in arrival order; when full, the oldest fifteen stay and newcomers are lost.
 */
#include "screen/input_state.h"

namespace docenta::screen {

void KeyBuffer::Push(KeyPress key) {
  if (keys_.size() >= kCapacity) return;
  keys_.push_back(key);
}

KeyPress KeyBuffer::Pop() {
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace docenta::screen
