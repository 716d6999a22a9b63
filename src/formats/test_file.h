#pragma once
// The test file (.TST) and the test record that a compiled chapter carries after its #QT,T
// line: pure reading and writing over bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/quiz_file.h"

namespace docenta::formats {

// A text window's lines and the width of its text area (the introduction and the hints).
struct HintBlock {
  static constexpr std::size_t kMaxLines = 16;
  static constexpr std::size_t kLineCapacity = 70;
  std::uint8_t width = 0;
  std::vector<std::string> lines;
  friend bool operator==(const HintBlock&, const HintBlock&) = default;
};

struct TestQuestion {
  static constexpr std::size_t kMaxLines = 8;
  static constexpr std::size_t kMaxAnswers = 6;
  static constexpr std::size_t kLineCapacity = 70;
  std::vector<std::string> lines;    // 0..8
  std::vector<std::string> answers;  // 1..6; the first is the right one
  std::optional<HintBlock> hint;
  // The flag field when there is no hint: empty as the writer makes it, or whatever another
  // tool put there (anything but "Y" means no block); written back as read.
  std::string no_hint_flag;
  friend bool operator==(const TestQuestion&, const TestQuestion&) = default;
};

struct TestRecord {
  static constexpr std::size_t kMaxQuestions = 10;
  static constexpr std::size_t kTitleCapacity = 30;
  static constexpr std::uint8_t kQuestionMark = 'Q';

  std::string title;
  std::uint8_t mode = kModeTwoAttempts;
  std::optional<HintBlock> introduction;
  std::string no_introduction_flag;     // as no_hint_flag, for the introduction
  std::vector<TestQuestion> questions;  // 0..10
  std::uint8_t end_byte = 0;            // written after the questions; any byte but "Q"
  ResultCommentTexts comments;
  friend bool operator==(const TestRecord&, const TestRecord&) = default;
};

struct TestParse {
  TestRecord record;
  RecordError error = RecordError::kNone;
  std::size_t size = 0;  // bytes taken by the record, when it was read
  // For a record that ends too soon (kTruncated), how far it was whole: the player reads a test
  // piece by piece while it runs, so it asks the whole questions before the read fails.
  bool opening_whole = false;  // title, mode and introduction
  std::size_t whole_questions = 0;
};

// The file form begins with the tag "TST"; the embedded form is the same record without it.
// A record is refused as a whole (kOutOfRange) when its mode is not 1..3 or a count exceeds
// what one test holds: more than ten questions, more than eight lines, no answer or more than
// six, more than sixteen window lines.
TestParse ParseTestFile(std::span<const std::uint8_t> bytes);
TestParse ParseTestRecord(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteTestFile(const TestRecord& test);
std::vector<std::uint8_t> WriteTestRecord(const TestRecord& test);

}  // namespace docenta::formats
