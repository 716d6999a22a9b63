// The teacher's results log (--results FILE).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "question_course_support.h"

namespace docenta::testing {
namespace {

// Each line is parsed as a JSON document of its own. A broken or blank line makes parse throw and
// so fails the test, while the newline at the end of the log adds no entry.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// One run passes through each kind of block that is logged: two questions, a choice, a quiz and a
// test. The keys answer them in that order, and the expected lines follow the same order.
TEST(ResultsLog, OneLinePerJudgedAnswerAndPerResultsScreen) {
  CourseDir dir;
  dir.Write("LESSON.cnf", ConfigBytes({.start_chapter = "ASK"}));
  // A one-pair quiz and a one-question test can be answered without knowing their order.
  formats::QuizRecord quiz = SampleQuiz(1, formats::kModeOneAttempt);
  dir.Write("PAIRS.QIZ", QuizFileBytes(quiz));
  dir.Write("CHECKS.TST",
            TestFileBytes(SampleTest(formats::kModeTwoAttempts, {SampleQuestion({"Sure?"}, 1)})));
  dir.Write("ASK.chp",
            TextChapter({"#QQ,R,1", "Two and two?", "Four", "4", "#QQ,K", "y", "&1", "&2", "&3",
                         "#QM,A,3,2", "Red", "Blue", "@2", "#QT,Q,PAIRS", "#QT,T,CHECKS", "#X"}));
  RunOptions options;
  options.extra_args = {"--results", "results.jsonl"};
  // "five" and n are wrong answers, b chooses Blue, A a matches the only pair and the last a
  // answers the test. Each x leaves a results screen, and 1300 ms let the matched partner finish
  // blinking.
  const RunResult run =
      RunHeadless(dir, "LESSON", "\"five\" Enter n b A a wait:1300 x a x", options);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const auto lines = Lines(dir.Read("results.jsonl"));
  // Seven lines are two questions, one choice, the quiz's answer and result, and the test's answer
  // and result.
  ASSERT_EQ(lines.size(), 7u) << dir.Read("results.jsonl");
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  for (const auto& line : lines) {
    EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), utc)) << line;
    EXPECT_EQ(line.at("course"), "LESSON");
    EXPECT_EQ(line.at("chapter"), "ASK");
  }
  // The last parameter is a JSON value and not a bool, so that null can be expected as well as
  // true and false.
  const auto expect = [&](std::size_t i, const char* kind, const char* item, const char* answer,
                          const nlohmann::json& right) {
    EXPECT_EQ(lines[i].at("kind"), kind) << i;
    EXPECT_EQ(lines[i].at("item"), item) << i;
    EXPECT_EQ(lines[i].at("answer"), answer) << i;
    EXPECT_EQ(lines[i].at("right"), right) << i;
  };
  expect(0, "question", "Two and two?", "five", false);
  expect(1, "question", "y", "n", false);
  // A choice has no right or wrong answer, so its field must be present and hold null.
  expect(2, "choice", "block 3", "Blue", nullptr);
  expect(3, "quiz", "Left 1", "Right 1", true);
  // A results line is checked for its totals instead of an item and an answer. One pair with no
  // mistake gives the full score of 10.
  EXPECT_EQ(lines[4].at("kind"), "quiz");
  EXPECT_EQ(lines[4].at("total"), 1);
  EXPECT_EQ(lines[4].at("wrong"), 0);
  EXPECT_EQ(lines[4].at("score"), 10);
  expect(5, "test", "Sure?", "Answer 1", true);
  EXPECT_EQ(lines[6].at("kind"), "test");
  EXPECT_EQ(lines[6].at("score"), 10);
  // A second run appends.
  RunHeadless(dir, "LESSON", "\"four\" Enter stop", options);
  EXPECT_EQ(Lines(dir.Read("results.jsonl")).size(), 8u);
}

TEST(ResultsLog, OffByDefault) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#QQ,R,1", "Q", "M", "m", "#X"}));
  RunHeadless(dir, "COURSE", "\"m\" Enter");
  // The check counts on Read giving an empty string for a file that does not exist. It covers
  // these three names only.
  for (const char* name : {"results.jsonl", "RESULTS", "results"})
    EXPECT_EQ(dir.Read(name), "") << name;
}

TEST(ResultsLog, AFileThatCannotBeWrittenIsReportedAndTheCourseGoesOn) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#QQ,R,1", "Q", "M", "m", "shown", "#D60", "#X"}));
  RunOptions options;
  // The folder does not exist, so the log cannot be created there.
  options.extra_args = {"--results", "no-such-folder/results.jsonl"};
  const RunResult run = RunHeadless(dir, "COURSE", "\"m\" Enter wait:2000 stop", options);
  // The failure shows in the exit status and in the output, which names the path. The text after
  // the question must still be on row 19, so the course was not cut short by it.
  EXPECT_EQ(run.status, 75);
  EXPECT_NE(run.output.find("no-such-folder/results.jsonl"), std::string::npos) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 19, 5), "shown");
}

TEST(ResultsLog, TheOptionsAreInTheHelp) {
  CourseDir dir;
  RunOptions options;
  options.extra_args = {"--help"};
  const RunResult run = RunHeadless(dir, "", "", options);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("--seed"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--results"), std::string::npos) << run.output;
  // This replaces --help instead of adding to it. A negative seed is refused with status 2,
  // although no course file was written to the folder.
  options.extra_args = {"--seed", "-1"};
  EXPECT_EQ(RunHeadless(dir, "COURSE", "", options).status, 2);
}

}  // namespace
}  // namespace docenta::testing
