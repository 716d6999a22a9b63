// Tests in both forms: any bytes after a first one, whose lowest bit chooses the file TEST.TST
// that a text chapter's #QT,T names (the bytes with their tag) or the record a compiled chapter
// carries after its #QT,T line (the bytes without it). The chapter runs and keys open every
// hint and try every answer. What the reader takes is also checked against the two other users
// of the format: the toolkit's cut of the record it embeds, and the writer, whose bytes read
// back the same.
#include "formats/test_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "formats/embedded_data.h"
#include "fuzz/fuzz_harness.h"
#include "support/quiz_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using formats::HintBlock;
  using formats::TestRecord;
  using testing::SampleQuestion;
  using testing::SampleTest;
  using testing::TestFileBytes;
  using testing::TestRecordBytes;
  TestRecord hinted = SampleTest(formats::kModeTwoAttempts,
                                 {SampleQuestion({"Which is first?"}, 3, true),
                                  SampleQuestion({"One", "two", "three", "four", "five"}, 6)});
  hinted.introduction = HintBlock{30, {"Ten questions follow.", "Take your time."}};
  TestRecord widest = SampleTest(formats::kModeOneAttempt, {});
  for (int i = 0; i < 10; ++i)
    widest.questions.push_back(
        SampleQuestion(std::vector<std::string>(8, std::string(70, 'q')), 1 + i % 6, i % 2 == 0));
  widest.questions[0].hint->width = 255;
  widest.questions[0].hint->lines.assign(16, std::string(70, 'h'));
  TestRecord eleven = widest;
  eleven.questions.push_back(SampleQuestion({"one too many"}, 2));
  TestRecord none = SampleTest(formats::kModePractice, {});
  none.end_byte = 'X';
  const std::string file = TestFileBytes(hinted);
  const std::string record = TestRecordBytes(hinted);
  const auto text_form = [](const std::string& bytes) { return '\0' + bytes; };
  const auto compiled_form = [](const std::string& bytes) { return '\1' + bytes; };
  return {text_form(file),
          text_form(TestFileBytes(widest)),
          text_form(TestFileBytes(none)),
          text_form(file.substr(0, file.size() / 2)),
          compiled_form(record),
          compiled_form(TestRecordBytes(eleven)),
          compiled_form(TestRecordBytes(SampleTest(4, {SampleQuestion({"?"}, 2)}))),
          compiled_form(record.substr(0, record.size() - 1))};
}

namespace {

// The toolkit embeds a test file as its record cut to EmbeddedLength: that must be the record
// the player reads. Writing the record back and reading it gives the same bytes.
void CheckOtherUsers(std::span<const std::uint8_t> record) {
  const formats::TestParse read = formats::ParseTestRecord(record);
  if (read.error != formats::RecordError::kNone) return;
  const std::string_view text(reinterpret_cast<const char*>(record.data()), record.size());
  if (formats::EmbeddedLength(formats::EmbeddedKind::kTest, text) != read.size) __builtin_trap();
  const std::vector<std::uint8_t> written = formats::WriteTestRecord(read.record);
  const formats::TestParse again = formats::ParseTestRecord(written);
  if (again.error != formats::RecordError::kNone || again.size != written.size() ||
      formats::WriteTestRecord(again.record) != written)
    __builtin_trap();
}

bool FileReads(std::span<const std::uint8_t> file) {
  return formats::ParseTestFile(file).error == formats::RecordError::kNone;
}

// For each question: its hint opened and closed, then every answer letter; then the keys that
// leave the results.
void QueueAnswers(testing::FakeHost& host) {
  host.Key(13);  // closes the introduction
  for (int question = 0; question < 10; ++question) {
    host.Key('h');
    host.Key(13);
    for (char answer = 'a'; answer <= 'f'; ++answer) host.Key(static_cast<std::uint8_t>(answer));
  }
  host.Key(13);
  host.Key(27);
}

}  // namespace
}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta::fuzz;
  RunRecordInput(data, size, "#QT,T,TEST", "TEST.TST", FileReads, CheckOtherUsers, QueueAnswers);
  return 0;
}
