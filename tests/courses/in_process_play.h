#pragma once
// docplay's headless run in this process, over a course folder a test makes: one in memory,
// or one that refuses files as the system would.
#include <string>

#include "app/play_course.h"
#include "host/headless_host.h"
#include "host/key_tokens.h"
#include "screen/course_folder.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {

struct InProcessRun {
  CourseEnd end;
  Dump dump;
};

// Plays configuration config of folder with the key tokens keys and reads back the dump.
inline InProcessRun PlayInProcess(screen::CourseFolder& folder, const PlayerOptions& options,
                                  const std::string& config, const std::string& keys) {
  CourseDir scratch;
  const std::string dump_path = scratch.path() + "/dump.json";
  InProcessRun run;
  {
    host::HeadlessHost host(host::ParseKeyTokens(keys), host::HeadlessFiles{dump_path, "", ""});
    run.end = PlayCourse(host, options, folder, config);
  }
  run.dump = ParseDump(scratch.Read("dump.json"));
  return run;
}

}  // namespace docenta::testing
