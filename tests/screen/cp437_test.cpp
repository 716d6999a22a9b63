/*
 * Checks the conversions between code page 437 bytes, Unicode code points and UTF-8. The byte
 * table is spot-checked and then sent through both directions, so the two mappings have to agree
 * with each other. The decoder is tested with hand-picked sequences, including malformed and
 * cut-off ones, and then with random bytes whose accepted characters are encoded again and
 * compared with the input.
 */
#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace docenta::screen {
namespace {

// Bytes below 0x20 must give the PC's picture characters instead of control codes: 0x0D is a note
// here, not a carriage return.
TEST(Cp437, MapsPcGlyphs) {
  struct Case {
    // An int, so that a failure prints a hex number; a uint8_t would be streamed as a raw
    // character.
    int ch;
    char32_t cp;
  };
  const Case cases[] = {
      {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0D, U'♪'},      {0x10, U'►'},
      {0x11, U'◄'}, {0x18, U'↑'}, {0x1A, U'→'}, {0x1B, U'←'}, {0x1F, U'▼'},      {0x20, U' '},
      {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'},      {0xB3, U'│'},
      {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'}, {0xDF, U'▀'},      {0xE1, U'ß'},
      {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.ch)), c.cp) << std::hex << c.ch;
}

// This holds only if the 256 code points are all different: two bytes sharing one would both come
// back as the same byte.
TEST(Cp437, EveryByteComesBackFromUnicode) {
  for (int ch = 0; ch < 256; ++ch)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(ch))), ch) << ch;
}

// The way back accepts more than the table gives out: ß and β both lead to 0xE1, though 0xE1
// itself maps to ß. A character without a counterpart gives -1, which no byte value can be
// confused with.
TEST(Cp437, MapsAlternativesAndRefusesTheRest) {
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);  // ohm sign
  EXPECT_EQ(UnicodeToCp437(U'“'), '"');
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), -1);
}

TEST(Cp437, ConvertsTextToUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB A\x01"), "╔═╗ A☺");
  std::string out;
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

// length is the number of bytes to move on by: the whole character when complete, the rejected
// part when invalid, and 0 when more input is needed.
struct Utf8Case {
  const char* name;
  std::string bytes;
  Utf8Character::Kind kind;
  char32_t code_point;
  std::size_t length;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, IsStrict) {
  const Utf8Case& c = GetParam();
  const Utf8Character got = DecodeUtf8(c.bytes);
  EXPECT_EQ(got.kind, c.kind);
  EXPECT_EQ(got.length, c.length);
  // The code point is compared only for complete characters; the 0 in the other rows is a filler.
  if (c.kind == Utf8Character::Kind::Complete) {
    EXPECT_EQ(static_cast<std::uint32_t>(got.code_point), static_cast<std::uint32_t>(c.code_point));
  }
}

using K = Utf8Character::Kind;
// An invalid sequence gives up only the bytes that could have begun a character. E2 95 followed by
// A drops two bytes, so that A is decoded next, while E0 80 80 drops one, because 80 may not
// follow E0. The literals are split before A because a hex escape would otherwise swallow it as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(Utf8Case{"Ascii", "ab", K::Complete, U'a', 1},
                      Utf8Case{"TwoBytes", "\xC3\xA9x", K::Complete, U'\u00E9', 2},
                      Utf8Case{"ThreeBytes", "\xE2\x95\x90", K::Complete, U'\u2550', 3},
                      Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", K::Complete, U'\U0001F600', 4},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", K::Complete, U'\U0010FFFF',
                               4},
                      Utf8Case{"OverlongTwo", "\xC0\x80", K::Invalid, 0, 1},
                      Utf8Case{"OverlongThree", "\xE0\x80\x80", K::Invalid, 0, 1},
                      Utf8Case{"OverlongFour", "\xF0\x8F\xBF\xBF", K::Invalid, 0, 1},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", K::Invalid, 0, 1},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", K::Invalid, 0, 1},
                      Utf8Case{"NoSuchLead", "\xF5\x80", K::Invalid, 0, 1},
                      Utf8Case{"LoneContinuation", "\x80", K::Invalid, 0, 1},
                      Utf8Case{"BrokenAfterTwo",
                               "\xE2\x95"
                               "A",
                               K::Invalid, 0, 2},
                      Utf8Case{"BrokenAtOnce",
                               "\xE2"
                               "A",
                               K::Invalid, 0, 1},
                      Utf8Case{"NeedsMore", "\xE2\x95", K::NeedMore, 0, 0},
                      Utf8Case{"Empty", "", K::NeedMore, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Random bytes: the decoder always moves on, never reads past the end, and what it accepts is
// exactly the shortest encoding of a Unicode scalar value (no overlong forms, no surrogates).
TEST(Utf8Decoding, RandomBytesAreReadSafelyAndStrictly) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(437);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(1 + random() % 12, '\0');
    // About one byte in four is forced into 0x80 to 0xBF, the continuation range, so that
    // multi-byte sequences turn up more often than by pure chance.
    for (char& c : bytes)
      c = static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x40 : random());
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::string_view rest = std::string_view(bytes).substr(i);
      const Utf8Character c = DecodeUtf8(rest);
      if (c.kind == Utf8Character::Kind::NeedMore) {
        // The longest character takes four bytes, so at most three can be an unfinished one.
        ASSERT_LT(rest.size(), 4u);
        // NeedMore comes with length 0, so going on would decode the same bytes for ever.
        break;
      }
      // An ASSERT, since a zero length would keep this loop from ending.
      ASSERT_GE(c.length, 1u);
      ASSERT_LE(c.length, rest.size());
      if (c.kind == Utf8Character::Kind::Complete) {
        std::string again;
        AppendUtf8(again, c.code_point);
        // Encoding again exposes overlong forms: if C0 80 were accepted as code point 0, it would
        // come back as the single byte 00 and differ.
        EXPECT_EQ(again, rest.substr(0, c.length));
        EXPECT_FALSE(c.code_point >= 0xD800 && c.code_point <= 0xDFFF);
        EXPECT_LE(static_cast<std::uint32_t>(c.code_point), 0x10FFFFu);
      }
      i += c.length;
    }
  }
}

}  // namespace
}  // namespace docenta::screen
