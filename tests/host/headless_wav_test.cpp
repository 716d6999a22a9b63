// A headless run's sound file: everything the course played, on the virtual timeline.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

std::vector<std::int16_t> Samples(const std::string& wav) {
  std::vector<std::int16_t> out;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
    out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[i]) |
                                            (static_cast<std::uint8_t>(wav[i + 1]) << 8)));
  }
  return out;
}

TEST(HeadlessWav, HoldsTheChirpAtTheTimesOfTheTrace) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#D0.5", "#NC", "#D0.3", "#X"}));
  RunOptions options;
  options.extra_args = {"--wav", dir.path() + "/out.wav"};
  const RunResult run = RunHeadless(dir, "course", "", options);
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
  EXPECT_EQ(static_cast<std::int64_t>(s.size()), (run.dump.time_ms * 441 + 5) / 10);
  const auto at = [](std::int64_t ms) { return static_cast<std::size_t>((ms * 441 + 5) / 10); };
  ASSERT_GT(s.size(), at(t_off));
  EXPECT_EQ(s[at(t800) - 1], 0);
  EXPECT_NE(s[at(t800)], 0);
  EXPECT_NE(s[at(t_off) - 1], 0);
  EXPECT_EQ(s[at(t_off)], 0);
  // 800 Hz is 55.125 samples a period: the level first turns after 27 or 28 samples.
  EXPECT_EQ(s[at(t800) + 27], s[at(t800)]);
  EXPECT_EQ(s[at(t800) + 28], -s[at(t800)]);
  // 600 Hz starts afresh, high.
  EXPECT_GT(s[at(t600)], 0);
  EXPECT_EQ(s[at(t600) + 36], s[at(t600)]);
  EXPECT_EQ(s[at(t600) + 37], -s[at(t600)]);
}

}  // namespace
}  // namespace docenta::testing
