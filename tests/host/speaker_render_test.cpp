// The one renderer of the speaker's timeline, measured on its samples.
#include "host/speaker_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <string>

#include "screen/speaker.h"

namespace docenta::host {
namespace {

SpeakerEvent Tone(int hz) { return {SpeakerEvent::Kind::Tone, hz, {}}; }
SpeakerEvent Off() { return {SpeakerEvent::Kind::Off, 0, {}}; }
SpeakerEvent Voice(std::vector<std::uint8_t> bytes) {
  return {SpeakerEvent::Kind::Voice, 0, std::move(bytes)};
}

bool AllZero(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  return std::all_of(s.begin() + from, s.begin() + to, [](std::int16_t v) { return v == 0; });
}

// Where the signal rises through level between samples, by linear interpolation.
std::vector<double> RisingCrossings(const std::vector<std::int16_t>& s, std::size_t from,
                                    std::size_t to, double level = 0) {
  std::vector<double> out;
  for (std::size_t n = from + 1; n < to; ++n) {
    const double a = s[n - 1] - level, b = s[n] - level;
    if (a < 0 && b >= 0) out.push_back(static_cast<double>(n - 1) + a / (a - b));
  }
  return out;
}

// The share of a steady signal's energy that lies between the harmonics of f0, in dB below
// its total: a Blackman-windowed FFT, every bin within a few bins of a multiple of f0 (DC
// included) counting as harmonic.
double PurityDb(const std::vector<double>& x, double f0_hz) {
  std::size_t n = 1;
  while (n * 2 <= x.size()) n *= 2;
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(n - 1);
    a[i] = x[i] * (0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) +
                   0.08 * std::cos(4 * std::numbers::pi * w));
  }
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  const double bin_hz = static_cast<double>(kSampleRateHz) / static_cast<double>(n);
  double total = 0, between = 0;
  for (std::size_t k = 0; k <= n / 2; ++k) {
    const double e = std::norm(a[k]);
    total += e;
    const double harmonic = static_cast<double>(k) * bin_hz / f0_hz;
    const double off_bins = std::abs(harmonic - std::round(harmonic)) * f0_hz / bin_hz;
    if (off_bins > 6) between += e;
  }
  return 10 * std::log10(total / between);
}

std::vector<double> Steady(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n) {
  return {s.begin() + static_cast<std::ptrdiff_t>(from),
          s.begin() + static_cast<std::ptrdiff_t>(from + n)};
}

TEST(SpeakerRender, EventsStartAtTheRoundedSampleOfTheirTime) {
  EXPECT_EQ(SampleAt(0), 0);
  EXPECT_EQ(SampleAt(10), 441);
  EXPECT_EQ(SampleAt(1), 44);   // 44.1
  EXPECT_EQ(SampleAt(7), 309);  // 308.7
  EXPECT_EQ(SampleAt(1000), 44100);
}

TEST(SpeakerRender, SilenceIsExactlyZeroAroundASound) {
  const auto s = RenderSpeaker({{100, Tone(441)}, {200, Off()}}, 400);
  ASSERT_EQ(s.size(), 17640u);
  EXPECT_TRUE(AllZero(s, 0, 4410 - kStepHalfWidth));
  EXPECT_FALSE(AllZero(s, 4410, 4420));
  EXPECT_TRUE(AllZero(s, 8820 + 100, s.size()));  // after the step and the cone settle
}

// The timer counts a 1193181 Hz clock: a tone of hz loads 1193181 div hz and sounds at
// 1193181 / that count.
struct PeriodCase {
  int hz;
  std::uint32_t divisor;
  double sounds_hz;
  double period_samples;  // 44100 / sounds_hz
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.hz << " Hz"; }

class TonePeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(TonePeriod, IsTheTimersCountNotTheRoundedHertz) {
  const PeriodCase& c = GetParam();
  EXPECT_EQ(ToneDivisor(c.hz), c.divisor);
  EXPECT_NEAR(TimerToneHz(c.hz), c.sounds_hz, 1e-7 * c.sounds_hz);
  const auto s = RenderSpeaker({{0, Tone(c.hz)}}, 2000);
  const auto up = RisingCrossings(s, 4410, s.size() - 4410);
  ASSERT_GT(up.size(), 10u);
  const double measured = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
  EXPECT_NEAR(measured, c.period_samples, 1e-6 * c.period_samples) << c.hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Tones, TonePeriod,
                         ::testing::Values(PeriodCase{440, 2711, 440.125784, 100.198629},
                                           PeriodCase{800, 1491, 800.255533, 55.107398},
                                           PeriodCase{262, 4554, 262.007246, 168.315955},
                                           PeriodCase{1000, 1193, 1000.151718, 44.093310},
                                           PeriodCase{4186, 285, 4186.600000, 10.533607},
                                           PeriodCase{7902, 150, 7954.540000, 5.544004},
                                           // 1193182 / 41 would be a whole 29102
                                           PeriodCase{41, 29101, 41.001375, 1075.573698}),
                         [](const auto& info) { return std::to_string(info.param.hz) + "Hz"; });

TEST(SpeakerRender, NoToneHasNoCount) {
  EXPECT_EQ(ToneDivisor(0), 0u);
  EXPECT_EQ(ToneDivisor(-5), 0u);
  EXPECT_EQ(TimerToneHz(0), 0.0);
}

TEST(SpeakerRender, SteadyToneHasNoEnergyBetweenItsHarmonics) {
  // The 800 Hz of the chirp: the timer gives 1193181 / 1491 = 800.26 Hz.
  const auto s = RenderSpeaker({{0, Tone(800)}}, 2000);
  EXPECT_GT(PurityDb(Steady(s, 8820, 65536), TimerToneHz(800)), 50.0);
}

TEST(SpeakerRender, PeriodicVoiceHasNoEnergyBetweenItsHarmonics) {
  // Nine one bits, nine zero bits, over and over: a square wave of 18 voice samples.
  std::vector<std::uint8_t> bytes(18000, 0);
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    if (bit % 18 < 9) bytes[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
  }
  const auto s = RenderSpeaker({{0, Voice(bytes)}}, 0);
  EXPECT_GT(PurityDb(Steady(s, 8820, 65536), screen::kVoiceSampleRateHz / 18), 50.0);
}

TEST(SpeakerRender, ThePurityMeterCatchesANaiveSquareWave) {
  // Sampling the ideal wave without band-limiting folds its upper harmonics between the
  // lower ones: the measure must see that, or the two tests above prove nothing.
  const double hz = TimerToneHz(800);
  std::vector<double> naive(70000);
  for (std::size_t n = 0; n < naive.size(); ++n) {
    naive[n] = std::fmod(static_cast<double>(n) * hz / kSampleRateHz, 1.0) < 0.5 ? 1.0 : -1.0;
  }
  EXPECT_LT(PurityDb(naive, hz), 30.0);
}

// The gain of one rendered level change at hz: the spectrum of its sample-to-sample
// differences (the step's impulse response), relative to its gain at 0 Hz.
double StepGainDb(const std::vector<std::int16_t>& s, double hz) {
  std::complex<double> sum = 0;
  double dc = 0;
  for (std::size_t n = 1; n < s.size(); ++n) {
    const double d = s[n] - s[n - 1];
    sum += d * std::polar(1.0, -2 * std::numbers::pi * hz / kSampleRateHz * static_cast<double>(n));
    dc += d;
  }
  return 20 * std::log10(std::abs(sum) / std::abs(dc));
}

TEST(SpeakerRender, ALevelChangeCarriesNothingAboveTwentyKilohertz) {
  // A 1 Hz tone starts high at a fraction of a sample and stays so for half a second: one
  // step alone. Its band ends below half the sample rate (22050 Hz), so nothing folds back.
  // Below 15 kHz its differences keep what a sample-long difference of an ideal step has:
  // sin(pi f / 44100) / (pi f / 44100).
  struct Band {
    double hz;
    double db;
  };
  const Band audible[] = {{1000, -0.01}, {5000, -0.18}, {10000, -0.75}, {15000, -1.72}};
  for (const double at : {100.0, 100.25, 100.5, 100.8}) {
    SpeakerRenderer renderer(1.0, false);
    renderer.Add(at, Tone(1));
    std::vector<std::int16_t> s(200);
    renderer.Render(s.data(), s.size());
    EXPECT_EQ(s[199], kSpeakerAmplitude) << at;
    for (const double hz : {20000.0, 20500.0, 21000.0, 21500.0, 22050.0})
      EXPECT_LT(StepGainDb(s, hz), -40.0) << hz << " Hz, step at " << at;
    for (const Band& b : audible)
      EXPECT_NEAR(StepGainDb(s, b.hz), b.db, 0.1) << b.hz << " Hz, step at " << at;
  }
}

TEST(SpeakerRender, VoiceBitsChangeAtTheirOwnSampleTimes) {
  // 80h then 01h: out for one bit, in for fourteen, out for the last; at 10 ms.
  SpeakerRenderer renderer(1.0, false);  // without the cone, the steps sit where they fall
  renderer.Add(std::int64_t{10}, Voice({0x80, 0x01}));
  std::vector<std::int16_t> s(600);
  renderer.Render(s.data(), s.size());
  const double start = 441, per_bit = kSampleRateHz / screen::kVoiceSampleRateHz;
  EXPECT_TRUE(AllZero(s, 0, 441 - kStepHalfWidth));
  // Each change crosses the middle of its two levels at the bit's own time.
  auto crossing = [&](double level, bool rising, double near) {
    for (auto n = static_cast<std::size_t>(near) - 3; n < static_cast<std::size_t>(near) + 4; ++n) {
      const double a = s[n] - level, b = s[n + 1] - level;
      if (rising ? (a < 0 && b >= 0) : (a > 0 && b <= 0)) {
        return static_cast<double>(n) + a / (a - b);
      }
    }
    return -1.0;
  };
  const double half = kSpeakerAmplitude / 2.0;
  // (A whole sample out would be 0.5 or more; neighbouring steps' ringing moves a crossing a
  // little.)
  EXPECT_NEAR(crossing(half, true, start), start, 0.2);                                 // 0 -> out
  EXPECT_NEAR(crossing(0, false, start + per_bit), start + per_bit, 0.2);               // out -> in
  EXPECT_NEAR(crossing(0, true, start + 15 * per_bit), start + 15 * per_bit, 0.2);      // in -> out
  EXPECT_NEAR(crossing(half, false, start + 16 * per_bit), start + 16 * per_bit, 0.2);  // rest
  EXPECT_LT(s[static_cast<std::size_t>(start + 8 * per_bit)], -kSpeakerAmplitude * 9 / 10);
}

TEST(SpeakerRender, VoiceLastsItsBitsAtTheVoiceRate) {
  EXPECT_TRUE(RenderVoice({}).empty());
  // 1000 bytes are 8000 bits at 1193182 / 72 Hz: 0.48272 s, 21288.6 samples.
  EXPECT_EQ(RenderVoice(std::vector<std::uint8_t>(1000, 0x55)).size(), 21289u);
  const auto s = RenderSpeaker({{100, Voice(std::vector<std::uint8_t>(1000, 0xFF))}}, 0);
  ASSERT_EQ(s.size(), 4410u + 21289u);  // the file runs on to the voice's end
  EXPECT_TRUE(AllZero(s, 0, 4410 - kStepHalfWidth));
  EXPECT_TRUE(std::all_of(s.begin() + 4600, s.end() - 100,
                          [](std::int16_t v) { return v == kSpeakerAmplitude; }));
}

TEST(SpeakerRender, LaterEventCutsAVoiceShort) {
  const auto s = RenderSpeaker({{0, Voice(std::vector<std::uint8_t>(100, 0xFF))}, {5, Off()}}, 10);
  ASSERT_EQ(s.size(), 441u);
  EXPECT_EQ(s[180], kSpeakerAmplitude);
  EXPECT_TRUE(AllZero(s, 300, s.size()));
}

TEST(SpeakerRender, AnEventInAVoicesLastHalfMillisecondWaitsForIt) {
  // One byte lasts 0.48 ms, which the clock rounds to 0: the tone that follows at once comes
  // after the voice's eight samples, not in place of them.
  SpeakerRenderer renderer(1.0, false);
  renderer.Add(std::int64_t{10}, Voice({0x0F}));
  renderer.Add(std::int64_t{10}, Tone(441));
  std::vector<std::int16_t> s(600);
  renderer.Render(s.data(), s.size());
  EXPECT_LT(s[441 + 5], -kSpeakerAmplitude / 2);  // the four 0 bits
  EXPECT_GT(s[441 + 15], kSpeakerAmplitude / 2);  // the four 1 bits, then the tone's high half
  // A voice cut well before its end stays cut.
  const auto cut =
      RenderSpeaker({{0, Voice(std::vector<std::uint8_t>(100, 0xFF))}, {5, Off()}}, 10);
  EXPECT_TRUE(AllZero(cut, 300, cut.size()));
}

struct EdgeCase {
  const char* name;
  int hz;
  std::int64_t off_ms;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ToneStartAndStop : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ToneStartAndStop, MakeNoStepLargerThanTheWavesOwn) {
  const EdgeCase c = GetParam();
  const auto s = RenderSpeaker({{100, Tone(c.hz)}, {c.off_ms, Off()}}, c.off_ms + 100);
  auto largest_step = [&](std::int64_t from, std::int64_t to) {
    int most = 0;
    for (auto n = static_cast<std::size_t>(from) + 1; n < static_cast<std::size_t>(to); ++n) {
      most = std::max(most, std::abs(s[n] - s[n - 1]));
    }
    return most;
  };
  const int steady = largest_step(SampleAt(110), SampleAt(c.off_ms - 10));
  ASSERT_GT(steady, 0);
  // From the silence before to just after the first edge; from just before the stop on.
  EXPECT_LE(largest_step(SampleAt(90), SampleAt(100) + 3), steady) << "start";
  EXPECT_LE(largest_step(SampleAt(c.off_ms) - 3, SampleAt(c.off_ms + 20)), steady) << "stop";
}

// 441 Hz is 100 samples a period (high 50, low 50): the stops fall in either half.
INSTANTIATE_TEST_SUITE_P(Tones, ToneStartAndStop,
                         ::testing::Values(EdgeCase{"StopWhileHigh", 441, 200},
                                           EdgeCase{"StopWhileLow", 441, 201},
                                           EdgeCase{"Chirp800", 800, 250},
                                           EdgeCase{"Low100", 100, 300},
                                           EdgeCase{"High2000", 2000, 161}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpeakerRender, ANewCountWaitsForTheEndOfTheHalfPeriod) {
  // 441 Hz (a period of 99.98 samples) and 8 ms later 882 Hz, the speaker still on: the
  // change falls in the low half of the fourth period, which the timer finishes before it
  // counts the new period.
  const auto s = RenderSpeaker({{100, Tone(441)}, {108, Tone(882)}}, 200);
  const double old_period = 99.97687;  // a count of 2705 at 1193181 Hz, in samples
  const double new_period = 49.96995;  // a count of 1352
  const auto up = RisingCrossings(s, SampleAt(100) + 10, s.size());
  ASSERT_GE(up.size(), 6u);
  // (The cone delays every edge alike, so the times are measured from the first one.)
  EXPECT_NEAR(up[2] - up[0], 2 * old_period, 0.1);
  EXPECT_NEAR(up[3] - up[0], 3 * old_period, 0.1);  // the old wave's own rising edge
  EXPECT_NEAR(up[4] - up[3], new_period, 0.1);
  EXPECT_NEAR(up[5] - up[4], new_period, 0.1);
}

TEST(SpeakerRender, TheConeSoftensEveryEdgeAlike) {
  // The same tone with and without the cone: the cone only ever takes away from the edges.
  SpeakerRenderer with_cone(1.0, true), without(1.0, false);
  with_cone.Add(std::int64_t{0}, Tone(441));
  without.Add(std::int64_t{0}, Tone(441));
  std::vector<std::int16_t> a(4410), b(4410);
  with_cone.Render(a.data(), a.size());
  without.Render(b.data(), b.size());
  int steepest_a = 0, steepest_b = 0;
  for (std::size_t n = 1000; n < a.size(); ++n) {
    steepest_a = std::max(steepest_a, std::abs(a[n] - a[n - 1]));
    steepest_b = std::max(steepest_b, std::abs(b[n] - b[n - 1]));
  }
  EXPECT_LT(steepest_a, steepest_b * 3 / 4);
  EXPECT_EQ(a[1025], kSpeakerAmplitude);  // the levels themselves are kept
}

// Every sample of a mixed passage (tones, a voice, rests, the cone), as a hash: a
// change of the arithmetic that moves one sample by one step fails here.
TEST(SpeakerRender, SamplesRoundHalfAwayFromZeroWithinSixteenBits) {
  const std::pair<double, int> cases[] = {
      {0.0, 0},         {0.49999999999999994, 0},
      {0.5, 1},         {-0.5, -1},
      {1.5, 2},         {-2.5, -3},
      {2.4999, 2},      {-7999.6, -8000},
      {32766.5, 32767}, {32767.4, 32767},
      {1e300, 32767},   {-32767.5, -32767},
      {-1e300, -32767}, {std::nan(""), -32767},
  };
  for (const auto& [level, sample] : cases) EXPECT_EQ(SampleOf(level), sample) << level;
}

TEST(SpeakerRender, AMixedPassageRendersTheSameSamplesAsEver) {
  std::vector<std::uint8_t> voice(700);
  for (std::size_t i = 0; i < voice.size(); ++i)
    voice[i] = static_cast<std::uint8_t>((i * 37 + 11) ^ (i >> 3));
  const std::vector<TimedSpeakerEvent> events = {
      {0, Tone(262)}, {90, Off()},         {100, Tone(7902)}, {160, Tone(1000)},
      {200, Off()},   {250, Voice(voice)}, {600, Tone(440)},  {640, Off()},
  };
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the samples' bytes
  for (const std::int16_t sample : RenderSpeaker(events, 800)) {
    for (int shift : {0, 8}) {
      hash ^= (static_cast<std::uint16_t>(sample) >> shift) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  EXPECT_EQ(hash, 8028841027251711378ull);
}

TEST(SpeakerRender, GainScalesTheOutput) {
  SpeakerRenderer half(0.5);
  half.Add(std::int64_t{0}, Tone(441));
  std::vector<std::int16_t> s(100);
  half.Render(s.data(), s.size());
  EXPECT_EQ(s[25], kSpeakerAmplitude / 2);
}

TEST(WavFile, HasAPcmHeaderForSixteenBitMono44100) {
  const std::string wav = WavFileBytes({1, -2, 0x1234});
  ASSERT_EQ(wav.size(), 44u + 6u);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(wav[at + i]);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(wav[at]) |
                                      (static_cast<std::uint8_t>(wav[at + 1]) << 8));
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 6u);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(28), 88200u);
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(u16(44), 1);
  EXPECT_EQ(u16(46), 0xFFFE);
  EXPECT_EQ(u16(48), 0x1234);
}

TEST(WavFile, AHeaderNeverCountsMoreThanItsFieldsHold) {
  const std::string wav = WavHeader(0xFFFFFFFFu);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(wav[at + i]);
    return v;
  };
  EXPECT_EQ(u32(40), kWavMaxSamples * 2);
  EXPECT_EQ(u32(4), 36 + kWavMaxSamples * 2);
  EXPECT_GE(u32(4), u32(40));  // no wrap-around
}

}  // namespace
}  // namespace docenta::host
