#include "screen/font8x8.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace docenta::screen {
namespace {

// Shapes that every PC font draws alike: they fail when the table is not in code page 437 order.
TEST(Font8x8, BlockElementsAndLinesStandAtTheirCodePage437Codes) {
  struct Case {
    std::uint8_t code;
    Glyph8x8 rows;
  };
  const Case cases[] = {
      {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
      {0x00, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDC, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
      {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
  };
  for (const auto& c : cases) EXPECT_EQ(kFont8x8[c.code], c.rows) << int(c.code);
}

// The ASCII table the letters come from leaves the control codes blank; the PC draws glyphs
// there, and big letters show them.
TEST(Font8x8, ControlCodesAndDeleteKeepThePcGlyphs) {
  EXPECT_EQ(kFont8x8[0x01], (Glyph8x8{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));
  EXPECT_EQ(kFont8x8[0x03], (Glyph8x8{0x6C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0x00}));
  EXPECT_EQ(kFont8x8[0x7F], (Glyph8x8{0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}));
}

TEST(Font8x8, EveryLetterAndDigitHasAShapeOfItsOwn) {
  std::set<Glyph8x8> seen;
  const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (char c : glyphs) {
    const Glyph8x8& g = kFont8x8[static_cast<std::uint8_t>(c)];
    EXPECT_NE(g, Glyph8x8{}) << c;
    EXPECT_TRUE(seen.insert(g).second) << c;
  }
  // The double and the single box lines differ (a font's stand-ins must not be taken for them).
  EXPECT_NE(kFont8x8[0xBA], kFont8x8[0xB3]);
  EXPECT_NE(kFont8x8[0xCD], kFont8x8[0xC4]);
  EXPECT_NE(kFont8x8[0x1E], kFont8x8[0x18]);  // triangle and arrow up
}

// The fonts the table comes from keep other characters' shapes at some code points (Theta as a
// box corner, pi as the identity sign), so a big letter would show the wrong character.
TEST(Font8x8, EveryCodeAbove127ThatIsNotABlankHasAShapeOfItsOwn) {
  std::map<Glyph8x8, int> first_code;
  for (int code = 0; code < 256; ++code) {
    const auto [at, inserted] = first_code.emplace(kFont8x8[code], code);
    const bool blank = kFont8x8[code] == Glyph8x8{};
    if (code < 0x80 || blank) continue;
    EXPECT_TRUE(inserted) << std::hex << "code 0x" << code << " has the shape of 0x" << at->second;
  }
}

}  // namespace
}  // namespace docenta::screen
