#include "author/finding.h"

#include <algorithm>
#include <tuple>

#include "author/source_error.h"

namespace docenta::author {

std::string Finding::Text() const {
  return SourceError::Format(file, line, message) + (code.empty() ? "" : " [" + code + "]");
}

void SortFindings(std::vector<Finding>& findings, bool one_per_line) {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  std::vector<Finding> kept;
  for (auto& f : findings) {
    // Sorted, the findings of one line stand together at the end of what is kept.
    bool repeated = false;
    for (auto k = kept.rbegin(); k != kept.rend() && k->file == f.file && k->line == f.line; ++k)
      repeated = repeated || k->message == f.message || (one_per_line && f.line > 0);
    if (!repeated) kept.push_back(std::move(f));
  }
  findings = std::move(kept);
}

}  // namespace docenta::author
