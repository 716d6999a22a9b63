#include "screen/cp437.h"

#include <gtest/gtest.h>

namespace docenta::screen {
namespace {

TEST(Cp437, MapsPcGlyphs) {
  struct Case {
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

TEST(Cp437, EveryByteComesBackFromUnicode) {
  for (int ch = 0; ch < 256; ++ch)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(ch))), ch) << ch;
}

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

}  // namespace
}  // namespace docenta::screen
