/*
 * Makes sample quiz and test records, serializes them as files or as embedded records, and derives
 * the block table of a compiled chapter from its text markers. The samples use numbered texts, so
 * a test can tell which item, answer or comment it sees. CompiledFromText leans on
 * CompiledLineOffset for its positions, so the spec's lines and embedded data must be in place
 * before the markers are scanned.
 */
#include "support/quiz_builder.h"

#include <cctype>
#include <stdexcept>

#include "formats/byte_io.h"

namespace docenta::testing {
namespace {

formats::ResultCommentTexts SampleComments() {
  formats::ResultCommentTexts comments;
  for (std::size_t i = 0; i < comments.size(); ++i)
    comments[i] = "Comment " + std::to_string(i + 1);
  return comments;
}

// The number after a marker's prefix, or -1.
int MarkerNumber(const std::string& line, const std::string& prefix) {
  // At least one digit must follow the prefix: "@Q3" with prefix "@Q" gives 3, while "@Q" and
  // "@Q3x" give -1.
  if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string rest = line.substr(prefix.size());
  for (char c : rest)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  return std::stoi(rest);
}

}  // namespace

formats::QuizRecord SampleQuiz(int pairs, std::uint8_t mode) {
  formats::QuizRecord q;
  q.title = "Pairs";
  q.mode = mode;
  q.instruction_column = 3;
  q.instructions = {"Match each item on the left", "with its partner on the right.", ""};
  q.left_column = 5;
  q.right_column = 45;
  // Both lists grow together, so they have the same length; a count of zero leaves them empty.
  for (int k = 1; k <= pairs; ++k) {
    q.left_items.push_back("Left " + std::to_string(k));
    q.right_items.push_back("Right " + std::to_string(k));
  }
  q.comments = SampleComments();
  return q;
}

std::string QuizFileBytes(const formats::QuizRecord& quiz) {
  return formats::BytesOf(formats::WriteQuizFile(quiz));
}
std::string QuizRecordBytes(const formats::QuizRecord& quiz) {
  return formats::BytesOf(formats::WriteQuizRecord(quiz));
}

formats::TestQuestion SampleQuestion(const std::vector<std::string>& lines, int answers,
                                     bool with_hint) {
  formats::TestQuestion q;
  q.lines = lines;
  for (int i = 1; i <= answers; ++i) q.answers.push_back("Answer " + std::to_string(i));
  if (with_hint) q.hint = formats::HintBlock{20, {"Think of the first", "answer."}};
  return q;
}

formats::TestRecord SampleTest(std::uint8_t mode, std::vector<formats::TestQuestion> questions) {
  formats::TestRecord t;
  t.title = "Checks";
  t.mode = mode;
  t.questions = std::move(questions);
  t.end_byte = 0;
  t.comments = SampleComments();
  return t;
}

std::string TestFileBytes(const formats::TestRecord& test) {
  return formats::BytesOf(formats::WriteTestFile(test));
}
std::string TestRecordBytes(const formats::TestRecord& test) {
  return formats::BytesOf(formats::WriteTestRecord(test));
}

CompiledChapterSpec CompiledFromText(const std::vector<std::string>& lines,
                                     const std::map<std::size_t, std::string>& embedded) {
  CompiledChapterSpec spec;
  spec.lines = lines;
  spec.embedded_after = embedded;
  int block = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The place just after the marker line and any data embedded behind it. A lone "@Q0" gives
    // 1100 + 3 + 1 = 1104. Blocks added during the scan do not shift these offsets, which depend
    // only on lines and embedded data.
    const std::int32_t after = CompiledLineOffset(spec, i + 1);
    // Grows the table up to block b. Numbers that are skipped become blocks with zero positions: a
    // first "@Q2" also creates blocks 0 and 1.
    const auto ensure = [&spec](int b) {
      if (b > 9) throw std::runtime_error("block numbers go up to 9");
      if (static_cast<int>(spec.blocks.size()) <= b) spec.blocks.resize(b + 1);
    };
    if (int b = MarkerNumber(lines[i], "@Q"); b >= 0) {
      ensure(b);
      spec.blocks[b].question = after;
      // Only a question marker changes the current block, so answers after an "@C" line still go
      // to the latest "@Q".
      block = b;
    } else if (int c = MarkerNumber(lines[i], "@C"); c >= 0) {
      ensure(c);
      spec.blocks[c].continue_at = after;
    } else if (int m = MarkerNumber(lines[i], "@"); m >= 1 && m <= 6 && block >= 0) {
      auto& answers = spec.blocks[block].answers;
      // Answers may come in any order; a gap holds 0 until its marker turns up, and a repeated
      // marker overwrites the earlier place.
      if (static_cast<int>(answers.size()) < m) answers.resize(m);
      answers[m - 1] = after;
    }
  }
  return spec;
}

}  // namespace docenta::testing
