#pragma once
// Putting the terminal back however the program ends: on SIGINT, SIGTERM, SIGHUP and SIGQUIT
// (restore, then end with the signal's own status) and on a crash (restore, then re-raise).
// Also turns SIGWINCH into a byte on a pipe that the host's waits watch.
#include <termios.h>

#include <string>

namespace docenta::host {

class TerminalSignals {
 public:
  // reset: what to write to the terminal before its settings are put back. wake_fd: the
  // write end of the pipe that a resize is reported on.
  TerminalSignals(const termios& saved, std::string reset, int wake_fd);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;
};

}  // namespace docenta::host
