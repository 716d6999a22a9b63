#include "host/speaker_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "screen/speaker.h"

namespace docenta::host {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The step's kernel: a Blackman-windowed sinc. Its cutoff sits low enough that the window's
// transition band ends below half the sample rate, so the edges of a square wave fold no
// energy back between its harmonics.
constexpr double kCutoffPerSample = 0.40;
constexpr int kPhases = 64;  // table points per sample; linear interpolation between them
constexpr int kTableLength = 2 * kStepHalfWidth * kPhases + 1;
// The cone: one pole, a gentle roll-off of what a small speaker does not move well.
constexpr double kConeHz = 5000.0;
// Enough slots for the largest block rendered at once and the steps reaching past it.
constexpr std::size_t kChunk = 1024;
constexpr std::size_t kSlots = 2048;
static_assert(kChunk + 2 * kStepHalfWidth + 2 <= kSlots && (kSlots & (kSlots - 1)) == 0);

double VoiceSamplesPerBit() { return kSampleRateHz / screen::kVoiceSampleRateHz; }

// The band-limited unit step at x samples from the change, tabulated from -W to +W.
class StepTable {
 public:
  StepTable() {
    std::array<double, kTableLength> kernel{};
    for (int i = 0; i < kTableLength; ++i) {
      const double x = static_cast<double>(i - kStepHalfWidth * kPhases) / kPhases;
      const double sinc =
          x == 0 ? 2 * kCutoffPerSample
                 : std::sin(2 * std::numbers::pi * kCutoffPerSample * x) / (std::numbers::pi * x);
      const double w = static_cast<double>(i) / (kTableLength - 1);
      const double window = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) +
                            0.08 * std::cos(4 * std::numbers::pi * w);
      kernel[i] = sinc * window;
    }
    // The running integral by the trapezium rule, scaled to rise from exactly 0 to exactly 1.
    table_[0] = 0;
    for (int i = 1; i < kTableLength; ++i) {
      table_[i] = table_[i - 1] + (kernel[i - 1] + kernel[i]) / 2;
    }
    const double total = table_[kTableLength - 1];
    for (double& v : table_) v /= total;
    table_[kTableLength - 1] = 1;
    table_[kTableLength] = 1;
  }
  // Entry i is the step at x = i / kPhases - W; one entry past the end reads 1.
  const std::array<double, kTableLength + 1>& table() const { return table_; }

 private:
  std::array<double, kTableLength + 1> table_{};
};

const StepTable& Steps() {
  static const StepTable table;
  return table;
}

bool Bit(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return ((bytes[i / 8] >> (7 - i % 8)) & 1) != 0;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::int64_t SampleAt(std::int64_t t_ms) {
  return static_cast<std::int64_t>(std::llround(TimelinePointAt(t_ms)));
}

std::uint32_t ToneDivisor(int hz) {
  if (hz <= 0) return 0;
  return static_cast<std::uint32_t>(screen::kToneTimerClockHz) / static_cast<std::uint32_t>(hz);
}

double TimerToneHz(int hz) {
  const std::uint32_t divisor = ToneDivisor(hz);
  return divisor == 0 ? 0.0 : screen::kToneTimerClockHz / divisor;
}

SpeakerRenderer::SpeakerRenderer(double gain, bool cone)
    : gain_(gain), cone_on_(cone), steps_(kSlots, 0.0) {
  Steps();
}

double SpeakerRenderer::Earliest() const {
  return pending_.empty() ? generated_ : std::max(generated_, pending_.back().t);
}

bool SpeakerRenderer::Silent() const {
  return source_ == Source::Off && pending_.empty() && level_ == 0 && position_ > last_touched_ &&
         cone_ == integrated_;
}

void SpeakerRenderer::Add(double t_samples, SpeakerEvent event) {
  if (event.kind == SpeakerEvent::Kind::Voice && event.bytes.empty()) return;
  pending_.push_back({std::max(t_samples, Earliest()), std::move(event)});
}

void SpeakerRenderer::Step(double t, double level) {
  const double jump = level - level_;
  if (jump == 0) return;
  level_ = level;
  const auto& table = Steps().table();
  // Sample n gains jump * (S(n - t) - S(n - 1 - t)), from the first sample the step reaches.
  const double floor_t = std::floor(t);
  const auto first = static_cast<std::int64_t>(floor_t) - kStepHalfWidth + 1;
  const double u = (static_cast<double>(first) - t + kStepHalfWidth) * kPhases;  // in (0, P]
  const auto base = static_cast<std::size_t>(u);
  const double frac = u - static_cast<double>(base);
  auto at = [&](std::size_t i) {
    if (i >= kTableLength) return 1.0;
    return table[i] + (table[i + 1] - table[i]) * frac;
  };
  double before = 0;  // S(first - 1 - t) is 0: the step has not begun there
  for (int k = 0; k <= 2 * kStepHalfWidth; ++k) {
    const double now = at(base + static_cast<std::size_t>(k) * kPhases);
    if (first + k < position_) {
      // Only a change at the very start reaches back before the first sample: what it
      // would have done there is already part of the level.
      integrated_ += jump * (now - before);
    } else {
      steps_[static_cast<std::size_t>(first + k) & (kSlots - 1)] += jump * (now - before);
    }
    before = now;
  }
  last_touched_ = std::max(last_touched_, first + 2 * kStepHalfWidth);
}

double SpeakerRenderer::NextChange() const {
  switch (source_) {
    case Source::Off:
      return kInfinity;
    case Source::Tone: {
      // The timer's square wave: high for the larger half of the count, low for the rest.
      const double scale = kSampleRateHz / screen::kToneTimerClockHz;
      const double period = divisor_ * scale;
      const double high = ((divisor_ + 1) / 2) * scale;
      const std::int64_t k = edges_ + 1;
      const double periods = static_cast<double>(k / 2);
      return edge_origin_ + periods * period + (k % 2 == 1 ? high : 0.0);
    }
    case Source::Voice: {
      if (voice_bit_ >= voice_.size() * 8) return voice_end_;
      return voice_start_ + static_cast<double>(voice_bit_) * VoiceSamplesPerBit();
    }
  }
  return kInfinity;
}

void SpeakerRenderer::TakeChange() {
  const double t = NextChange();
  if (source_ == Source::Tone) {
    ++edges_;
    const double level = edges_ % 2 == 1 ? -1.0 : 1.0;
    Step(t, level);
    if (next_divisor_ != 0) {
      // A count written while the wave runs is taken at the end of the half period.
      divisor_ = next_divisor_;
      next_divisor_ = 0;
      if (level > 0) {
        edge_origin_ = t;
        edges_ = 0;
      } else {
        edge_origin_ = t - ((divisor_ + 1) / 2) * (kSampleRateHz / screen::kToneTimerClockHz);
        edges_ = 1;
      }
    }
    return;
  }
  if (source_ == Source::Voice) {
    const std::size_t bits = voice_.size() * 8;
    if (voice_bit_ >= bits) {
      Step(t, 0);
      source_ = Source::Off;
      voice_.clear();
      return;
    }
    Step(t, Bit(voice_, voice_bit_) ? 1.0 : -1.0);
    ++voice_bit_;
  }
}

void SpeakerRenderer::Start(Pending& pending) {
  const double t = pending.t;
  SpeakerEvent& event = pending.event;
  if (source_ == Source::Voice) voice_end_ = std::min(voice_end_, t);  // cut short
  switch (event.kind) {
    case SpeakerEvent::Kind::Off:
      source_ = Source::Off;
      voice_.clear();
      Step(t, 0);
      break;
    case SpeakerEvent::Kind::Tone: {
      const std::uint32_t divisor = ToneDivisor(event.hz);
      if (divisor == 0) break;
      if (source_ == Source::Tone) {
        // The speaker is on already: only the count changes.
        next_divisor_ = divisor == divisor_ ? 0 : divisor;
        break;
      }
      source_ = Source::Tone;
      voice_.clear();
      divisor_ = divisor;
      next_divisor_ = 0;
      edge_origin_ = t;
      edges_ = 0;
      Step(t, 1.0);  // the timer's output starts high
      break;
    }
    case SpeakerEvent::Kind::Voice:
      source_ = Source::Voice;
      // Moved, not copied: on the device's thread no voice is copied.
      voice_ = std::move(event.bytes);
      voice_start_ = t;
      voice_bit_ = 0;
      voice_end_ = t + static_cast<double>(voice_.size() * 8) * VoiceSamplesPerBit();
      TakeChange();
      break;
  }
}

void SpeakerRenderer::Generate(double limit) {
  // The clock waits out a voice to the nearest millisecond, so the next event may come up to
  // half a millisecond before its last bit: it waits for the voice instead of cutting it.
  constexpr double kVoiceGrace = kSampleRateHz / 2000.0;
  for (;;) {
    if (!pending_.empty() && source_ == Source::Voice) {
      double& t = pending_.front().t;
      if (t < voice_end_ && t >= voice_end_ - kVoiceGrace) t = voice_end_;
    }
    if (!pending_.empty()) pending_.front().t = std::max(pending_.front().t, started_);
    const double event_t = pending_.empty() ? kInfinity : pending_.front().t;
    const double change_t = NextChange();
    if (std::min(event_t, change_t) >= limit) break;
    if (event_t <= change_t) {
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      started_ = next.t;
      Start(next);
    } else {
      TakeChange();
    }
  }
  generated_ = std::max(generated_, limit);
}

void SpeakerRenderer::Render(std::int16_t* out, std::size_t count) {
  static const double cone_pole = 1.0 - std::exp(-2 * std::numbers::pi * kConeHz / kSampleRateHz);
  const double cone = cone_on_ ? cone_pole : 1.0;
  const double scale = kSpeakerAmplitude * gain_;
  auto sample = [&](double v) { return SampleOf(v * scale); };
  while (count > 0) {
    const std::size_t chunk = std::min(count, kChunk);
    const std::int64_t end = position_ + static_cast<std::int64_t>(chunk);
    Generate(static_cast<double>(end + kStepHalfWidth));
    if (position_ > last_touched_ && cone_ == integrated_) {
      // Nothing changes in this block (a pause, a held level): no arithmetic per sample.
      std::fill(out, out + chunk, sample(cone_));
    } else {
      for (std::size_t i = 0; i < chunk; ++i) {
        const std::int64_t n = position_ + static_cast<std::int64_t>(i);
        double& slot = steps_[static_cast<std::size_t>(n) & (kSlots - 1)];
        integrated_ += slot;
        slot = 0;
        // Past the last step every change is whole: hold the exact level, not a sum of them.
        if (n > last_touched_) integrated_ = level_;
        cone_ += cone * (integrated_ - cone_);
        if (std::abs(integrated_ - cone_) < 1e-9) cone_ = integrated_;
        out[i] = sample(cone_);
      }
    }
    position_ = end;
    out += chunk;
    count -= chunk;
  }
}

std::vector<std::int16_t> RenderSpeaker(const std::vector<TimedSpeakerEvent>& events,
                                        std::int64_t end_ms) {
  SpeakerRenderer renderer;
  for (const TimedSpeakerEvent& e : events) renderer.Add(e.t_ms, e.event);
  // The file runs on to the end of a voice that nothing cut short.
  std::int64_t length = std::max<std::int64_t>(0, SampleAt(end_ms));
  double voice_end = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SpeakerEvent& e = events[i].event;
    if (e.kind != SpeakerEvent::Kind::Voice || e.bytes.empty()) continue;
    const double start = TimelinePointAt(events[i].t_ms);
    double end = start + static_cast<double>(e.bytes.size() * 8) * VoiceSamplesPerBit();
    if (i + 1 < events.size()) {
      end = std::min(end, TimelinePointAt(events[i + 1].t_ms));
    }
    voice_end = std::max(voice_end, end);
  }
  length = std::max(length, static_cast<std::int64_t>(std::ceil(voice_end)));
  std::vector<std::int16_t> out(static_cast<std::size_t>(length));
  renderer.Render(out.data(), out.size());
  return out;
}

std::vector<std::int16_t> RenderVoice(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return {};
  return RenderSpeaker({{0, {SpeakerEvent::Kind::Voice, 0, bytes}}}, 0);
}

std::string WavHeader(std::uint32_t sample_count, int rate) {
  const std::uint32_t data_bytes = std::min(sample_count, kWavMaxSamples) * 2;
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
  return out;
}

std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate) {
  std::string out = WavHeader(static_cast<std::uint32_t>(samples.size()), rate);
  out.reserve(out.size() + samples.size() * 2);
  for (std::int16_t s : samples) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace docenta::host
