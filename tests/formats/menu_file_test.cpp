/*
 * Checks that WriteMenu and the two parsers agree on the menu format, with and without the
 * four-byte tag. Random menus go out to bytes and back, fixed ones pin the offsets, and oversized
 * or damaged ones must end in FormatError. The generators draw from one seeded engine passed by
 * reference, so each run repeats the same menus.
 */
#include "formats/menu_file.h"

#include <gtest/gtest.h>

#include <random>

namespace docenta::formats {
namespace {

// Lengths run from 0 to max inclusive and characters take any byte value, so zeros and high bytes
// must survive the round trip too.
std::string RandomText(std::mt19937& rng, std::size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

MenuDefinition RandomMenu(std::mt19937& rng) {
  MenuDefinition m;
  m.heading = RandomText(rng, kMenuHeadingCapacity);
  m.title = RandomText(rng, kMenuHeadingCapacity);
  m.subtitle = RandomText(rng, kMenuHeadingCapacity);
  for (std::uint8_t* b :
       {&m.heading_fore, &m.heading_back, &m.screen_back, &m.high_fore, &m.high_back, &m.norm_fore,
        &m.norm_back, &m.frame_fore, &m.frame_style}) {
    *b = static_cast<std::uint8_t>(rng());
  }
  const std::size_t n = rng() % (kMenuMaxChapters + 1);
  for (std::size_t i = 0; i < n; ++i) {
    m.entries.push_back(
        {RandomText(rng, kMenuItemCapacity), RandomText(rng, kMenuChapterCapacity)});
  }
  return m;
}

TEST(MenuFile, RandomMenusComeBackFromTheirBytesInBothForms) {
  std::mt19937 rng(137);
  for (int i = 0; i < 300; ++i) {
    const MenuDefinition m = RandomMenu(rng);
    const Bytes file = WriteMenu(m);
    ASSERT_EQ(file.size(), 4 + MenuBodyLength(static_cast<std::uint8_t>(m.entries.size())));
    ASSERT_EQ(ParseMenuFile(file), m);
    const Bytes body = WriteMenu(m, false);
    ASSERT_EQ(body, file.substr(4));
    ByteReader in(body);
    ASSERT_EQ(ParseMenuBody(in), m);
    // Nothing may be left over: a caller reading on from this reader must find the data after the
    // menu.
    ASSERT_TRUE(in.AtEnd());
  }
}

TEST(MenuFile, EntriesStartAt137AndTake44BytesEach) {
  MenuDefinition m;
  m.frame_style = 7;
  m.entries = {{"One", "CH1"}, {"Two", "CH2"}};
  const Bytes b = WriteMenu(m);
  // An entry is a 31-byte item field and a 13-byte chapter field, each with its length byte, so
  // the second entry starts at 137 + 44 = 181.
  EXPECT_EQ(b.size(), 137u + 88u);
  EXPECT_EQ(b[136], 7);
  EXPECT_EQ(b.substr(137, 4), std::string("\x03One"));
  // The literal is split because C is a hex digit and would otherwise be taken into the \x03
  // escape.
  EXPECT_EQ(b.substr(137 + 31, 4), std::string("\x03"
                                               "CH1"));
  EXPECT_EQ(b.substr(137 + 44, 4), std::string("\x03Two"));
}

TEST(MenuFile, CapacitiesAreCheckedBeforeWriting) {
  MenuDefinition m;
  m.entries.assign(10, {"x", "y"});
  EXPECT_THROW(WriteMenu(m), FormatError);
  // The length byte leaves room for 30 item characters and 12 chapter characters; both cases are
  // one over.
  m.entries.assign(1, {std::string(31, 'i'), "y"});
  EXPECT_THROW(WriteMenu(m), FormatError);
  m.entries.assign(1, {"x", std::string(13, 'c')});
  EXPECT_THROW(WriteMenu(m), FormatError);
  EXPECT_EQ(MenuProblems(m).size(), 1u);
}

TEST(MenuFile, FilesOutsideTheFormatAreRefused) {
  MenuDefinition m;
  m.entries = {{"One", "CH1"}};
  const Bytes good = WriteMenu(m);
  Bytes wrong_tag = good;
  wrong_tag[1] = 'S';
  Bytes ten = good;
  // Offset 4, right after the tag, holds the entry count.
  ten[4] = 10;
  EXPECT_THROW(ParseMenuFile(wrong_tag), FormatError);
  EXPECT_THROW(ParseMenuFile(ten), FormatError);
  EXPECT_THROW(ParseMenuFile(good.substr(0, good.size() - 1)), FormatError);
  EXPECT_THROW(ParseMenuFile(good.substr(0, 4)), FormatError);
}

TEST(MenuFile, RandomBytesGiveAMenuOrAFormatError) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    Bytes b = KindTag("MNU");
    b.resize(4 + rng() % 600);
    // Counts are drawn from 0 to 11, so both accepted and refused ones come up often. The tag
    // stays intact to get the parser past its first check.
    for (std::size_t k = 4; k < b.size(); ++k)
      b[k] = static_cast<char>(rng() % (k == 4 ? 12 : 256));
    try {
      const MenuDefinition m = ParseMenuFile(b);
      EXPECT_LE(m.entries.size(), kMenuMaxChapters);
    } catch (const FormatError&) {
    }
  }
}

}  // namespace
}  // namespace docenta::formats
