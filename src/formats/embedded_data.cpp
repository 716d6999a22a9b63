#include "formats/embedded_data.h"

#include "formats/byte_io.h"
#include "formats/menu_file.h"

namespace docenta::formats {
namespace {

constexpr std::size_t kLineField = 71;  // quiz and test text lines: up to 70 characters
constexpr std::size_t kCommentsBytes = 12 * 21;
constexpr std::uint8_t kQuizMaxPairs = 10;

// Everything up to and including the first comma goes; nothing when there is none.
std::string_view AfterFirstComma(std::string_view s) {
  const auto comma = s.find(',');
  return comma == std::string_view::npos ? s : s.substr(comma + 1);
}

std::size_t QuizLength(std::string_view data) {
  ByteReader in(data);
  in.Take(31 + 1 + 1 + 3 * 61, "the quiz heading");
  const std::uint8_t pairs = in.Byte("the pair count");
  if (pairs > kQuizMaxPairs) in.Fail("a quiz holds at most 10 pairs");
  in.Take(2 + 72 * static_cast<std::size_t>(pairs) + kCommentsBytes, "the quiz items");
  return in.position();
}

void SkipHintBlock(ByteReader& in) {
  const std::uint8_t lines = in.Byte("a hint's line count");
  in.Byte("a hint's width");
  in.Take(kLineField * lines, "a hint's lines");
}

bool FlagIsYes(std::string_view flag) { return flag.size() == 2 && flag[0] == 1 && flag[1] == 'Y'; }

std::size_t TestLength(std::string_view data) {
  ByteReader in(data);
  in.Take(31 + 1, "the test heading");
  if (FlagIsYes(in.Take(2, "the introduction flag"))) SkipHintBlock(in);
  while (in.Byte("a question mark") == 'Q') {
    const std::uint8_t lines = in.Byte("a question's line count");
    const std::uint8_t answers = in.Byte("a question's answer count");
    const bool hint = FlagIsYes(in.Take(2, "a hint flag"));
    in.Take(kLineField * (static_cast<std::size_t>(lines) + answers), "a question's lines");
    if (hint) SkipHintBlock(in);
  }
  in.Take(kCommentsBytes, "the result comments");
  return in.position();
}

}  // namespace

EmbeddingCommand EmbeddingCommandOf(std::string_view line) {
  if (line.size() < 2 || line[0] != '#') return {};
  if (line[1] == 'M') return {EmbeddedKind::kMenu, std::string(line.substr(2))};
  if (line[1] != 'Q' || line.size() < 3 || line[2] != 'T') return {};
  const std::string_view rest = AfterFirstComma(line.substr(2));
  if (rest.empty()) return {};
  const char kind = rest[0];
  const std::string name(AfterFirstComma(rest));
  if (kind == 'Q') return {EmbeddedKind::kQuiz, name};
  if (kind == 'T') return {EmbeddedKind::kTest, name};
  return {};
}

const char* EmbeddedTag(EmbeddedKind kind) {
  switch (kind) {
    case EmbeddedKind::kMenu:
      return "MNU";
    case EmbeddedKind::kQuiz:
      return "QIZ";
    case EmbeddedKind::kTest:
      return "TST";
    case EmbeddedKind::kNone:
      break;
  }
  return "";
}

const char* EmbeddedExtension(EmbeddedKind kind) {
  switch (kind) {
    case EmbeddedKind::kMenu:
      return ".MNU";
    case EmbeddedKind::kQuiz:
      return ".QIZ";
    case EmbeddedKind::kTest:
      return ".TST";
    case EmbeddedKind::kNone:
      break;
  }
  return "";
}

std::size_t EmbeddedLength(EmbeddedKind kind, std::string_view data) {
  switch (kind) {
    case EmbeddedKind::kMenu: {
      ByteReader in(data);
      const std::uint8_t n = in.Byte("the menu's chapter count");
      if (n > kMenuMaxChapters) in.Fail("a menu holds at most 9 chapters");
      const std::size_t length = MenuBodyLength(n);
      if (data.size() < length) throw FormatError("the chapter ends inside its menu", data.size());
      return length;
    }
    case EmbeddedKind::kQuiz:
      return QuizLength(data);
    case EmbeddedKind::kTest:
      return TestLength(data);
    case EmbeddedKind::kNone:
      break;
  }
  return 0;
}

}  // namespace docenta::formats
