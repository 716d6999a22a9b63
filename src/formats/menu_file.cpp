/*
 * Converts a menu definition to and from its fixed-width byte form, with or without the kind tag.
 * ParseMenuFile checks the tag and hands over to ParseMenuBody, which can also continue from a
 * reader already placed inside a chapter. WriteMenu does the same in reverse: it runs MenuProblems
 * first and passes a good definition to WriteMenuUnchecked, which does the writing. The parser and
 * the writer must list the fields in the same order.
 */
#include "formats/menu_file.h"

namespace docenta::formats {
namespace {

// Field widths count the length byte as well as the text, so a heading of up to 40 characters
// takes 41 bytes. The capacities without the extra byte are what CheckLength compares against.
constexpr std::size_t kHeadingField = kMenuHeadingCapacity + 1;
constexpr std::size_t kItemField = kMenuItemCapacity + 1;
constexpr std::size_t kChapterField = kMenuChapterCapacity + 1;

void CheckLength(std::vector<std::string>& problems, const std::string& value, std::size_t capacity,
                 const std::string& what) {
  if (value.size() > capacity) {
    problems.push_back(what + " \"" + value + "\" is longer than " + std::to_string(capacity) +
                       " characters");
  }
}

}  // namespace

// The fixed part is the count byte, three 41-byte headings and nine single bytes: 1 + 123 + 9 =
// 133. Each entry adds 31 + 13 = 44, so a full menu of nine takes 529. A change to a field width
// or to the list of fields must be carried into these constants.
std::size_t MenuBodyLength(std::uint8_t chapter_count) {
  return kMenuBodyFixedBytes + kMenuEntryBytes * chapter_count;
}

MenuDefinition ParseMenuBody(ByteReader& in) {
  MenuDefinition m;
  const std::uint8_t n = in.Byte("the chapter count");
  // Refused before the entries are read, since the count alone decides how many the loop below
  // takes.
  if (n > kMenuMaxChapters) {
    in.Fail("a menu holds at most 9 chapters, this one says " + std::to_string(n));
  }
  m.heading = in.LengthPrefixed(kHeadingField, "the screen heading");
  m.title = in.LengthPrefixed(kHeadingField, "the menu title");
  m.subtitle = in.LengthPrefixed(kHeadingField, "the menu subtitle");
  m.heading_fore = in.Byte("the heading foreground");
  m.heading_back = in.Byte("the heading background");
  m.screen_back = in.Byte("the screen background");
  m.high_fore = in.Byte("the highlight foreground");
  m.high_back = in.Byte("the highlight background");
  m.norm_fore = in.Byte("the normal foreground");
  m.norm_back = in.Byte("the normal background");
  m.frame_fore = in.Byte("the frame colour");
  m.frame_style = in.Byte("the frame style");
  for (std::uint8_t i = 0; i < n; ++i) {
    MenuEntryRecord e;
    e.item = in.LengthPrefixed(kItemField, "a menu item");
    e.chapter = in.LengthPrefixed(kChapterField, "a chapter name");
    m.entries.push_back(std::move(e));
  }
  return m;
}

MenuDefinition ParseMenuFile(std::string_view bytes) {
  if (!HasKindTag(bytes, "MNU")) throw FormatError("not a menu file (no MNU tag)", 0);
  ByteReader in(bytes, 4);
  return ParseMenuBody(in);
}

std::vector<std::string> MenuProblems(const MenuDefinition& m) {
  std::vector<std::string> problems;
  if (m.entries.size() > kMenuMaxChapters) {
    problems.push_back("a menu holds at most 9 chapters, this one " +
                       std::to_string(m.entries.size()));
  }
  CheckLength(problems, m.heading, kMenuHeadingCapacity, "the heading");
  CheckLength(problems, m.title, kMenuHeadingCapacity, "the title");
  CheckLength(problems, m.subtitle, kMenuHeadingCapacity, "the subtitle");
  for (const auto& e : m.entries) {
    CheckLength(problems, e.item, kMenuItemCapacity, "the item");
    CheckLength(problems, e.chapter, kMenuChapterCapacity, "the chapter name");
  }
  return problems;
}

Bytes WriteMenu(const MenuDefinition& m, bool with_tag) {
  // Only the first problem reaches the caller, in the order MenuProblems finds them: the count,
  // the headings, then the entries. Call MenuProblems directly to get the full list.
  if (const auto problems = MenuProblems(m); !problems.empty()) {
    throw FormatError(problems.front(), 0);
  }
  return WriteMenuUnchecked(m, with_tag ? "MNU" : "");
}

Bytes WriteMenuUnchecked(const MenuDefinition& m, std::string_view tag) {
  Bytes out;
  if (!tag.empty()) out += KindTag(tag);
  // Only the count wraps: with 260 entries this byte is 4, but the loop below still writes all
  // 260.
  PutByte(out, static_cast<std::uint8_t>(m.entries.size()));
  PutLengthPrefixed(out, m.heading, kHeadingField);
  PutLengthPrefixed(out, m.title, kHeadingField);
  PutLengthPrefixed(out, m.subtitle, kHeadingField);
  for (std::uint8_t b : {m.heading_fore, m.heading_back, m.screen_back, m.high_fore, m.high_back,
                         m.norm_fore, m.norm_back, m.frame_fore, m.frame_style}) {
    PutByte(out, b);
  }
  for (const auto& e : m.entries) {
    PutLengthPrefixed(out, e.item, kItemField);
    PutLengthPrefixed(out, e.chapter, kChapterField);
  }
  return out;
}

}  // namespace docenta::formats
