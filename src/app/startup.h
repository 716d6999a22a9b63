#pragma once
// The program from start-up to shutdown, and the course it runs.
#include <optional>
#include <string>

#include "screen/program_end.h"

namespace docenta {

struct Player;

// Start-up, the course and shutdown. A fatal end throws ProgramEnd; a failed file operation
// throws IoError, which ReportRuntimeError turns into the runtime's report.
void RunProgram(Player& p, const std::optional<std::string>& config_argument);
// The first chapter, then the chapter menu when that chapter defined one.
void RunCourse(Player& p);
// "Runtime error N" at the cursor, through the console.
void ReportRuntimeError(Player& p, const IoError& error);
std::string RuntimeErrorText(const IoError& error);

}  // namespace docenta
