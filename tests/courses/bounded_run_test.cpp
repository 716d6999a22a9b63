// A headless run ends whatever the course does: a chapter that loops without ever waiting is
// stopped by the budget of commands between waits, and one that loops through waits by the
// bound on virtual time without a key token, both with the budget's status and reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

struct LoopCase {
  const char* name;
  std::vector<std::string> lines;
  bool compiled;
  std::string keys;
  std::int64_t end_ms = 0;  // the virtual time the run ends at
};

class EndlessLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(EndlessLoop, IsStoppedByTheBudgetWithItsStatusAndReason) {
  QuestionCourse course;
  course.lines = GetParam().lines;
  const RunResult run =
      GetParam().compiled ? RunCompiled(course, GetParam().keys) : RunText(course, GetParam().keys);
  EXPECT_EQ(run.status, 124) << run.output;
  EXPECT_EQ(run.dump.exit, 124);
  EXPECT_EQ(run.dump.stopped, "budget");
  EXPECT_EQ(run.dump.time_ms, GetParam().end_ms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessLoop,
    ::testing::Values(
        LoopCase{"BackToTheQuestionMarker", {"@Q1", "#QM,L,1"}, false, ""},
        // stop waits for the next wait, which never comes: the budget ends the run.
        LoopCase{"BackToTheQuestionMarkerWithStop", {"@Q1", "#QM,L,1"}, false, "stop"},
        // A compiled chapter jumps by the table of the current block (0 until one is asked).
        LoopCase{"CompiledJumpByTheBlockTable", {"@Q0", "#QM,L,0"}, true, "stop"},
        // The table's continue place is the jump's own line: only the compiled form loops.
        LoopCase{"CompiledContinuePlaceBeforeTheJump", {"@C0", "#QM,C,0"}, true, ""},
        // A pause of no time brings nothing and is no wait.
        LoopCase{"WithPausesOfNoTime", {"@Q1", "#D0", "#QM,L,1"}, false, "stop"},
        // Inside a branch block the branch's own reader runs the commands: the key is the
        // last wait.
        LoopCase{"InsideABranchOfAQuestion",
                 {"#QQ,K", "y", "&1", "@Q1", "#QM,L,1", "&2", "&3"},
                 false,
                 "y stop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedRun, TheTraceOfALoopThatRingsTheBellStaysWithinTheBudget) {
  const RunResult run = RunLines({"@Q1", "#NB", "#QM,L,1"});
  EXPECT_EQ(run.status, 124) << run.output;
  const auto bells = TraceEvents(run, "bell");
  EXPECT_EQ(bells.size(), run.trace.size());
  // Two commands a round, 100000 commands without a wait.
  EXPECT_EQ(bells.size(), 50000u);
}

// Every wait fills the budget again: this loop runs more commands than the budget holds and
// still ends at its stop.
TEST(BoundedRun, ALoopThatPausesRunsUntilItsStop) {
  const RunResult run = RunLines({"@Q1", "#D0.1", "#QM,L,1"}, "wait:6000000 stop");
  EXPECT_EQ(run.status, 75) << run.output;
  EXPECT_EQ(run.dump.stopped, "stop");
  EXPECT_GE(run.dump.time_ms, 6000000);
}

// A loop that waits is no longer fed once the script has nothing more for it: an hour of
// virtual time after the script last gave something, the run ends there.
INSTANTIATE_TEST_SUITE_P(
    WaitingLoops, EndlessLoop,
    ::testing::Values(
        LoopCase{"TimedWaitsWithoutKeys", {"@Q1", "#D0.1", "#QM,L,1"}, false, "", 3600000},
        LoopCase{"CompiledTimedWaitsWithoutKeys", {"@Q0", "#D0.1", "#QM,L,0"}, true, "", 3600000},
        // Each timed wait takes a key: the second at 100 ms is the script's last word.
        LoopCase{"TimedWaitsAfterTheirKeys", {"@Q1", "#D0.1", "#QM,L,1"}, false, "x y", 3600100},
        LoopCase{
            "CompiledTimedWaitsAfterTheirKeys", {"@Q0", "#D0.1", "#QM,L,0"}, true, "x y", 3600100},
        // The quiet time of a wait token is the script's too.
        LoopCase{
            "TimedWaitsAfterAWaitToken", {"@Q1", "#D0.1", "#QM,L,1"}, false, "wait:5000", 3605000},
        // A tune's pauses take no keys: the key waits for a read that never comes.
        LoopCase{"TunesWithAKeyTheyNeverRead", {"@Q1", "#NE", "#QM,L,1"}, false, "x", 3600000}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound runs from the script's last token, not from the start: a script that keeps
// giving runs as long as it gives.
TEST(BoundedRun, AScriptThatKeepsGivingRunsPastTheHourToItsStop) {
  const RunResult run =
      RunLines({"@Q1", "#D0.1", "#QM,L,1"}, "wait:3000000 a wait:3000000 b wait:3000000 stop");
  EXPECT_EQ(run.status, 75) << run.output;
  EXPECT_EQ(run.dump.stopped, "stop");
  EXPECT_EQ(run.dump.time_ms, 9000000);
}

}  // namespace
}  // namespace docenta::testing
