#pragma once
// Checking a course folder before it goes to learners: every problem with its file and line,
// errors (the course would not run as written) kept apart from warnings, and every shell
// command listed, since it runs on the learner's machine.
#include <string>
#include <vector>

namespace docenta::author {

struct Finding {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;
};

struct CheckReport {
  std::vector<Finding> errors;
  std::vector<Finding> warnings;
  std::vector<Finding> shell_commands;
  std::vector<std::string> smoke_run;  // the chapters run headless
};

struct CheckOptions {
  std::string docplay;  // empty: no smoke run
};

CheckReport CheckCourse(const std::string& folder, const CheckOptions& options);

}  // namespace docenta::author
