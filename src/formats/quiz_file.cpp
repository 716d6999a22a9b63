/*
 * Reads and writes quiz records as a fixed sequence of bytes and padded text fields, using a
 * reader and a writer that other record formats can share. ParseQuizRecord and WriteQuizRecord
 * handle the bare record and must keep the same field order; the file functions add or check the
 * kind tag around them. Read errors collect in the reader and are looked at after a group of
 * fields, not after each one.
 */
#include "formats/quiz_file.h"

#include <algorithm>

namespace docenta::formats {

std::uint8_t FieldReader::Byte() {
  if (offset_ >= bytes_.size()) {
    truncated_ = true;
    return 0;
  }
  return bytes_[offset_++];
}

std::string FieldReader::Text(std::size_t capacity) {
  const std::size_t length = std::min<std::size_t>(Byte(), capacity);
  // The whole field must be present, even when the text is shorter. Moving to the end on failure
  // makes every later read fail too, so no field is taken from a wrong place.
  if (truncated_ || bytes_.size() - offset_ < capacity) {
    truncated_ = true;
    offset_ = bytes_.size();
    return {};
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += capacity;
  return text;
}

void FieldWriter::Text(std::string_view text, std::size_t capacity) {
  const std::string_view kept = text.substr(0, capacity);
  bytes_.push_back(static_cast<std::uint8_t>(kept.size()));
  for (char c : kept) bytes_.push_back(static_cast<std::uint8_t>(c));
  // Padding makes the field capacity + 1 bytes whatever the text, as FieldReader::Text expects.
  bytes_.insert(bytes_.end(), capacity - kept.size(), 0);
}

std::vector<std::uint8_t> TaggedFile(std::string_view tag,
                                     const std::vector<std::uint8_t>& record) {
  const Bytes kind = KindTag(tag);
  std::vector<std::uint8_t> out(kind.begin(), kind.end());
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

namespace {

constexpr std::string_view kQuizTag = "QIZ";

}  // namespace

QuizParse ParseQuizRecord(std::span<const std::uint8_t> bytes) {
  QuizParse out;
  QuizRecord& q = out.record;
  FieldReader in(bytes);
  q.title = in.Text(QuizRecord::kTitleCapacity);
  q.mode = in.Byte();
  q.instruction_column = in.Byte();
  for (auto& line : q.instructions) line = in.Text(QuizRecord::kInstructionCapacity);
  const std::uint8_t pairs = in.Byte();
  q.left_column = in.Byte();
  q.right_column = in.Byte();
  // Must come before the range check: missing bytes read as 0, and a mode or pair count of 0 would
  // be reported as out of range instead of truncated.
  if (in.truncated()) {
    out.error = RecordError::kTruncated;
    return out;
  }
  // Checked before the items are read: a count past the room says nothing about the length.
  if (!ModeKnown(q.mode) || pairs == 0 || pairs > QuizRecord::kMaxPairs) {
    out.error = RecordError::kOutOfRange;
    return out;
  }
  for (int k = 0; k < pairs; ++k) q.left_items.push_back(in.Text(QuizRecord::kItemCapacity));
  for (int k = 0; k < pairs; ++k) q.right_items.push_back(in.Text(QuizRecord::kItemCapacity));
  for (auto& comment : q.comments) comment = in.Text(kCommentCapacity);
  if (in.truncated()) {
    out.error = RecordError::kTruncated;
    return out;
  }
  // Set only on success. The fields add up to 471 + 72 * pairs bytes, so one pair gives 543 and
  // ten give 1191.
  out.size = in.offset();
  return out;
}

QuizParse ParseQuizFile(std::span<const std::uint8_t> bytes) {
  return ParseTaggedFile(bytes, kQuizTag, ParseQuizRecord);
}

std::vector<std::uint8_t> WriteQuizRecord(const QuizRecord& q) {
  FieldWriter out;
  out.Text(q.title, QuizRecord::kTitleCapacity);
  out.Byte(q.mode);
  out.Byte(q.instruction_column);
  for (const auto& line : q.instructions) out.Text(line, QuizRecord::kInstructionCapacity);
  // The left items decide the count: missing right items are written empty and surplus ones
  // dropped. The mode and the limit of ten pairs are not checked here, though ParseQuizRecord
  // refuses a record that breaks them or has no pairs.
  const std::size_t pairs = std::min<std::size_t>(q.left_items.size(), 255);
  out.Byte(static_cast<std::uint8_t>(pairs));
  out.Byte(q.left_column);
  out.Byte(q.right_column);
  for (std::size_t k = 0; k < pairs; ++k) out.Text(q.left_items[k], QuizRecord::kItemCapacity);
  for (std::size_t k = 0; k < pairs; ++k)
    out.Text(k < q.right_items.size() ? q.right_items[k] : std::string(),
             QuizRecord::kItemCapacity);
  for (const auto& comment : q.comments) out.Text(comment, kCommentCapacity);
  return out.Take();
}

std::vector<std::uint8_t> WriteQuizFile(const QuizRecord& q) {
  return TaggedFile(kQuizTag, WriteQuizRecord(q));
}

}  // namespace docenta::formats
