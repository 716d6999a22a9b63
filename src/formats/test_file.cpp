#include "formats/test_file.h"

#include <algorithm>
#include <string_view>

namespace docenta::formats {
namespace {

constexpr std::string_view kTestTag = "TST";
constexpr std::size_t kTagSize = 4;
constexpr std::size_t kFlagCapacity = 1;
constexpr std::string_view kYes = "Y";

// A block follows only a flag that is exactly the one-character string "Y": a length byte
// above the room does not count as the room here, as the toolkit's walk of an embedded
// record (EmbeddedLength) reads it too.
bool ReadFlag(FieldReader& in) {
  const std::uint8_t length = in.Byte();
  const std::uint8_t letter = in.Byte();
  return length == kYes.size() && letter == static_cast<std::uint8_t>(kYes[0]);
}

bool ModeKnown(std::uint8_t mode) { return mode >= kModePractice && mode <= kModeOneAttempt; }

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
  const bool with_hint = ReadFlag(in);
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
  const auto fail = [&out](FormatError e) {
    out.error = e;
    return out;
  };
  t.title = in.Text(TestRecord::kTitleCapacity);
  t.mode = in.Byte();
  const bool with_intro = ReadFlag(in);
  if (in.truncated()) return fail(FormatError::kTruncated);
  if (!ModeKnown(t.mode)) return fail(FormatError::kOutOfRange);
  if (with_intro) {
    t.introduction.emplace();
    if (!ReadBlock(in, *t.introduction)) return fail(FormatError::kOutOfRange);
    if (in.truncated()) return fail(FormatError::kTruncated);
  }
  out.opening_whole = true;
  for (;;) {
    const std::uint8_t mark = in.Byte();
    if (in.truncated()) return fail(FormatError::kTruncated);
    if (mark != TestRecord::kQuestionMark) {
      t.end_byte = mark;
      break;
    }
    if (t.questions.size() == TestRecord::kMaxQuestions) return fail(FormatError::kOutOfRange);
    if (!ReadQuestion(in, t.questions.emplace_back())) return fail(FormatError::kOutOfRange);
    if (in.truncated()) return fail(FormatError::kTruncated);
    ++out.whole_questions;
  }
  for (auto& comment : t.comments) comment = in.Text(kCommentCapacity);
  if (in.truncated()) return fail(FormatError::kTruncated);
  out.size = in.offset();
  return out;
}

TestParse ParseTestFile(std::span<const std::uint8_t> bytes) {
  TestParse out;
  if (bytes.size() < kTagSize) {
    out.error = FormatError::kTruncated;
    return out;
  }
  if (!HasKindTag(bytes, kTestTag)) {
    out.error = FormatError::kWrongTag;
    return out;
  }
  out = ParseTestRecord(bytes.subspan(kTagSize));
  if (out.error == FormatError::kNone) out.size += kTagSize;
  return out;
}

std::vector<std::uint8_t> WriteTestRecord(const TestRecord& t) {
  FieldWriter out;
  out.Text(t.title, TestRecord::kTitleCapacity);
  out.Byte(t.mode);
  out.Text(t.introduction ? kYes : "", kFlagCapacity);
  if (t.introduction) WriteBlock(out, *t.introduction);
  for (const auto& q : t.questions) {
    out.Byte(TestRecord::kQuestionMark);
    out.Byte(static_cast<std::uint8_t>(std::min<std::size_t>(q.lines.size(), 255)));
    out.Byte(static_cast<std::uint8_t>(std::min<std::size_t>(q.answers.size(), 255)));
    out.Text(q.hint ? kYes : "", kFlagCapacity);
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
  FieldWriter tag;
  tag.Byte(3);
  tag.Raw(kTestTag);
  std::vector<std::uint8_t> out = tag.Take();
  const std::vector<std::uint8_t> record = WriteTestRecord(t);
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

}  // namespace docenta::formats
