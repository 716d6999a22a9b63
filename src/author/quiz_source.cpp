#include "author/quiz_source.h"

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"

namespace docenta::author {
namespace {

using formats::ByteReader;
using formats::FormatError;

constexpr std::size_t kTitleField = 31, kInstructionField = 61, kItemField = 36;
constexpr std::size_t kCommentField = 21;

}  // namespace

toml::array CommentsToToml(const std::array<std::string, 12>& comments) {
  toml::array out;
  for (const auto& c : comments) out.push_back(TomlText(c));
  return out;
}

std::array<std::string, 12> CommentsFromToml(const toml::table& entry, const std::string& file) {
  const TomlFields f(entry, file);
  std::array<std::string, 12> out;
  const auto list = f.TextList("comments", kCommentField - 1, 12);
  for (std::size_t i = 0; i < list.size(); ++i) out[i] = list[i];
  return out;
}

QuizRecord ParseQuiz(std::string_view bytes) {
  if (!formats::HasKindTag(bytes, "QIZ")) throw FormatError("not a quiz file (no QIZ tag)", 0);
  ByteReader in(bytes, 4);
  QuizRecord q;
  q.title = in.LengthPrefixed(kTitleField, "the title");
  q.mode = in.Byte("the mode");
  q.instruction_column = in.Byte("the instruction column");
  for (auto& line : q.instructions) line = in.LengthPrefixed(kInstructionField, "an instruction");
  const std::uint8_t pairs = in.Byte("the pair count");
  if (pairs > kQuizMaxPairs)
    in.Fail("a quiz holds at most 10 pairs, this one says " + std::to_string(pairs));
  q.left_column = in.Byte("the left column");
  q.right_column = in.Byte("the right column");
  q.pairs.resize(pairs);
  for (auto& p : q.pairs) p.left = in.LengthPrefixed(kItemField, "a left item");
  for (auto& p : q.pairs) p.right = in.LengthPrefixed(kItemField, "a right item");
  for (auto& c : q.comments) c = in.LengthPrefixed(kCommentField, "a result comment");
  return q;
}

std::string WriteQuiz(const QuizRecord& q) {
  if (q.pairs.size() > kQuizMaxPairs) throw FormatError("a quiz holds at most 10 pairs", 0);
  std::string out = formats::KindTag("QIZ");
  formats::PutLengthPrefixed(out, q.title, kTitleField);
  formats::PutByte(out, q.mode);
  formats::PutByte(out, q.instruction_column);
  for (const auto& line : q.instructions) formats::PutLengthPrefixed(out, line, kInstructionField);
  formats::PutByte(out, static_cast<std::uint8_t>(q.pairs.size()));
  formats::PutByte(out, q.left_column);
  formats::PutByte(out, q.right_column);
  for (const auto& p : q.pairs) formats::PutLengthPrefixed(out, p.left, kItemField);
  for (const auto& p : q.pairs) formats::PutLengthPrefixed(out, p.right, kItemField);
  for (const auto& c : q.comments) formats::PutLengthPrefixed(out, c, kCommentField);
  return out;
}

toml::table QuizFileToToml(std::string_view bytes, const std::string& name, const BuildSettings&) {
  const QuizRecord q = ParseQuiz(bytes);
  toml::array instructions, pairs;
  for (const auto& line : q.instructions) instructions.push_back(TomlText(line));
  for (const auto& p : q.pairs) {
    pairs.push_back(toml::table{{"left", TomlText(p.left)}, {"right", TomlText(p.right)}});
  }
  return toml::table{{"name", name},
                     {"title", TomlText(q.title)},
                     {"mode", static_cast<int64_t>(q.mode)},
                     {"instruction_column", static_cast<int64_t>(q.instruction_column)},
                     {"instructions", std::move(instructions)},
                     {"left_column", static_cast<int64_t>(q.left_column)},
                     {"right_column", static_cast<int64_t>(q.right_column)},
                     {"pairs", std::move(pairs)},
                     {"comments", CommentsToToml(q.comments)}};
}

std::string QuizFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings&) {
  const TomlFields f(entry, file);
  QuizRecord q;
  q.title = f.Text("title", kTitleField - 1, "");
  q.mode = f.Byte("mode", q.mode);
  q.instruction_column = f.Byte("instruction_column", q.instruction_column);
  const auto lines = f.TextList("instructions", kInstructionField - 1, 3);
  for (std::size_t i = 0; i < lines.size(); ++i) q.instructions[i] = lines[i];
  q.left_column = f.Byte("left_column", q.left_column);
  q.right_column = f.Byte("right_column", q.right_column);
  if (const toml::node* node = entry.get("pairs")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("pairs", "must be a list of { left = ..., right = ... }");
    if (list->size() > kQuizMaxPairs) f.Fail("pairs", "a quiz holds at most 10 pairs");
    for (const toml::node& n : *list) {
      const toml::table* pair = n.as_table();
      if (!pair) throw SourceError(file, LineOf(n), "a pair is { left = ..., right = ... }");
      const TomlFields pf(*pair, file);
      q.pairs.push_back(
          {pf.Text("left", kItemField - 1, ""), pf.Text("right", kItemField - 1, "")});
    }
  }
  q.comments = CommentsFromToml(entry, file);
  return WriteQuiz(q);
}

}  // namespace docenta::author
