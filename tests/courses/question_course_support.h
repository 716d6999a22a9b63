#pragma once
// Running one chapter of questions headless, in its text form or compiled from it, with the
// quiz and test files it uses beside it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/quiz_builder.h"

namespace docenta::testing {

struct QuestionCourse {
  std::vector<std::string> lines;
  std::map<std::string, std::string> files;     // other course files by name
  std::map<std::size_t, std::string> embedded;  // compiled form: data after line i
};

inline RunResult RunText(const QuestionCourse& course, const std::string& keys,
                         const RunOptions& options = {}) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(course.lines));
  for (const auto& [name, bytes] : course.files) dir.Write(name, bytes);
  return RunHeadless(dir, "COURSE", keys, options);
}

inline RunResult RunLines(const std::vector<std::string>& lines, const std::string& keys = "",
                          const RunOptions& options = {}) {
  QuestionCourse course;
  course.lines = lines;
  return RunText(course, keys, options);
}

inline RunResult RunCompiled(const QuestionCourse& course, const std::string& keys,
                             const RunOptions& options = {}) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.bin", CompiledChapterBytes(CompiledFromText(course.lines, course.embedded)));
  return RunHeadless(dir, "COURSE", keys, options);
}

inline void ExpectSameRun(const RunResult& a, const RunResult& b, const std::string& what) {
  EXPECT_EQ(a.status, b.status) << what;
  EXPECT_EQ(a.dump.chars, b.dump.chars) << what;
  EXPECT_EQ(a.dump.attrs, b.dump.attrs) << what;
  EXPECT_EQ(a.dump.time_ms, b.dump.time_ms) << what;
  EXPECT_EQ(a.dump.stopped, b.dump.stopped) << what;
}

// The trace's tones, as (time, hz).
inline std::vector<std::pair<int, int>> Tones(const RunResult& run) {
  std::vector<std::pair<int, int>> out;
  for (const auto& e : TraceEvents(run, "tone")) out.emplace_back(e.at("t"), e.at("hz"));
  return out;
}

inline int CountTones(const RunResult& run, int hz) {
  int n = 0;
  for (auto [t, f] : Tones(run)) n += f == hz ? 1 : 0;
  return n;
}

}  // namespace docenta::testing
