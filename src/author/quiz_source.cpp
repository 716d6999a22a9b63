/*
 * Converts a quiz between its binary record and a TOML table, in both directions. Reading parses
 * the bytes, throws if the parser reports an error, and copies the fields under fixed keys;
 * writing takes those keys back, name excepted, through TomlFields, with defaults for what the
 * author left out, and hands the record to the format's writer. The key names tie the two
 * directions together, so a key renamed in one must be renamed in the other.
 */
#include "author/quiz_source.h"

#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"

namespace docenta::author {
namespace {

using formats::QuizRecord;

// What an author gets without saying: the instructions indented, the two columns apart.
constexpr std::uint8_t kInstructionColumn = 10, kLeftColumn = 5, kRightColumn = 45;

}  // namespace

// The switch has no default, so a compiler can warn when an error is added without its text. No
// error gives an empty text, so callers test for kNone first.
const char* RecordErrorText(formats::RecordError error) {
  switch (error) {
    case formats::RecordError::kWrongTag:
      return "not a file of this kind (its tag is another)";
    case formats::RecordError::kTruncated:
      return "the file ends inside the record";
    case formats::RecordError::kOutOfRange:
      return "a mode or a count outside the format (mode 1 to 3, at least one item)";
    case formats::RecordError::kNone:
      break;
  }
  return "";
}

toml::array CommentsToToml(const formats::ResultCommentTexts& comments) {
  toml::array out;
  for (const auto& c : comments) out.push_back(TomlText(c));
  return out;
}

formats::ResultCommentTexts CommentsFromToml(const toml::table& entry, const std::string& file) {
  const TomlFields f(entry, file);
  formats::ResultCommentTexts out;
  const auto list = f.TextList("comments", formats::kCommentCapacity, formats::kCommentCount);
  // The index is not checked here: the loop relies on TextList holding the list to kCommentCount
  // entries. A shorter list leaves the later comments at their initial value.
  for (std::size_t i = 0; i < list.size(); ++i) out[i] = list[i];
  return out;
}

toml::table QuizFileToToml(std::string_view bytes, const std::string& name, const BuildSettings&) {
  const formats::QuizParse read = formats::ParseQuizFile(formats::ByteSpan(bytes));
  if (read.error != formats::RecordError::kNone)
    throw formats::FormatError(RecordErrorText(read.error), read.size);
  const QuizRecord& q = read.record;
  toml::array instructions, pairs;
  for (const auto& line : q.instructions) instructions.push_back(TomlText(line));
  // Both columns are indexed by the length of the left one, so the record must hold as many right
  // items as left ones.
  for (std::size_t k = 0; k < q.left_items.size(); ++k) {
    pairs.push_back(
        toml::table{{"left", TomlText(q.left_items[k])}, {"right", TomlText(q.right_items[k])}});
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
  q.title = f.Text("title", QuizRecord::kTitleCapacity, "");
  q.mode = f.Byte("mode", q.mode);
  // A missing mode keeps the record's own initial value, which goes through the same check as a
  // written one.
  if (!formats::ModeKnown(q.mode))
    f.Fail("mode", "must be 1 (practice), 2 (two attempts) or 3 (one attempt)");
  q.instruction_column = f.Byte("instruction_column", kInstructionColumn);
  const auto lines = f.TextList("instructions", QuizRecord::kInstructionCapacity, 3);
  for (std::size_t i = 0; i < lines.size(); ++i) q.instructions[i] = lines[i];
  q.left_column = f.Byte("left_column", kLeftColumn);
  q.right_column = f.Byte("right_column", kRightColumn);
  const toml::node* node = entry.get("pairs");
  const toml::array* list = node ? node->as_array() : nullptr;
  // A missing key, a value that is not a list, an empty list and an overlong one all end here. The
  // loop below dereferences list, so Fail must not return.
  if (!list || list->empty() || list->size() > QuizRecord::kMaxPairs)
    f.Fail("pairs", "must be a list of 1 to 10 { left = ..., right = ... }");
  for (const toml::node& n : *list) {
    const toml::table* pair = n.as_table();
    if (!pair) throw SourceError(file, LineOf(n), "a pair is { left = ..., right = ... }");
    const TomlFields pf(*pair, file);
    // Each pass adds one item to both columns, which keeps them equally long; a side left out
    // becomes an empty text.
    q.left_items.push_back(pf.Text("left", QuizRecord::kItemCapacity, ""));
    q.right_items.push_back(pf.Text("right", QuizRecord::kItemCapacity, ""));
  }
  q.comments = CommentsFromToml(entry, file);
  return formats::BytesOf(formats::WriteQuizFile(q));
}

}  // namespace docenta::author
