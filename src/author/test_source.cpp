/*
 * Turns the bytes of a test file into a TOML table and such a table back into bytes.
 * TestFileToToml has ParseTestFile make a TestRecord and writes its parts under their keys;
 * TestFileFromToml reads those keys through TomlFields, which checks lengths and types, and gives
 * the filled record to WriteTestFile. The flags of missing blocks, the end byte and the comments
 * travel with the questions, so that they are not lost on the way through TOML.
 */
#include "author/test_source.h"

#include <algorithm>

#include "author/quiz_source.h"
#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/test_file.h"

namespace docenta::author {
namespace {

using formats::HintBlock;
using formats::TestQuestion;
using formats::TestRecord;

// The width is written even when it equals the longest line, so reading the table back does not
// depend on the default.
toml::table HintToToml(const HintBlock& h) {
  toml::array lines;
  for (const auto& l : h.lines) lines.push_back(TomlText(l));
  return toml::table{{"width", static_cast<int64_t>(h.width)}, {"lines", std::move(lines)}};
}

// The width defaults to the longest line, as the hint window is normally made.
HintBlock HintFromToml(const toml::table& t, const std::string& file) {
  const TomlFields f(t, file);
  HintBlock h;
  h.lines = f.TextList("lines", HintBlock::kLineCapacity, HintBlock::kMaxLines);
  // Measured on the converted lines, where one character is one byte: lines of 12 and 30 give 30.
  // TextList has already refused lines over kLineCapacity, which keeps the value small enough for
  // the cast only while that capacity is at most 255.
  std::size_t longest = 0;
  for (const auto& l : h.lines) longest = std::max(longest, l.size());
  h.width = f.Byte("width", static_cast<std::uint8_t>(longest));
  return h;
}

// The flag of a missing block, kept when another tool wrote one ("N", say). "Y" here is such a
// flag too: one longer than its letter, which the player takes for no block.
std::string FlagFrom(const TomlFields& f, const char* key) { return f.Text(key, 1, ""); }

}  // namespace

toml::table TestFileToToml(std::string_view bytes, const std::string& name, const BuildSettings&) {
  const formats::TestParse read = formats::ParseTestFile(formats::ByteSpan(bytes));
  // The record is used only after this test; a failed parse is thrown with its reason and
  // read.size.
  if (read.error != formats::RecordError::kNone)
    throw formats::FormatError(RecordErrorText(read.error), read.size);
  const TestRecord& t = read.record;
  toml::array questions;
  for (const auto& q : t.questions) {
    toml::array lines, answers;
    for (const auto& l : q.lines) lines.push_back(TomlText(l));
    for (const auto& a : q.answers) answers.push_back(TomlText(a));
    toml::table qt{{"lines", std::move(lines)}, {"answers", std::move(answers)}};
    // A question has a hint or a flag in its place, never both, and an empty flag is left out.
    // FlagFrom gives the empty text back for a missing key, so nothing changes on the way. The
    // introduction below follows the same rule.
    if (q.hint) qt.insert("hint", HintToToml(*q.hint));
    if (!q.hint && !q.no_hint_flag.empty()) qt.insert("hint_flag", TomlText(q.no_hint_flag));
    questions.push_back(std::move(qt));
  }
  toml::table out{{"name", name},
                  {"title", TomlText(t.title)},
                  {"mode", static_cast<int64_t>(t.mode)},
                  {"questions", std::move(questions)},
                  {"comments", CommentsToToml(t.comments)}};
  if (t.introduction) out.insert("intro", HintToToml(*t.introduction));
  if (!t.introduction && !t.no_introduction_flag.empty())
    out.insert("intro_flag", TomlText(t.no_introduction_flag));
  // Left out when 0, the value TestFileFromToml takes for a missing key.
  if (t.end_byte != 0) out.insert("end_byte", static_cast<int64_t>(t.end_byte));
  return out;
}

std::string TestFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings&) {
  const TomlFields f(entry, file);
  TestRecord t;
  t.title = f.Text("title", TestRecord::kTitleCapacity, "");
  // Without the key the record keeps its own starting mode. The value is checked after that, so
  // Byte lets through numbers in its range that the next test still refuses.
  t.mode = f.Byte("mode", t.mode);
  if (!formats::ModeKnown(t.mode))
    f.Fail("mode", "must be 1 (practice), 2 (two attempts) or 3 (one attempt)");
  if (const toml::table* intro = entry.get_as<toml::table>("intro"))
    t.introduction = HintFromToml(*intro, file);
  else
    t.no_introduction_flag = FlagFrom(f, "intro_flag");
  if (const toml::node* node = entry.get("questions")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("questions", "must be a list of { lines, answers, hint }");
    if (list->size() > TestRecord::kMaxQuestions)
      f.Fail("questions", "a test holds at most 10 questions");
    for (const toml::node& n : *list) {
      const toml::table* qt = n.as_table();
      // There is no key to name for an item of the list, so the error is thrown here with the
      // item's own line.
      if (!qt) throw SourceError(file, LineOf(n), "a question is { lines, answers, hint }");
      // Bound to the question's table, so a message about its fields points at this question and
      // not at the whole test.
      const TomlFields qf(*qt, file);
      TestQuestion q;
      q.lines = qf.TextList("lines", TestQuestion::kLineCapacity, TestQuestion::kMaxLines);
      q.answers = qf.TextList("answers", TestQuestion::kLineCapacity, TestQuestion::kMaxAnswers);
      // TextList gives an empty list both for a missing key and for [], so this catches either.
      // The lines have no such test: a question without text is accepted.
      if (q.answers.empty()) qf.Fail("answers", "a question needs at least one answer");
      if (const toml::table* hint = qt->get_as<toml::table>("hint"))
        q.hint = HintFromToml(*hint, file);
      else
        q.no_hint_flag = FlagFrom(qf, "hint_flag");
      t.questions.push_back(std::move(q));
    }
  }
  t.end_byte = f.Byte("end_byte", 0);
  // Tested here because Byte only knows ranges, and 81 lies inside them.
  if (t.end_byte == 'Q') f.Fail("end_byte", "cannot be 81 (\"Q\"), which starts a question");
  t.comments = CommentsFromToml(entry, file);
  return formats::BytesOf(formats::WriteTestFile(t));
}

}  // namespace docenta::author
