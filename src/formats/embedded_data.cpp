/*
 * Tells from a command line's text whether a data block follows it in the chapter, and how many
 * bytes that block takes. EmbeddingCommandOf turns the line into a kind and a file name, and the
 * kind then selects the tag, the extension or the way of measuring. A menu's length is computed
 * from its count byte, while quiz and test records are parsed and the size the parser reports is
 * used. No state is kept between calls.
 */
#include "formats/embedded_data.h"

#include "formats/byte_io.h"
#include "formats/menu_file.h"
#include "formats/quiz_file.h"
#include "formats/test_file.h"

namespace docenta::formats {
namespace {

// Everything up to and including the first comma goes; nothing when there is none.
std::string_view AfterFirstComma(std::string_view s) {
  const auto comma = s.find(',');
  return comma == std::string_view::npos ? s : s.substr(comma + 1);
}

// The records are measured by reading them as the player does, so that what the toolkit embeds
// and what the player takes back are the same bytes.
template <typename Parse>
std::size_t RecordLength(const Parse& read, const char* what) {
  switch (read.error) {
    case RecordError::kNone:
      return read.size;
    case RecordError::kTruncated:
      throw FormatError(std::string("the chapter ends inside its ") + what, 0);
    case RecordError::kWrongTag:
    case RecordError::kOutOfRange:
      break;
  }
  throw FormatError(std::string("a mode or a count outside the ") + what + " format", 0);
}

}  // namespace

EmbeddingCommand EmbeddingCommandOf(std::string_view line) {
  if (line.size() < 2 || line[0] != '#') return {};
  if (line[1] == 'M') return {EmbeddedKind::kMenu, std::string(line.substr(2))};
  if (line[1] != 'Q' || line.size() < 3 || line[2] != 'T') return {};
  // For "#QT,Q,UNIT1" the text from the T on is "T,Q,UNIT1". The first cut leaves "Q,UNIT1", whose
  // first letter is the kind, and the second leaves the name "UNIT1".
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

std::string EmbeddedExtension(EmbeddedKind kind) {
  const std::string tag = EmbeddedTag(kind);
  return tag.empty() ? tag : "." + tag;
}

std::size_t EmbeddedLength(EmbeddedKind kind, std::string_view data) {
  switch (kind) {
    case EmbeddedKind::kMenu: {
      ByteReader in(data);
      const std::uint8_t n = in.Byte("the menu's chapter count");
      if (n > kMenuMaxChapters) in.Fail("a menu holds at most 9 chapters");
      const std::size_t length = MenuBodyLength(n);
      // Three chapters need 133 + 44 * 3 = 265 bytes. The formula looks only at the count, so this
      // comparison is what establishes that the block fits in data.
      if (data.size() < length) throw FormatError("the chapter ends inside its menu", data.size());
      return length;
    }
    case EmbeddedKind::kQuiz:
      return RecordLength(ParseQuizRecord(ByteSpan(data)), "quiz");
    case EmbeddedKind::kTest:
      return RecordLength(ParseTestRecord(ByteSpan(data)), "test");
    case EmbeddedKind::kNone:
      break;
  }
  return 0;
}

}  // namespace docenta::formats
