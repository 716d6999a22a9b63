#pragma once
// Running a command line through /bin/sh on a pseudo-terminal of 80 x 25 (TERM=ansi), the
// way the PC ran the command interpreter with the screen as its console.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screen/host.h"

namespace docenta::host {

struct ShellIo {
  std::function<void(std::string_view bytes)> output;  // what the command wrote
  bool input_from_null = false;                        // the command reads /dev/null
  // With input_fd >= 0: polled beside the command's output. input(true) is called when it
  // is readable, input(false) when input_wait_ms() (-1: no limit) ran out; what it returns is
  // written to the command's input. Nothing returned: the input has ended, stop watching it.
  int input_fd = -1;
  std::function<std::optional<std::string>(bool readable)> input;
  std::function<int()> input_wait_ms;
};

// What a command run for the course writes goes to the session's page and is shown as it comes.
// The session must outlive the function.
std::function<void(std::string_view bytes)> ShowOnSession(const ShellSession& session);

// Returns when the command has ended and its output is drained; false when it could not be
// started (which has no other effect).
bool RunShellCommand(const std::string& command, const ShellIo& io);

// A command line held in code page 437, as the system's command interpreter reads it: the
// characters beyond ASCII in UTF-8, the rest unchanged.
std::string CommandLineForShell(std::string_view cp437);

}  // namespace docenta::host
