#pragma once
// Checking a course folder before it goes to learners: every problem with its file and line,
// errors (the course would not run as written) kept apart from warnings, and every shell
// command listed, since it runs on the learner's machine.
// The build reads a course with the same checker and refuses it on any error found here.
#include <string>
#include <vector>

#include "author/course_build.h"
#include "author/finding.h"

namespace docenta::author {

struct CheckReport {
  std::vector<Finding> errors;    // sorted by file and line, one per line
  std::vector<Finding> warnings;  // sorted; those the course allows left out
  std::vector<Finding> shell_commands;
  std::vector<std::string> smoke_run;  // the chapters run headless
  BuiltFiles built;                    // the course as built, complete when there are no errors
};

struct CheckOptions {
  bool smoke_run = false;  // every chapter run headless with no keys
  BuildOptions build;
};

CheckReport CheckCourse(const std::string& folder, const CheckOptions& options);

}  // namespace docenta::author
