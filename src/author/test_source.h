#pragma once
// Test files (NAME.TST, [[tests]] in course.toml): up to ten multiple-choice questions with
// optional hints and an optional introduction. The toolkit's own reader and writer until the
// player's test format code is shared.
#include <toml++/toml.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "author/file_kinds.h"

namespace docenta::author {

inline constexpr std::size_t kTestMaxQuestions = 10;
inline constexpr std::size_t kTestMaxLines = 8;
inline constexpr std::size_t kTestMaxAnswers = 6;
inline constexpr std::size_t kTestMaxHintLines = 16;

struct HintBlock {
  std::uint8_t width = 0;
  std::vector<std::string> lines;
  friend bool operator==(const HintBlock&, const HintBlock&) = default;
};

struct TestQuestion {
  std::vector<std::string> lines;
  std::vector<std::string> answers;  // answer 1 is the right one
  std::string hint_flag = "N";       // "Y" exactly when there is a hint
  std::optional<HintBlock> hint;
  friend bool operator==(const TestQuestion&, const TestQuestion&) = default;
};

struct TestRecord {
  std::string title;
  std::uint8_t mode = 2;
  std::string intro_flag = "N";
  std::optional<HintBlock> intro;
  std::vector<TestQuestion> questions;
  std::uint8_t end_byte = 0;  // anything but "Q"
  std::array<std::string, 12> comments;
  friend bool operator==(const TestRecord&, const TestRecord&) = default;
};

TestRecord ParseTest(std::string_view bytes);   // formats::FormatError
std::string WriteTest(const TestRecord& test);  // formats::FormatError beyond the capacities

toml::table TestFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string TestFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);

}  // namespace docenta::author
