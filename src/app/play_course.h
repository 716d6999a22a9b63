#pragma once
// The core's one entry: a course played on a host, from start-up to the host's finish.
#include <optional>
#include <string>
#include <vector>

#include "screen/course_folder.h"
#include "screen/host.h"
#include "screen/program_end.h"
#include "script/player.h"

namespace docenta {

struct CourseEnd {
  int exit_status = 0;  // what the program ends with
  StopReason reason = StopReason::End;
  // For standard error once the host is finished, one message each (the program's name goes
  // before each): the messages the learner saw with the files they concern, then any internal
  // error.
  std::vector<std::string> reports;
};

// Plays the course of configuration_name (the first command-line argument; nothing shows the
// usage message) from folder on host, then finishes the host. Every end of the run arrives
// here: a fatal message, a runtime error, the end of scripted input, an internal error.
CourseEnd PlayCourse(host::Host& host, const PlayerOptions& options, screen::CourseFolder& folder,
                     const std::optional<std::string>& configuration_name);

}  // namespace docenta
