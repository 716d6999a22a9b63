#pragma once
// Quiz files (NAME.QIZ, [[quizzes]] in course.toml): a matching exercise of up to ten pairs.
// The toolkit's own reader and writer until the player's quiz format code is shared.
#include <toml++/toml.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "author/file_kinds.h"

namespace docenta::author {

inline constexpr std::size_t kQuizMaxPairs = 10;

struct QuizPair {
  std::string left, right;
  friend bool operator==(const QuizPair&, const QuizPair&) = default;
};

struct QuizRecord {
  std::string title;
  std::uint8_t mode = 2;
  std::uint8_t instruction_column = 10;
  std::array<std::string, 3> instructions;
  std::uint8_t left_column = 5, right_column = 45;
  std::vector<QuizPair> pairs;
  std::array<std::string, 12> comments;
  friend bool operator==(const QuizRecord&, const QuizRecord&) = default;
};

QuizRecord ParseQuiz(std::string_view bytes);   // formats::FormatError
std::string WriteQuiz(const QuizRecord& quiz);  // formats::FormatError beyond the capacities

toml::table QuizFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string QuizFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);

// The twelve result comments, shared by quizzes and tests.
toml::array CommentsToToml(const std::array<std::string, 12>& comments);
std::array<std::string, 12> CommentsFromToml(const toml::table& entry, const std::string& file);

}  // namespace docenta::author
