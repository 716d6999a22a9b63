#include "formats/test_file.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace docenta::formats {
namespace {

constexpr std::string_view kTestTag = "TST";
constexpr std::size_t kFlagCapacity = 1;
constexpr std::string_view kYes = "Y";

// A block follows only a flag that is exactly the one-character string "Y": a length byte
// above the room does not count as the room here, as the toolkit's walk of an embedded
// record (EmbeddedLength) reads it too.
// The flag text is kept when it is not "Y", so that a file is written back as it was read.
struct Flag {
  bool yes = false;
  std::string text;
};
Flag ReadFlag(FieldReader& in) {
  const std::uint8_t length = in.Byte();
  const std::uint8_t letter = in.Byte();
  Flag flag;
  flag.yes = length == kYes.size() && letter == static_cast<std::uint8_t>(kYes[0]);
  if (!flag.yes)
    flag.text.assign(std::min<std::size_t>(length, kFlagCapacity), static_cast<char>(letter));
  return flag;
}

// Reads a block's two counts and its lines; false when the block holds more lines than a
// window can.
bool ReadBlock(FieldReader& in, HintBlock& block) {
  const std::uint8_t lines = in.Byte();
  block.width = in.Byte();
  if (in.truncated()) return true;
  if (lines > HintBlock::kMaxLines) return false;
  for (int i = 0; i < lines; ++i) block.lines.push_back(in.Text(HintBlock::kLineCapacity));
  return true;
}

// The question after its "Q" byte.
bool ReadQuestion(FieldReader& in, TestQuestion& q) {
  const std::uint8_t lines = in.Byte();
  const std::uint8_t answers = in.Byte();
  const Flag flag = ReadFlag(in);
  const bool with_hint = flag.yes;
  if (!with_hint) q.no_hint_flag = flag.text;
  if (in.truncated()) return true;
  if (lines > TestQuestion::kMaxLines || answers == 0 || answers > TestQuestion::kMaxAnswers)
    return false;
  for (int i = 0; i < lines; ++i) q.lines.push_back(in.Text(TestQuestion::kLineCapacity));
  for (int i = 0; i < answers; ++i) q.answers.push_back(in.Text(TestQuestion::kLineCapacity));
  if (with_hint) {
    q.hint.emplace();
    return ReadBlock(in, *q.hint);
  }
  return true;
}

// The flag of an absent block. A flag read as "Y" without its block had a length byte above
// its one letter's room; it is written back so (as two), which the reader again takes for no
// block, never as the one-letter "Y" that would make it look for one.
void WriteAbsentFlag(FieldWriter& out, const std::string& flag) {
  if (flag != kYes) {
    out.Text(flag, kFlagCapacity);
    return;
  }
  out.Byte(static_cast<std::uint8_t>(kYes.size() + 1));
  out.Byte(static_cast<std::uint8_t>(kYes[0]));
}

void WriteFlag(FieldWriter& out, bool block_follows, const std::string& absent_flag) {
  if (block_follows) {
    out.Text(kYes, kFlagCapacity);
  } else {
    WriteAbsentFlag(out, absent_flag);
  }
}

void WriteBlock(FieldWriter& out, const HintBlock& block) {
  const std::size_t lines = std::min<std::size_t>(block.lines.size(), 255);
  out.Byte(static_cast<std::uint8_t>(lines));
  out.Byte(block.width);
  for (std::size_t i = 0; i < lines; ++i) out.Text(block.lines[i], HintBlock::kLineCapacity);
}

}  // namespace

TestParse ParseTestRecord(std::span<const std::uint8_t> bytes) {
  TestParse out;
  TestRecord& t = out.record;
  FieldReader in(bytes);
  const auto fail = [&out](RecordError e) {
    out.error = e;
    return out;
  };
  t.title = in.Text(TestRecord::kTitleCapacity);
  t.mode = in.Byte();
  const Flag intro_flag = ReadFlag(in);
  const bool with_intro = intro_flag.yes;
  if (!with_intro) t.no_introduction_flag = intro_flag.text;
  if (in.truncated()) return fail(RecordError::kTruncated);
  if (!ModeKnown(t.mode)) return fail(RecordError::kOutOfRange);
  if (with_intro) {
    t.introduction.emplace();
    if (!ReadBlock(in, *t.introduction)) return fail(RecordError::kOutOfRange);
    if (in.truncated()) return fail(RecordError::kTruncated);
  }
  out.opening_whole = true;
  for (;;) {
    const std::uint8_t mark = in.Byte();
    if (in.truncated()) return fail(RecordError::kTruncated);
    if (mark != TestRecord::kQuestionMark) {
      t.end_byte = mark;
      break;
    }
    if (t.questions.size() == TestRecord::kMaxQuestions) return fail(RecordError::kOutOfRange);
    if (!ReadQuestion(in, t.questions.emplace_back())) return fail(RecordError::kOutOfRange);
    if (in.truncated()) return fail(RecordError::kTruncated);
    ++out.whole_questions;
  }
  for (auto& comment : t.comments) comment = in.Text(kCommentCapacity);
  if (in.truncated()) return fail(RecordError::kTruncated);
  out.size = in.offset();
  return out;
}

TestParse ParseTestFile(std::span<const std::uint8_t> bytes) {
  return ParseTaggedFile(bytes, kTestTag, ParseTestRecord);
}

std::vector<std::uint8_t> WriteTestRecord(const TestRecord& t) {
  FieldWriter out;
  out.Text(t.title, TestRecord::kTitleCapacity);
  out.Byte(t.mode);
  WriteFlag(out, t.introduction.has_value(), t.no_introduction_flag);
  if (t.introduction) WriteBlock(out, *t.introduction);
  for (const auto& q : t.questions) {
    out.Byte(TestRecord::kQuestionMark);
    out.Byte(static_cast<std::uint8_t>(std::min<std::size_t>(q.lines.size(), 255)));
    out.Byte(static_cast<std::uint8_t>(std::min<std::size_t>(q.answers.size(), 255)));
    WriteFlag(out, q.hint.has_value(), q.no_hint_flag);
    for (std::size_t i = 0; i < q.lines.size() && i < 255; ++i)
      out.Text(q.lines[i], TestQuestion::kLineCapacity);
    for (std::size_t i = 0; i < q.answers.size() && i < 255; ++i)
      out.Text(q.answers[i], TestQuestion::kLineCapacity);
    if (q.hint) WriteBlock(out, *q.hint);
  }
  out.Byte(t.end_byte == TestRecord::kQuestionMark ? 0 : t.end_byte);
  for (const auto& comment : t.comments) out.Text(comment, kCommentCapacity);
  return out.Take();
}

std::vector<std::uint8_t> WriteTestFile(const TestRecord& t) {
  return TaggedFile(kTestTag, WriteTestRecord(t));
}

}  // namespace docenta::formats
