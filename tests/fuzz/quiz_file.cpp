// Quizzes in both forms: any bytes after a first one, whose lowest bit chooses the file QUIZ.QIZ
// that a text chapter's #QT,Q names (the bytes with their tag) or the record a compiled chapter
// carries after its #QT,Q line (the bytes without it). The chapter runs and keys try every
// pairing. What the reader takes is also checked against the two other users of the format:
// the toolkit's cut of the record it embeds, and the writer, whose bytes read back the same.
#include "formats/quiz_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "formats/embedded_data.h"
#include "fuzz/fuzz_harness.h"
#include "support/quiz_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using formats::QuizRecord;
  using testing::QuizFileBytes;
  using testing::QuizRecordBytes;
  using testing::SampleQuiz;
  QuizRecord full = SampleQuiz(10, formats::kModeOneAttempt);
  full.left_items[0] = std::string(35, 'L');
  full.instruction_column = 80;
  full.right_column = 76;
  QuizRecord practice = SampleQuiz(1, formats::kModePractice);
  const std::string file = QuizFileBytes(SampleQuiz(3, formats::kModeTwoAttempts));
  const std::string record = QuizRecordBytes(SampleQuiz(5, formats::kModeTwoAttempts));
  const auto text_form = [](const std::string& bytes) { return '\0' + bytes; };
  const auto compiled_form = [](const std::string& bytes) { return '\1' + bytes; };
  return {text_form(file),
          text_form(QuizFileBytes(full)),
          text_form(QuizFileBytes(SampleQuiz(0, formats::kModePractice))),
          text_form(file.substr(0, file.size() - 1)),
          compiled_form(record),
          compiled_form(QuizRecordBytes(practice)),
          compiled_form(QuizRecordBytes(SampleQuiz(11, formats::kModeOneAttempt))),
          compiled_form(record.substr(0, 300))};
}

namespace {

// The toolkit embeds a quiz file as its record cut to EmbeddedLength: that must be the
// record the player reads. Writing the record back and reading it gives the same bytes.
void CheckOtherUsers(std::span<const std::uint8_t> record) {
  const formats::QuizParse read = formats::ParseQuizRecord(record);
  if (read.error != formats::RecordError::kNone) return;
  const std::string_view text(reinterpret_cast<const char*>(record.data()), record.size());
  if (formats::EmbeddedLength(formats::EmbeddedKind::kQuiz, text) != read.size) __builtin_trap();
  const std::vector<std::uint8_t> written = formats::WriteQuizRecord(read.record);
  const formats::QuizParse again = formats::ParseQuizRecord(written);
  if (again.error != formats::RecordError::kNone || again.size != written.size() ||
      formats::WriteQuizRecord(again.record) != written)
    __builtin_trap();
}

bool FileReads(std::span<const std::uint8_t> file) {
  return formats::ParseQuizFile(file).error == formats::RecordError::kNone;
}

// Each left letter, then each right letter for it, then the keys that leave the results.
void QueueAnswers(testing::FakeHost& host) {
  for (char left = 'A'; left <= 'J'; ++left) {
    host.Key(static_cast<std::uint8_t>(left));
    for (char right = 'a'; right <= 'j'; ++right) host.Key(static_cast<std::uint8_t>(right));
  }
  host.Key(13);
  host.Key(27);
}

}  // namespace
}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta::fuzz;
  RunRecordInput(data, size, "#QT,Q,QUIZ", "QUIZ.QIZ", FileReads, CheckOtherUsers, QueueAnswers);
  return 0;
}
