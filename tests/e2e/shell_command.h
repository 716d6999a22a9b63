#pragma once
// A shell command run to its end, for the tests that drive docplay through tmux or the loader.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace docenta::testing {

struct ShellRun {
  int status = -1;     // the exit status; -1 when the shell did not exit by itself
  std::string output;  // standard output and error
};

inline ShellRun RunShell(const std::string& command) {
  ShellRun ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return ran;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) ran.output += buffer.data();
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

inline bool HaveTmux() {
  return RunShell("command -v tmux").output.find("tmux") != std::string::npos;
}

}  // namespace docenta::testing
