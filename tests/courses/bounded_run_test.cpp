// A headless run ends whatever the course does: a chapter that loops without ever waiting is
// stopped by the budget of commands between waits, with its own status and reason.
#include <gtest/gtest.h>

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
  EXPECT_EQ(run.dump.time_ms, 0);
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

}  // namespace
}  // namespace docenta::testing
