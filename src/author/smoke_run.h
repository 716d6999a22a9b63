#pragma once
// Running the built course's chapters in the player's core on the headless host with no keys,
// as `docplay --headless` runs them: each chapter must come to its end or to a wait for the
// learner, with no error message on the screen. The chapters run side by side, each with a
// player, a machine and a host of its own, over one course held in memory.
#include <string>
#include <vector>

#include "author/course_build.h"

namespace docenta::author {

struct SmokeResult {
  std::string chapter;
  bool passed = true;
  std::string problem;  // when not passed
};

// built holds the course's files; config_bytes is its configuration, which each run gets with
// its chapter as the first one. The results come in the order of chapters.
std::vector<SmokeResult> SmokeRunChapters(const BuiltFiles& built, const std::string& config_bytes,
                                          const std::vector<std::string>& chapters);

}  // namespace docenta::author
