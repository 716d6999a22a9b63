#pragma once
// Runs the docenta command line in this process and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "author/cli.h"

namespace docenta::author::testing {

struct DocentaResult {
  int status = -1;
  std::string out, err;
};

inline DocentaResult RunDocentaCommand(std::vector<std::string> args) {
  args.insert(args.begin(), "docenta");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  DocentaResult r;
  r.status = RunDocenta(static_cast<int>(argv.size()), argv.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace docenta::author::testing
