#pragma once
// One problem the toolkit found in a course source: its file and line, what is wrong and, for
// a warning, the code by which a course may allow it on purpose.
#include <string>
#include <vector>

namespace docenta::author {

struct Finding {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string message;
  std::string code;  // a warning's code ("W012"); empty for errors
  std::string Text() const;
};

// Sorted by file and line, and each problem once: a second error at the same line of the same
// file is almost always a consequence of the first.
void SortFindings(std::vector<Finding>& findings, bool one_per_line);

}  // namespace docenta::author
