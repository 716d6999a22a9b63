/*
 * Measures how far a mistyped word is from the known ones and offers the nearest. DidYouMean asks
 * Nearest, which calls EditDistance for each candidate that differs from the word, and turns the
 * answer into the tail of an error message.
 */
#include "author/suggest.h"

#include <algorithm>
#include <cctype>

namespace docenta::author {

int EditDistance(const std::string& a, const std::string& b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  };
  const std::size_t n = a.size(), m = b.size();
  // d[i][j] is the distance between the first i letters of a and the first j of b, so the last
  // cell is the answer.
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap continues from before both letters: for STRAT and START, d[4][4] is d[2][2] + 1 =
      // 1, where two replacements would cost 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

std::optional<std::string> Nearest(const std::string& word,
                                   const std::vector<std::string>& candidates) {
  const int most = word.size() >= 5 ? 2 : 1;
  std::optional<std::string> best;
  int best_distance = most + 1;
  bool tie = false;
  for (const auto& c : candidates) {
    // The word itself is no correction. The same word in another case is at distance 0 and beats
    // real slips.
    if (c == word) continue;
    const int distance = EditDistance(word, c);
    if (distance < best_distance) {
      best = c;
      best_distance = distance;
      // Only a tie among the nearest matters: with distances 2, 2 and 1, the word at 1 is the
      // answer.
      tie = false;
    } else if (distance == best_distance && c != *best) {
      tie = true;
    }
  }
  if (tie) return std::nullopt;
  return best;
}

std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates) {
  const auto nearest = Nearest(word, candidates);
  return nearest ? "; did you mean " + *nearest + "?" : "";
}

}  // namespace docenta::author
