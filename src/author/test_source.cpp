#include "author/test_source.h"

#include <algorithm>

#include "author/quiz_source.h"
#include "author/source_error.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"

namespace docenta::author {
namespace {

using formats::ByteReader;
using formats::FormatError;

constexpr std::size_t kTitleField = 31, kLineField = 71, kFlagField = 2, kCommentField = 21;

HintBlock ReadHint(ByteReader& in) {
  HintBlock h;
  const std::uint8_t lines = in.Byte("a hint's line count");
  if (lines > kTestMaxHintLines) in.Fail("a hint has at most 16 lines");
  h.width = in.Byte("a hint's width");
  for (int i = 0; i < lines; ++i) h.lines.push_back(in.LengthPrefixed(kLineField, "a hint line"));
  return h;
}

void PutHint(std::string& out, const HintBlock& h) {
  if (h.lines.size() > kTestMaxHintLines) throw FormatError("a hint has at most 16 lines", 0);
  formats::PutByte(out, static_cast<std::uint8_t>(h.lines.size()));
  formats::PutByte(out, h.width);
  for (const auto& l : h.lines) formats::PutLengthPrefixed(out, l, kLineField);
}

toml::table HintToToml(const HintBlock& h) {
  toml::array lines;
  for (const auto& l : h.lines) lines.push_back(TomlText(l));
  return toml::table{{"width", static_cast<int64_t>(h.width)}, {"lines", std::move(lines)}};
}

// The width defaults to the longest line, as the hint window is normally made.
HintBlock HintFromToml(const toml::table& t, const std::string& file) {
  const TomlFields f(t, file);
  HintBlock h;
  h.lines = f.TextList("lines", kLineField - 1, kTestMaxHintLines);
  std::size_t longest = 0;
  for (const auto& l : h.lines) longest = std::max(longest, l.size());
  h.width = f.Byte("width", static_cast<std::uint8_t>(longest));
  return h;
}

std::string FlagFrom(const TomlFields& f, const char* key, bool block) {
  if (block) return "Y";
  const std::string flag = f.Text(key, 1, "N");
  if (flag == "Y") f.Fail(key, "\"Y\" says a block follows: give the block instead");
  return flag;
}

}  // namespace

TestRecord ParseTest(std::string_view bytes) {
  if (!formats::HasKindTag(bytes, "TST")) throw FormatError("not a test file (no TST tag)", 0);
  ByteReader in(bytes, 4);
  TestRecord t;
  t.title = in.LengthPrefixed(kTitleField, "the title");
  t.mode = in.Byte("the mode");
  t.intro_flag = in.LengthPrefixed(kFlagField, "the introduction flag");
  if (t.intro_flag == "Y") t.intro = ReadHint(in);
  for (;;) {
    const std::uint8_t mark = in.Byte("a question mark");
    if (mark != 'Q') {
      t.end_byte = mark;
      break;
    }
    if (t.questions.size() == kTestMaxQuestions) in.Fail("a test holds at most 10 questions");
    TestQuestion q;
    const std::uint8_t lines = in.Byte("a question's line count");
    const std::uint8_t answers = in.Byte("a question's answer count");
    if (lines > kTestMaxLines) in.Fail("a question has at most 8 lines");
    if (answers > kTestMaxAnswers) in.Fail("a question has at most 6 answers");
    q.hint_flag = in.LengthPrefixed(kFlagField, "a hint flag");
    for (int i = 0; i < lines; ++i)
      q.lines.push_back(in.LengthPrefixed(kLineField, "a question line"));
    for (int i = 0; i < answers; ++i)
      q.answers.push_back(in.LengthPrefixed(kLineField, "an answer"));
    if (q.hint_flag == "Y") q.hint = ReadHint(in);
    t.questions.push_back(std::move(q));
  }
  for (auto& c : t.comments) c = in.LengthPrefixed(kCommentField, "a result comment");
  return t;
}

std::string WriteTest(const TestRecord& t) {
  if (t.questions.size() > kTestMaxQuestions)
    throw FormatError("a test holds at most 10 questions", 0);
  if (t.end_byte == 'Q') throw FormatError("the end byte cannot be \"Q\"", 0);
  if ((t.intro_flag == "Y") != t.intro.has_value())
    throw FormatError("the introduction flag and block disagree", 0);
  std::string out = formats::KindTag("TST");
  formats::PutLengthPrefixed(out, t.title, kTitleField);
  formats::PutByte(out, t.mode);
  formats::PutLengthPrefixed(out, t.intro_flag, kFlagField);
  if (t.intro) PutHint(out, *t.intro);
  for (const auto& q : t.questions) {
    if (q.lines.size() > kTestMaxLines || q.answers.size() > kTestMaxAnswers) {
      throw FormatError("a question has at most 8 lines and 6 answers", 0);
    }
    if ((q.hint_flag == "Y") != q.hint.has_value())
      throw FormatError("a hint flag and its block disagree", 0);
    formats::PutByte(out, 'Q');
    formats::PutByte(out, static_cast<std::uint8_t>(q.lines.size()));
    formats::PutByte(out, static_cast<std::uint8_t>(q.answers.size()));
    formats::PutLengthPrefixed(out, q.hint_flag, kFlagField);
    for (const auto& l : q.lines) formats::PutLengthPrefixed(out, l, kLineField);
    for (const auto& a : q.answers) formats::PutLengthPrefixed(out, a, kLineField);
    if (q.hint) PutHint(out, *q.hint);
  }
  formats::PutByte(out, t.end_byte);
  for (const auto& c : t.comments) formats::PutLengthPrefixed(out, c, kCommentField);
  return out;
}

toml::table TestFileToToml(std::string_view bytes, const std::string& name, const BuildSettings&) {
  const TestRecord t = ParseTest(bytes);
  toml::array questions;
  for (const auto& q : t.questions) {
    toml::array lines, answers;
    for (const auto& l : q.lines) lines.push_back(TomlText(l));
    for (const auto& a : q.answers) answers.push_back(TomlText(a));
    toml::table qt{{"lines", std::move(lines)}, {"answers", std::move(answers)}};
    if (q.hint) qt.insert("hint", HintToToml(*q.hint));
    if (!q.hint && q.hint_flag != "N") qt.insert("hint_flag", TomlText(q.hint_flag));
    questions.push_back(std::move(qt));
  }
  toml::table out{{"name", name},
                  {"title", TomlText(t.title)},
                  {"mode", static_cast<int64_t>(t.mode)},
                  {"questions", std::move(questions)},
                  {"comments", CommentsToToml(t.comments)}};
  if (t.intro) out.insert("intro", HintToToml(*t.intro));
  if (!t.intro && t.intro_flag != "N") out.insert("intro_flag", TomlText(t.intro_flag));
  if (t.end_byte != 0) out.insert("end_byte", static_cast<int64_t>(t.end_byte));
  return out;
}

std::string TestFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings&) {
  const TomlFields f(entry, file);
  TestRecord t;
  t.title = f.Text("title", kTitleField - 1, "");
  t.mode = f.Byte("mode", t.mode);
  if (const toml::table* intro = entry.get_as<toml::table>("intro"))
    t.intro = HintFromToml(*intro, file);
  t.intro_flag = FlagFrom(f, "intro_flag", t.intro.has_value());
  if (const toml::node* node = entry.get("questions")) {
    const toml::array* list = node->as_array();
    if (!list) f.Fail("questions", "must be a list of { lines, answers, hint }");
    if (list->size() > kTestMaxQuestions) f.Fail("questions", "a test holds at most 10 questions");
    for (const toml::node& n : *list) {
      const toml::table* qt = n.as_table();
      if (!qt) throw SourceError(file, LineOf(n), "a question is { lines, answers, hint }");
      const TomlFields qf(*qt, file);
      TestQuestion q;
      q.lines = qf.TextList("lines", kLineField - 1, kTestMaxLines);
      q.answers = qf.TextList("answers", kLineField - 1, kTestMaxAnswers);
      if (const toml::table* hint = qt->get_as<toml::table>("hint"))
        q.hint = HintFromToml(*hint, file);
      q.hint_flag = FlagFrom(qf, "hint_flag", q.hint.has_value());
      t.questions.push_back(std::move(q));
    }
  }
  t.end_byte = f.Byte("end_byte", 0);
  if (t.end_byte == 'Q') f.Fail("end_byte", "cannot be 81 (\"Q\"), which starts a question");
  t.comments = CommentsFromToml(entry, file);
  return WriteTest(t);
}

}  // namespace docenta::author
