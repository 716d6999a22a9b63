// A headless run's sound file: everything the course played, on the virtual timeline, written
// as the run goes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/speaker_render.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

std::uint32_t U32(const std::string& wav, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(wav[at + i]);
  return v;
}

std::vector<std::int16_t> Samples(const std::string& wav) {
  std::vector<std::int16_t> out;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[i]) |
                                            (static_cast<std::uint8_t>(wav[i + 1]) << 8)));
  }
  return out;
}

std::string Part(const std::string& path, std::size_t from, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::string out(n, '\0');
  in.read(out.data(), static_cast<std::streamsize>(n));
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

std::size_t At(std::int64_t ms) { return static_cast<std::size_t>(host::SampleAt(ms)); }

int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int most = 0;
  for (std::size_t n = from; n < to; ++n) most = std::max(most, std::abs(static_cast<int>(s[n])));
  return most;
}

RunResult RunWithWav(const CourseDir& dir, const std::vector<std::string>& lines) {
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
  RunOptions options;
  options.extra_args = {"--wav", dir.path() + "/out.wav"};
  return RunHeadless(dir, "course", "", options);
}

TEST(HeadlessWav, HoldsTheChirpAtTheTimesOfTheTrace) {
  CourseDir dir;
  const RunResult run = RunWithWav(dir, {"#D0.5", "#NC", "#D0.3", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;

  // The chirp: 800 Hz, then 600 Hz, then silence.
  ASSERT_GE(run.trace.size(), 3u);
  const std::int64_t t800 = run.trace[0].at("t");
  EXPECT_EQ(run.trace[0].at("hz"), 800);
  EXPECT_EQ(run.trace[1].at("hz"), 600);
  const std::int64_t t600 = run.trace[1].at("t");
  const std::int64_t t_off = run.trace[2].at("t");
  EXPECT_EQ(run.trace[2].at("ev"), "off");

  const std::string wav = dir.Read("out.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  const std::vector<std::int16_t> s = Samples(wav);
  // The file lasts as long as the run did.
  EXPECT_EQ(s.size(), At(run.dump.time_ms));
  ASSERT_GT(s.size(), At(t_off) + 100);
  // Silence up to the band-limited step's reach, the tone at full level, silence after.
  EXPECT_EQ(Peak(s, 0, At(t800) - host::kStepHalfWidth), 0);
  EXPECT_GE(Peak(s, At(t800), At(t600)), host::kSpeakerAmplitude);
  EXPECT_GE(Peak(s, At(t600), At(t_off)), host::kSpeakerAmplitude);
  EXPECT_EQ(Peak(s, At(t_off) + 100, s.size()), 0);
  // The first tone's rising zero crossings come every 1491 / 1193181 s.
  std::vector<double> up;
  for (std::size_t n = At(t800) + 100; n < At(t600); ++n) {
    if (s[n - 1] < 0 && s[n] >= 0) up.push_back(n - 1 + s[n - 1] / double(s[n - 1] - s[n]));
  }
  ASSERT_GT(up.size(), 50u);
  EXPECT_NEAR((up.back() - up.front()) / double(up.size() - 1), 44100.0 * 1491 / 1193181, 0.01);
}

TEST(HeadlessWav, ALongPauseIsWrittenInBlocksWithAHeaderForItsLength) {
  // Twenty minutes of silence between two chirps: 53 million samples, which the program
  // must not hold in memory. A short run first gives the memory a run needs anyway.
  CourseDir short_dir, long_dir;
  const RunResult brief = RunWithWav(short_dir, {"#NC", "#D1", "#NC", "#X"});
  ASSERT_EQ(brief.status, 0) << brief.output;
  rusage after_short{};
  getrusage(RUSAGE_CHILDREN, &after_short);

  const RunResult run = RunWithWav(long_dir, {"#NC", "#D1200", "#NC", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;
  rusage after_long{};
  getrusage(RUSAGE_CHILDREN, &after_long);
  const long grown_kb = after_long.ru_maxrss - after_short.ru_maxrss;
  EXPECT_LT(grown_kb, 20 * 1024) << "the long run used " << after_long.ru_maxrss << " KB";

  // The file is large: its size, its header and the samples around the second chirp are read.
  const std::string path = long_dir.path() + "/out.wav";
  const std::size_t samples = At(run.dump.time_ms);
  EXPECT_GT(samples, 1200u * 44100u);
  ASSERT_EQ(std::filesystem::file_size(path), 44 + 2 * samples);
  const std::string wav = Part(path, 0, 44);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(wav, 4), 36 + 2 * samples);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(U32(wav, 40), 2 * samples);
  // The second chirp sits where the trace puts it, not a block early or late.
  const auto tones = TraceEvents(run, "tone");
  ASSERT_EQ(tones.size(), 4u);
  const std::int64_t second = tones[2].at("t");
  const std::size_t from = At(second) - 20 * 44100;
  const std::vector<std::int16_t> s =
      Samples(wav + Part(path, 44 + 2 * from, 2 * (20 * 44100 + 4410)));
  EXPECT_EQ(Peak(s, 0, 20 * 44100 - host::kStepHalfWidth), 0);
  EXPECT_GE(Peak(s, 20 * 44100, s.size()), host::kSpeakerAmplitude);
}

TEST(HeadlessWav, AVoiceThatEndsTheRunIsWrittenWhole) {
  CourseDir dir;
  dir.Write("CLIP.VOI", std::string(1000, '\xFF'));
  const RunResult run = RunWithWav(dir, {"#VCLIP", "#X"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::int16_t> s = Samples(dir.Read("out.wav"));
  // 8000 samples at 1193182 / 72 Hz: 21288.6 output samples, all of the voice's level.
  ASSERT_GE(s.size(), 21288u);
  EXPECT_EQ(s[10000], host::kSpeakerAmplitude);
  EXPECT_EQ(s[21200], host::kSpeakerAmplitude);
}

}  // namespace
}  // namespace docenta::testing
