#pragma once
// Turning what the speaker played into 44100 Hz samples. One renderer serves the audio device
// and the WAV file, so that what a learner hears is what a test measures: tones are square
// waves at the frequency the timer really gives, every level change (tone edge, voice bit,
// start, stop) is placed at its exact sub-sample time as a band-limited step, and a gentle
// low-pass stands in for the small speaker cone.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "screen/host.h"
#include "screen/speaker.h"

namespace docenta::host {

inline constexpr int kSampleRateHz = 44100;
inline constexpr std::int16_t kSpeakerAmplitude = 8000;
// The band-limited step reaches this many samples either side of a level change, so a sample
// is final once every change up to this far after it is known.
inline constexpr int kStepHalfWidth = 24;

struct TimedSpeakerEvent {
  std::int64_t t_ms = 0;
  SpeakerEvent event;
};

// A time on the course's clock as a point on the output timeline, fractions kept: t * 44.1.
inline double TimelinePointAt(std::int64_t t_ms) {
  return static_cast<double>(t_ms) * kSampleRateHz / 1000.0;
}

// The sample of the timeline at which something that happens at t ms starts: round(t * 44.1).
std::int64_t SampleAt(std::int64_t t_ms);

// A level as a 16-bit sample: rounded half away from zero (as std::lround) and held within
// +-32767, without a library call, since it runs for every sample.
constexpr std::int16_t SampleOf(double level) {
  constexpr double kMost = 32767;
  if (!(level > -kMost)) return -32767;  // NaN too, as lround's clamped result
  if (level >= kMost) return 32767;
  const auto whole = static_cast<std::int32_t>(level);  // toward zero
  const double rest = level - whole;                    // exact
  return static_cast<std::int16_t>(rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole);
}

// The timer divisor a tone of hz loads (screen::kToneTimerClockHz div hz) and the frequency
// it really sounds.
std::uint32_t ToneDivisor(int hz);
double TimerToneHz(int hz);

// A stream of samples from timed speaker events. Events are added in time order; an event
// earlier than what has already been worked out takes effect as soon as it still can.
class SpeakerRenderer {
 public:
  // gain scales the output (1: full level); without the cone the band-limited steps come out
  // as they are, for measuring where they fall.
  explicit SpeakerRenderer(double gain = 1.0, bool cone = true);

  // t_samples is a point on the output timeline (fractions are kept).
  void Add(double t_samples, SpeakerEvent event);
  void Add(std::int64_t t_ms, SpeakerEvent event) { Add(TimelinePointAt(t_ms), std::move(event)); }

  // The next count samples. Every event before position() + count + kStepHalfWidth must have
  // been added.
  void Render(std::int16_t* out, std::size_t count);

  // Samples rendered so far.
  std::int64_t position() const { return position_; }
  // The earliest sample at which an event can still change the sound.
  double Earliest() const;
  // Nothing sounds and nothing is waiting to: a good moment to move the timeline.
  bool Silent() const;
  // Where the last voice added ends (0 when none).
  double VoiceEnd() const { return voice_end_; }

 private:
  enum class Source { Off, Tone, Voice };
  struct Pending {
    double t;
    SpeakerEvent event;
  };

  // Puts every level change before limit (samples) into the step buffer.
  void Generate(double limit);
  void Start(Pending& pending);
  // The level of the source changes to level at sample t.
  void Step(double t, double level);
  // When the source next changes level (infinity when it does not).
  double NextChange() const;
  void TakeChange();

  double gain_;
  bool cone_on_;
  std::int64_t position_ = 0;
  double generated_ = 0;  // changes before this sample are in the buffer
  std::deque<Pending> pending_;
  double started_ = 0;  // the time of the last event taken

  Source source_ = Source::Off;
  double level_ = 0;  // -1, 0 or 1: the ideal level after the changes generated so far
  // Tone: the edges fall at edge_origin_ + the sum of the half periods since.
  double edge_origin_ = 0;
  std::int64_t edges_ = 0;
  std::uint32_t divisor_ = 0;
  std::uint32_t next_divisor_ = 0;  // a new count is taken at the end of the half period
  // Voice.
  std::vector<std::uint8_t> voice_;
  double voice_start_ = 0;
  std::size_t voice_bit_ = 0;
  double voice_end_ = 0;

  // Differences of the band-limited output, one slot per sample, from position_ on.
  std::vector<double> steps_;
  std::int64_t last_touched_ = -1;  // the latest sample any step reaches
  double integrated_ = 0;           // the band-limited level at the last sample rendered
  double cone_ = 0;                 // the low-pass's state
};

// The bits (most significant first, 1 out, 0 in) at 1193182/72 Hz, rendered alone.
std::vector<std::int16_t> RenderVoice(const std::vector<std::uint8_t>& bytes);

// Everything played, on one timeline from 0 to end_ms (longer when a voice runs past it).
std::vector<std::int16_t> RenderSpeaker(const std::vector<TimedSpeakerEvent>& events,
                                        std::int64_t end_ms);

// The 44-byte header of a 16-bit mono PCM WAV file holding sample_count samples.
std::string WavHeader(std::uint32_t sample_count, int rate = kSampleRateHz);
// The header and the samples.
std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate = kSampleRateHz);
// The most samples a WAV header can account for.
inline constexpr std::uint32_t kWavMaxSamples = (0xFFFFFFFFu - 36u) / 2u;

}  // namespace docenta::host
