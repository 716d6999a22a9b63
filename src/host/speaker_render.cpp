#include "host/speaker_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/speaker.h"

namespace docenta::host {
namespace {

// The band-limited step: the running integral of a Blackman-windowed sinc whose cutoff is
// half the voice's bit rate, tabulated at kPhases points per output sample over
// kHalfWidth samples either side of the step.
constexpr int kHalfWidth = 16;
constexpr int kPhases = 64;

class StepTable {
 public:
  StepTable() {
    const double cutoff = screen::kVoiceSampleRate / 2.0 / kSampleRate;  // cycles per sample
    const int n = 2 * kHalfWidth * kPhases + 1;
    table_.resize(n);
    double sum = 0;
    std::vector<double> kernel(n);
    for (int i = 0; i < n; ++i) {
      const double x = static_cast<double>(i - kHalfWidth * kPhases) / kPhases;
      const double sinc =
          x == 0 ? 2 * cutoff
                 : std::sin(2 * std::numbers::pi * cutoff * x) / (std::numbers::pi * x);
      const double w = static_cast<double>(i) / (n - 1);
      const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) +
                            0.08 * std::cos(4 * std::numbers::pi * w);
      kernel[i] = sinc * window;
      sum += kernel[i];
    }
    double acc = 0;
    for (int i = 0; i < n; ++i) {
      acc += kernel[i];
      table_[i] = acc / sum;
    }
  }

  // The step's value at x samples after the step (0 well before it, 1 well after).
  double At(double x) const {
    if (x <= -kHalfWidth) return 0;
    if (x >= kHalfWidth) return 1;
    const double pos = (x + kHalfWidth) * kPhases;
    const auto i = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i);
    const double a = table_[i];
    const double b = i + 1 < table_.size() ? table_[i + 1] : 1.0;
    return a + (b - a) * frac;
  }

 private:
  std::vector<double> table_;
};

bool Bit(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return ((bytes[i / 8] >> (7 - i % 8)) & 1) != 0;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::int64_t SampleAt(std::int64_t t_ms) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(t_ms) * kSampleRate / 1000.0));
}

std::int16_t SquareSample(int hz, std::int64_t n) {
  if (hz <= 0) return 0;
  // Half periods elapsed, in exact integers so that long tones do not drift.
  const std::int64_t half = n * 2 * hz / kSampleRate;
  return half % 2 == 0 ? kSpeakerAmplitude : static_cast<std::int16_t>(-kSpeakerAmplitude);
}

std::vector<std::int16_t> RenderVoice(const std::vector<std::uint8_t>& bytes) {
  const std::size_t bits = bytes.size() * 8;
  if (bits == 0) return {};
  const double per_bit = kSampleRate / screen::kVoiceSampleRate;  // output samples per bit
  const auto length = static_cast<std::size_t>(std::ceil(bits * per_bit));
  const double amp = kSpeakerAmplitude;
  std::vector<double> out(length);
  // The plain resample first, then each level change is softened into a band-limited step.
  for (std::size_t n = 0; n < length; ++n) {
    const auto bit = std::min(bits - 1, static_cast<std::size_t>(static_cast<double>(n) / per_bit));
    out[n] = Bit(bytes, bit) ? amp : -amp;
  }
  // The table depends on nothing but the two rates: built once, on the first voice.
  static const StepTable step;
  for (std::size_t i = 1; i < bits; ++i) {
    const bool before = Bit(bytes, i - 1);
    const bool after = Bit(bytes, i);
    if (before == after) continue;
    const double at = static_cast<double>(i) * per_bit;  // where the change falls
    const double jump = after ? 2 * amp : -2 * amp;
    const auto first = static_cast<std::int64_t>(std::floor(at)) - kHalfWidth + 1;
    for (std::int64_t n = std::max<std::int64_t>(0, first);
         n < std::min<std::int64_t>(static_cast<std::int64_t>(length), first + 2 * kHalfWidth);
         ++n) {
      const double x = static_cast<double>(n) - at;
      const double plain = n >= static_cast<std::int64_t>(std::ceil(at)) ? 1.0 : 0.0;
      out[n] += jump * (step.At(x) - plain);
    }
  }
  std::vector<std::int16_t> samples(length);
  for (std::size_t n = 0; n < length; ++n) {
    samples[n] = static_cast<std::int16_t>(std::clamp(std::lround(out[n]), -32767L, 32767L));
  }
  return samples;
}

std::vector<std::int16_t> RenderSpeaker(const std::vector<TimedSpeakerEvent>& events,
                                        std::int64_t end_ms) {
  std::vector<std::int16_t> out(
      static_cast<std::size_t>(std::max<std::int64_t>(0, SampleAt(end_ms))));
  for (std::size_t e = 0; e < events.size(); ++e) {
    const SpeakerEvent& event = events[e].event;
    const std::int64_t start = SampleAt(events[e].t_ms);
    const std::int64_t next = e + 1 < events.size() ? SampleAt(events[e + 1].t_ms)
                                                    : static_cast<std::int64_t>(out.size());
    if (event.kind == SpeakerEvent::Kind::Tone) {
      for (std::int64_t n = start; n < next && n < static_cast<std::int64_t>(out.size()); ++n) {
        out[n] = SquareSample(event.hz, n - start);
      }
    } else if (event.kind == SpeakerEvent::Kind::Voice) {
      const std::vector<std::int16_t> voice = RenderVoice(event.bytes);
      // A later event reprograms the speaker and cuts the voice short.
      const std::int64_t end = e + 1 < events.size()
                                   ? std::min<std::int64_t>(next, start + voice.size())
                                   : start + static_cast<std::int64_t>(voice.size());
      if (end > static_cast<std::int64_t>(out.size())) out.resize(end, 0);
      for (std::int64_t n = start; n < end; ++n) out[n] = voice[n - start];
    }
  }
  return out;
}

std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);  // format chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                                     // bytes per sample frame
  PutLittleEndian(out, 16, 2);                                    // bits per sample
  out += "data";
  PutLittleEndian(out, data_bytes, 4);
  out.reserve(out.size() + data_bytes);
  for (std::int16_t s : samples) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace docenta::host
