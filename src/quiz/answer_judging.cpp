/*
 * Splits a line of accepted answers or keys at its commas and compares what the learner gave with
 * the results, ignoring case. Both splitters share Elements, whose limit counts empty elements
 * too.
 */
#include "quiz/answer_judging.h"

#include <algorithm>

#include "screen/text_helpers.h"

namespace docenta {
namespace {

// The comma-separated elements, as the chapter language splits them: a trailing comma ends
// the last element and starts none.
std::vector<std::string_view> Elements(std::string_view line, std::size_t limit) {
  std::vector<std::string_view> out;
  // "a,b," gives a and b, while "a,,b" gives an empty element between them.
  while (!line.empty() && out.size() < limit) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      out.push_back(line);
      break;
    }
    out.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  return out;
}

std::uint8_t LowerKey(std::uint8_t key) {
  return key >= 'A' && key <= 'Z' ? static_cast<std::uint8_t>(key + ('a' - 'A')) : key;
}

}  // namespace

std::vector<std::string> SplitAcceptedAnswers(std::string_view line, bool remove_blanks) {
  std::vector<std::string> out;
  for (std::string_view element : Elements(line, kMaxAcceptedAnswers)) {
    // The cut comes before blanks are removed, so they count towards the 30 characters.
    std::string answer(element.substr(0, kAcceptedAnswerCapacity));
    if (remove_blanks) answer = screen::StripChar(answer, ' ');
    out.push_back(screen::LowerText(answer));
  }
  return out;
}

bool AnswerAccepted(std::string_view answer, const std::vector<std::string>& accepted) {
  const std::string lowered = screen::LowerText(answer);
  return std::any_of(accepted.begin(), accepted.end(), [&](const std::string& a) {
    // find locates an empty text in every string, so without the first test an empty element would
    // accept any answer.
    return !a.empty() && lowered.find(screen::LowerText(a)) != std::string::npos;
  });
}

std::vector<std::uint8_t> SplitAcceptedKeys(std::string_view line) {
  std::vector<std::uint8_t> out;
  for (std::string_view element : Elements(line, kMaxAcceptedKeys)) {
    // An empty element still uses up one of the six: of "a,,b,c,d,e,f" the f is lost.
    if (!element.empty()) out.push_back(static_cast<std::uint8_t>(element.front()));
  }
  return out;
}

bool KeyAccepted(std::uint8_t key, const std::vector<std::uint8_t>& accepted) {
  return std::any_of(accepted.begin(), accepted.end(),
                     [&](std::uint8_t a) { return LowerKey(a) == LowerKey(key); });
}

}  // namespace docenta
