#pragma once
// The docenta command line: new, build, configure, compile, inspect and check.
#include <ostream>

namespace docenta::author {

// Runs the command line; returns the exit status (0 done, 1 problems found or an error,
// 2 a wrong command line).
int RunDocenta(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace docenta::author
