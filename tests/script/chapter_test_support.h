#pragma once
// A player on the fake host whose current directory is a scratch course folder for the
// length of a test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "screen/machine.h"
#include "script/player.h"
#include "support/course_builder.h"
#include "support/player_bench.h"

namespace docenta::testing {

// A compiled chapter of these lines, without page positions or blocks.
inline std::string CompiledLines(const std::vector<std::string>& lines) {
  CompiledChapterSpec spec;
  spec.lines = lines;
  return CompiledChapterBytes(spec);
}

class InCourseDir {
 public:
  explicit InCourseDir(const CourseDir& dir) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    if (chdir(dir.path().c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir.path();
  }
  ~InCourseDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
  }
  InCourseDir(const InCourseDir&) = delete;
  InCourseDir& operator=(const InCourseDir&) = delete;

 private:
  std::string previous_;
};

class PlayerInCourse : public PlayerBench {
 protected:
  CourseDir dir;
  InCourseDir here{dir};
};

}  // namespace docenta::testing
