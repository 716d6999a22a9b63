/*
 * Looks TERM up in the terminfo database and returns the first problem found as a sentence for the
 * user, or nothing when the cup capability is there. The description loaded for the check is
 * released once cup is tested.
 */
#include "host/terminal_type.h"

#include <unistd.h>

#include <cstdlib>

// Kept to this file: terminfo's header defines a macro for every capability name.
#define NCURSES_NOMACROS
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace docenta::host {

std::optional<std::string> TerminalTypeProblem() {
  const char* type = std::getenv("TERM");
  const std::string name = type != nullptr ? type : "";
  const std::string advice =
      "; docplay needs a terminal that can place the cursor (or use --headless)";
  if (name.empty()) {
    return "TERM is not set, so the terminal's type is not known; set it to the type of your "
           "terminal, for example TERM=xterm-256color, or TERM=linux on the Linux console" +
           advice.substr(advice.find(" (or"));
  }
  int error = 0;
  // Given a place for the error code, setupterm returns on failure instead of ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    if (error == -1) return "no terminal descriptions (terminfo) are installed" + advice;
    return "the terminal type '" + name + "' is not known" + advice;
  }
  const char* place_cursor = tigetstr(const_cast<char*>("cup"));
  // Null means the capability is absent, -1 that the name is no string capability.
  const bool can_place = place_cursor != nullptr && place_cursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!can_place) return "the terminal type '" + name + "' cannot place the cursor" + advice;
  return std::nullopt;
}

}  // namespace docenta::host
