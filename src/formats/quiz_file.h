#pragma once
// The quiz file (.QIZ) and the quiz record that a compiled chapter carries after its #QT,Q
// line: pure reading and writing over bytes, shared by the player, the toolkit and the tests.
// Also the pieces that the test file format shares with it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_io.h"

namespace docenta::formats {

// Why a record could not be read. A record that ends too soon is told apart from one that is
// complete but outside the format, because the player reports them differently (the
// runtime's read error and the format message).
enum class RecordError {
  kNone,
  kWrongTag,    // the first four bytes are not the file's kind tag
  kTruncated,   // the bytes end inside the record
  kOutOfRange,  // a mode or a count the player cannot run
};

// Twelve comments of the results screen, each up to 20 characters.
inline constexpr std::size_t kCommentCount = 12;
inline constexpr std::size_t kCommentCapacity = 20;
using ResultCommentTexts = std::array<std::string, kCommentCount>;

// Reads fields front to back; once a read runs past the end every later read gives nothing
// and truncated() stays true.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Byte();
  // A length byte and room for capacity characters; a length above the room counts as the room.
  std::string Text(std::size_t capacity);
  bool truncated() const { return truncated_; }
  std::size_t offset() const { return offset_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool truncated_ = false;
};

// The writing twin of FieldReader: texts longer than their room are cut.
class FieldWriter {
 public:
  void Byte(std::uint8_t b) { bytes_.push_back(b); }
  void Text(std::string_view text, std::size_t capacity);
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

inline constexpr std::uint8_t kModePractice = 1;
inline constexpr std::uint8_t kModeTwoAttempts = 2;
inline constexpr std::uint8_t kModeOneAttempt = 3;
inline bool ModeKnown(std::uint8_t mode) {
  return mode >= kModePractice && mode <= kModeOneAttempt;
}

// The file form of a record is its kind tag, then the record.
std::vector<std::uint8_t> TaggedFile(std::string_view tag, const std::vector<std::uint8_t>& record);
// Checks the kind tag and reads the record after it; the size then counts the tag too.
template <class Parse>
Parse ParseTaggedFile(std::span<const std::uint8_t> bytes, std::string_view tag,
                      Parse (*parse_record)(std::span<const std::uint8_t>)) {
  constexpr std::size_t kTagSize = 4;
  Parse out;
  if (bytes.size() < kTagSize) {
    out.error = RecordError::kTruncated;
    return out;
  }
  if (!HasKindTag(bytes, tag)) {
    out.error = RecordError::kWrongTag;
    return out;
  }
  out = parse_record(bytes.subspan(kTagSize));
  if (out.error == RecordError::kNone) out.size += kTagSize;
  return out;
}

struct QuizRecord {
  static constexpr std::size_t kMaxPairs = 10;
  static constexpr std::size_t kTitleCapacity = 30;
  static constexpr std::size_t kInstructionCapacity = 60;
  static constexpr std::size_t kItemCapacity = 35;

  std::string title;
  std::uint8_t mode = kModeTwoAttempts;
  std::uint8_t instruction_column = 1;
  std::array<std::string, 3> instructions;
  std::uint8_t left_column = 1;
  std::uint8_t right_column = 41;
  // Equal in number, 1..10; right item k is the partner of left item k.
  std::vector<std::string> left_items;
  std::vector<std::string> right_items;
  ResultCommentTexts comments;
  friend bool operator==(const QuizRecord&, const QuizRecord&) = default;
};

struct QuizParse {
  QuizRecord record;
  RecordError error = RecordError::kNone;
  std::size_t size = 0;  // bytes taken by the record, when it was read
};

// The file form begins with the tag "QIZ"; the embedded form is the same record without it.
QuizParse ParseQuizFile(std::span<const std::uint8_t> bytes);
QuizParse ParseQuizRecord(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteQuizFile(const QuizRecord& quiz);
std::vector<std::uint8_t> WriteQuizRecord(const QuizRecord& quiz);

}  // namespace docenta::formats
