// The learner's sound options on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Runs a two-command course in a folder of its own, with args added to the command line and no
// keys given.
RunResult RunWith(const std::vector<std::string>& args) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#NC", "#X"}));
  RunOptions options;
  options.extra_args = args;
  return RunHeadless(dir, "course", "", options);
}

// One value above the range, one below it and one that is no number.
TEST(SoundOptions, VolumeOutsideItsRangeIsAUsageError) {
  EXPECT_EQ(RunWith({"--volume", "101"}).status, 2);
  EXPECT_EQ(RunWith({"--volume", "-1"}).status, 2);
  EXPECT_EQ(RunWith({"--volume", "loud"}).status, 2);
}

// Sound settings must not move events in time, so the two runs have to agree in their whole trace
// and in their end time.
TEST(SoundOptions, MuteAndVolumeLeaveTheHeadlessTimelineAlone) {
  const RunResult plain = RunWith({});
  const RunResult quiet = RunWith({"--mute", "--volume", "0"});
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.trace, plain.trace);
  EXPECT_EQ(quiet.dump.time_ms, plain.dump.time_ms);
}

}  // namespace
}  // namespace docenta::testing
