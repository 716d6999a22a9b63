#pragma once
// Whether the terminal named by TERM can show a course: it must be known to terminfo and able
// to place the cursor. Asked before curses starts, which would otherwise end the program by
// itself on an unknown terminal.
#include <optional>
#include <string>

namespace docenta::host {

// Nothing when the terminal will do; else why not, for the learner.
std::optional<std::string> TerminalTypeProblem();

}  // namespace docenta::host
