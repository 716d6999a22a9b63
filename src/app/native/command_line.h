#pragma once
// The program's options: the host to run on, the machine, and the course configuration.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "host/hosts.h"
#include "script/scramble.h"

namespace docenta {

struct CommandLine {
  host::HostOptions host;
  bool mono = false;
  std::uint8_t scramble_addend = kScrambleAddend;
  bool no_shell = false;
  bool allow_shell = false;           // headless runs run no command without it
  std::optional<std::uint32_t> seed;  // fixes the random orders of quizzes and tests
  std::string results_log;            // --results: where judged answers are appended
  std::optional<std::string> config;  // the first argument; further ones are ignored
  std::string start_chapter;          // --chapter: start there, not at the first chapter
  std::optional<std::string> folder;  // -C DIR: the course's folder instead of the current one
  bool resume = false;                // --resume: keep the learner's place and offer it
};

std::string VersionText();

// Whether commands from chapters run: the terminal runs them unless --no-shell says not to (a
// learner who starts a course trusts its author); a headless run, which other programs drive
// with courses they did not write, only with --allow-shell.
bool ShellAllowed(const CommandLine& line);

// Reads argv into line. Returns nothing when the program should run, or the exit status to
// end with at once (0 after --help or --version, 2 on a usage error), the text written to out
// or err.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                    std::ostream& out, std::ostream& err);

}  // namespace docenta
