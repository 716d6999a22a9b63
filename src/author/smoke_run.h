#pragma once
// Running the built course's chapters in the player's headless host with no keys: each chapter
// must come to its end or to a wait for the learner, with no error message on the screen.
#include <string>
#include <vector>

namespace docenta::author {

struct SmokeResult {
  std::string chapter;
  bool passed = true;
  std::string problem;  // when not passed
};

// course_folder holds the built files; config_bytes is the course's configuration, which is
// copied once per chapter with that chapter as the first one.
std::vector<SmokeResult> SmokeRunChapters(const std::string& docplay,
                                          const std::string& course_folder,
                                          const std::string& config_bytes,
                                          const std::vector<std::string>& chapters);

// Runs program with arguments in folder; the exit status, or -1 when it had to be stopped.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder, int timeout_ms);

}  // namespace docenta::author
