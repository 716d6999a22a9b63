#pragma once
// The millisecond clock and the calibrated delay. Every wait sleeps; nothing spins. The
// screen is presented before a wait.
#include <cstdint>

#include "screen/host.h"

namespace docenta::screen {

class Machine;

class Clock {
 public:
  explicit Clock(Machine& pc) : pc_(pc) {}
  // Measures how many polling steps fit in a millisecond (kept for the record: the delay
  // itself sleeps on the host's clock).
  void CalibrateDelay();
  std::uint16_t PollsPerMs() const { return polls_per_ms_; }
  // Returns after n ms; 0 returns at once. Keys typed meanwhile go to the type-ahead buffer.
  void DelayMs(std::uint16_t n, host::WaitKind kind = host::WaitKind::Pause);
  std::int64_t NowMs();

 private:
  Machine& pc_;
  std::uint16_t polls_per_ms_ = 0;
};

}  // namespace docenta::screen
