// How fast the one renderer turns a minute of voice (and of tones) into samples. Not a test:
// run bench_speaker_render from a release build; the figures are in docs/performance.md.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/speaker_render.h"

namespace docenta::host {
namespace {

constexpr std::int64_t kMinuteMs = 60000;

// A minute of noisy one-bit voice: about 29 s of data per file, so two files back to back,
// each bit random (the most level changes per second a voice can make, on average).
std::vector<TimedSpeakerEvent> MinuteOfVoice() {
  std::mt19937 random(1);
  std::vector<TimedSpeakerEvent> events;
  for (std::int64_t t = 0; t < kMinuteMs; t += 30000) {
    std::vector<std::uint8_t> bytes(60000);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    events.push_back({t, {SpeakerEvent::Kind::Voice, 0, bytes}});
  }
  return events;
}

void RenderMinute(benchmark::State& state, const std::vector<TimedSpeakerEvent>& events) {
  std::vector<std::int16_t> block(4096);
  const auto samples = static_cast<std::size_t>(SampleAt(kMinuteMs));
  for (auto _ : state) {
    SpeakerRenderer renderer;
    for (const auto& e : events) renderer.Add(e.t_ms, e.event);
    for (std::size_t done = 0; done < samples; done += block.size()) {
      renderer.Render(block.data(), std::min(block.size(), samples - done));
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.counters["samples_per_s"] =
      benchmark::Counter(static_cast<double>(samples) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void BM_MinuteOfVoice(benchmark::State& state) { RenderMinute(state, MinuteOfVoice()); }

void BM_MinuteOfTune(benchmark::State& state) {
  // Notes of 400 ms at 262..7902 Hz with 100 ms rests.
  std::vector<TimedSpeakerEvent> events;
  for (std::int64_t t = 0; t < kMinuteMs; t += 500) {
    events.push_back({t, {SpeakerEvent::Kind::Tone, static_cast<int>(262 + (t * 7) % 7640), {}}});
    events.push_back({t + 400, {SpeakerEvent::Kind::Off, 0, {}}});
  }
  RenderMinute(state, events);
}

void BM_MinuteOfSilence(benchmark::State& state) { RenderMinute(state, {}); }

BENCHMARK(BM_MinuteOfVoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinuteOfTune)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinuteOfSilence)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace docenta::host

BENCHMARK_MAIN();
