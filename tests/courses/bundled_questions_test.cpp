// The bundled course of questions, in its text and its compiled form.
#include <gtest/gtest.h>

#include <string>

#include "question_course_support.h"
#include "support/bundled_course.h"

namespace docenta::testing {
namespace {

// The questions chapter of the tour on its own, in the compiled form the tour carries (askbin)
// and from its text source (ask), each with its own copy of the built course.
struct BothForms {
  BothForms() {
    CopyBundledCourse(text);
    UseTextForm(text, "ASK");
    WriteConfigurationStartingAt(text, "ask", "ASK");
    CopyBundledCourse(compiled);
    WriteConfigurationStartingAt(compiled, "askbin", "ASK");
  }
  CourseDir text, compiled;
};

TEST(BundledQuestions, BothFormsShowTheSameScreensToTheEnd) {
  const BothForms both;
  // Window question, key question, the word, the blue choice, the quiz left at once, then the
  // test's introduction, a hint, and answers.
  const std::string start = "x \"3\" Enter x y \"planet\" b wait:2500 Ctrl+X";
  const std::string test = " Enter h Esc a wait:300 a wait:300 a wait:300";
  for (const std::string& keys :
       {start + " stop", start + " Enter stop", start + test + " stop", start + test + " x x"}) {
    const RunResult text = RunHeadless(both.text, "ask", keys);
    const RunResult compiled = RunHeadless(both.compiled, "askbin", keys);
    ExpectSameRun(text, compiled, keys);
  }
  const RunResult done = RunHeadless(both.compiled, "askbin", start + test + " x x");
  EXPECT_EQ(done.status, 0) << done.output;
  EXPECT_EQ(done.dump.stopped, "end");
  EXPECT_NE(done.dump.RowBytes(4).find("That was all"), std::string::npos);
}

TEST(BundledQuestions, TheQuizOfTheCourseRunsToItsResults) {
  const BothForms both;
  const std::string to_quiz = "x \"3\" Enter x n \"planet\" c wait:2500 b wait:2500";
  const RunResult run = RunHeadless(both.compiled, "askbin", to_quiz + " stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Planets and their moons"), std::string::npos);
  EXPECT_EQ(run.dump.Bytes(10, 10, 2), "A.");
}

}  // namespace
}  // namespace docenta::testing
