#include "render/font8x16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace docenta::render {
namespace {

// Every glyph of the committed table against the console fonts it was made from: the generator
// rebuilds the table from the fonts and compares it with the committed file.
TEST(Font8x16, TheTableIsWhatTheGeneratorMakesOfTheConsoleFonts) {
  const std::string command = std::string("python3 ") + DOCENTA_SOURCE_DIR +
                              "/tools/make_font8x16.py --check " + DOCENTA_SOURCE_DIR +
                              "/src/render/font8x16.cpp";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Shapes that every VGA font draws alike: they fail when the table is not in code page 437
// order or a row is out of place.
TEST(Font8x16, KnownShapesStandAtTheirCodePage437Codes) {
  struct Case {
    std::uint8_t code;
    Glyph8x16 rows;
  };
  const Case cases[] = {
      {' ', {}},
      {0x00, {}},
      {'A', {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0}},
      {0xDB,
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF}},
      {0xDC, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      // Seven rows: the upper half block leaves the middle row blank, as the VGA's own does.
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xDD,
       {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
        0xF0}},
      {0xB3,
       {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
        0x18}},
      {0xC4, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xCD, {0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(kFont8x16[c.code], c.rows) << int(c.code);
}

// A font's stand-ins (a single line for a double one, an arrow for a triangle) must not be
// taken for a glyph; every character but the blanks has a shape of its own.
TEST(Font8x16, EveryCodeThatIsNotABlankHasAShapeOfItsOwn) {
  std::map<Glyph8x16, int> first_code;
  const std::set<int> blanks = {0x00, 0x20, 0xFF};
  for (int code = 0; code < 256; ++code) {
    const bool blank = kFont8x16[code] == Glyph8x16{};
    EXPECT_EQ(blank, blanks.count(code) == 1) << std::hex << code;
    const auto [at, inserted] = first_code.emplace(kFont8x16[code], code);
    if (!blank) {
      EXPECT_TRUE(inserted) << std::hex << code << " looks like " << at->second;
    }
  }
}

}  // namespace
}  // namespace docenta::render
