#include "screen/clock.h"

#include "screen/machine.h"

namespace docenta::screen {

// The delay sleeps on the host's millisecond clock instead of counting polling steps, so there
// is nothing to measure: one step per millisecond is recorded to keep the value meaningful.
void Clock::CalibrateDelay() { polls_per_ms_ = 1; }

void Clock::DelayMs(std::uint16_t n, host::WaitKind kind) {
  if (n == 0) return;
  pc_.Present();
  pc_.host().Sleep(n, kind, pc_.input());
}

std::int64_t Clock::NowMs() { return pc_.host().NowMs(); }

}  // namespace docenta::screen
