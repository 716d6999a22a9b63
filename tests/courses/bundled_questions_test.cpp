// The bundled course of questions, in its text and its compiled form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

void CopyExamples(const CourseDir& dir) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(DOCENTA_SOURCE_DIR) + "/examples")) {
    std::ifstream in(entry.path(), std::ios::binary);
    dir.Write(entry.path().filename().string(),
              {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
}

TEST(BundledQuestions, BothFormsShowTheSameScreensToTheEnd) {
  CourseDir dir;
  CopyExamples(dir);
  // Window question, key question, the word, the blue choice, the quiz left at once, then the
  // test's introduction, a hint, and answers.
  const std::string start = "x \"3\" Enter x y \"planet\" b wait:2500 Ctrl+X";
  const std::string test = " Enter h Esc a wait:300 a wait:300 a wait:300";
  for (const std::string& keys :
       {start + " stop", start + " Enter stop", start + test + " stop", start + test + " x x"}) {
    const RunResult text = RunHeadless(dir, "ask", keys);
    const RunResult compiled = RunHeadless(dir, "askbin", keys);
    ExpectSameRun(text, compiled, keys);
  }
  const RunResult done = RunHeadless(dir, "ask", start + test + " x x");
  EXPECT_EQ(done.status, 0) << done.output;
  EXPECT_EQ(done.dump.stopped, "end");
  EXPECT_NE(done.dump.RowBytes(4).find("That was all"), std::string::npos);
}

TEST(BundledQuestions, TheQuizOfTheCourseRunsToItsResults) {
  CourseDir dir;
  CopyExamples(dir);
  const std::string to_quiz = "x \"3\" Enter x n \"planet\" c wait:2500 b wait:2500";
  const RunResult run = RunHeadless(dir, "askbin", to_quiz + " stop");
  ASSERT_EQ(run.dump.stopped, "stop") << run.output;
  EXPECT_NE(run.dump.RowBytes(2).find("Planets and their moons"), std::string::npos);
  EXPECT_EQ(run.dump.Bytes(10, 10, 2), "A.");
}

}  // namespace
}  // namespace docenta::testing
