#include "screen/speaker.h"

#include <cmath>

#include "screen/machine.h"

namespace docenta::screen {

void Speaker::Tone(int hz) {
  // The frequency is a 16-bit word; the timer divisor of 18 Hz and below does not fit in 16
  // bits.
  hz &= 0xFFFF;
  if (hz <= 18) return;
  host::SpeakerEvent event;
  event.kind = host::SpeakerEvent::Kind::Tone;
  event.hz = hz;
  pc_.host().Speaker(event);
}

void Speaker::Off() {
  host::SpeakerEvent event;
  event.kind = host::SpeakerEvent::Kind::Off;
  pc_.host().Speaker(event);
}

void Speaker::PlayVoice(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return;  // no samples: no sound and no time
  host::SpeakerEvent event;
  event.kind = host::SpeakerEvent::Kind::Voice;
  event.bytes = bytes;
  pc_.host().Speaker(event);
  const auto ms = static_cast<std::int64_t>(
      std::llround(static_cast<double>(bytes.size()) * 8.0 * 1000.0 / kVoiceSampleRateHz));
  pc_.Present();
  if (ms > 0) pc_.host().Sleep(ms, host::WaitKind::Pause, pc_.input());
}

}  // namespace docenta::screen
