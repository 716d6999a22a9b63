#pragma once
// How typed answers and keys are judged against the accepted ones of an inline question.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docenta {

inline constexpr std::size_t kMaxAcceptedAnswers = 5;
inline constexpr std::size_t kAcceptedAnswerCapacity = 30;
inline constexpr std::size_t kMaxAcceptedKeys = 6;

// The accepted answers of a line, split at commas from the left (a blank after a comma is
// part of the next answer), each cut to 30 characters; only the first five count. The typed
// answer with branches (type C) takes every blank out of each.
std::vector<std::string> SplitAcceptedAnswers(std::string_view line, bool remove_blanks);

// Right when an accepted answer occurs anywhere inside the answer, neither side's capitals
// counting; an empty accepted answer matches nothing.
bool AnswerAccepted(std::string_view answer, const std::vector<std::string>& accepted);

// The first character of each comma-separated element, at most six elements (an empty
// element gives no key).
std::vector<std::uint8_t> SplitAcceptedKeys(std::string_view line);
bool KeyAccepted(std::uint8_t key, const std::vector<std::uint8_t>& accepted);

}  // namespace docenta
