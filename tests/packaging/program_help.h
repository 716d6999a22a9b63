#pragma once
// What a program's --help lists, read the way a user reads it: the options and subcommands.
#include <set>
#include <string>
#include <vector>

namespace docenta::testing {

struct HelpListing {
  std::set<std::string> options;         // every name: "-h", "--help", "-o", "--output", ...
  std::vector<std::string> subcommands;  // in the order --help gives them
};

// Runs `program args... --help` and reads its Options and Subcommands sections.
HelpListing ReadHelp(const std::string& program, const std::vector<std::string>& args = {});

// Standard output of a shell command (which must succeed).
std::string CommandOutput(const std::string& command);

}  // namespace docenta::testing
