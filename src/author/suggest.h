#pragma once
// "Did you mean": the known word nearest to one an author mistyped, when only a slip away.
#include <optional>
#include <string>
#include <vector>

namespace docenta::author {

// The edit distance of a and b, letters compared without case, a swap of two neighbours one
// edit (STRAT and START are one apart).
int EditDistance(const std::string& a, const std::string& b);

// The one candidate within a slip of word (1 edit for short words, 2 from 5 letters on; the
// same word in another case counts as a slip), or nothing when none or several are that near.
std::optional<std::string> Nearest(const std::string& word,
                                   const std::vector<std::string>& candidates);

// "; did you mean X?" for the nearest candidate, or "" when there is none.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace docenta::author
