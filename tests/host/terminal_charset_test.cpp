#include "host/terminal_charset.h"

#include <gtest/gtest.h>

namespace docenta::host {
namespace {

bool Latin1(char32_t c) { return c < 0x100; }
bool AsciiOnly(char32_t c) { return c < 0x80; }

TerminalGlyph Line(char letter) { return {TerminalGlyph::Kind::LineDrawing, U' ', letter}; }
TerminalGlyph Char(char32_t c) { return {TerminalGlyph::Kind::Character, c, 0}; }

// Lines by the arms they have (double lines as the terminal's single ones), shades, blocks
// and the menu pointer from the alternate set; letters the set has as they are; the rest
// as ASCII.
TEST(TerminalCharset, PcCharactersOnATerminalWithoutUtf8) {
  struct Case {
    std::uint8_t cp437;
    TerminalGlyph latin1, ascii;
  };
  for (const Case& c : {
           Case{0xC4, Line('q'), Line('q')},  // ─
           Case{0xCD, Line('q'), Line('q')},  // ═
           Case{0xB3, Line('x'), Line('x')},  // │
           Case{0xBA, Line('x'), Line('x')},  // ║
           Case{0xDA, Line('l'), Line('l')},  // ┌
           Case{0xC9, Line('l'), Line('l')},  // ╔
           Case{0xBF, Line('k'), Line('k')},  // ┐
           Case{0xBB, Line('k'), Line('k')},  // ╗
           Case{0xC0, Line('m'), Line('m')},  // └
           Case{0xBC, Line('j'), Line('j')},  // ╝
           Case{0xC3, Line('t'), Line('t')},  // ├
           Case{0xB9, Line('u'), Line('u')},  // ╣
           Case{0xD1, Line('w'), Line('w')},  // ╤
           Case{0xCF, Line('v'), Line('v')},  // ╧
           Case{0xD7, Line('n'), Line('n')},  // ╫
           Case{0xB1, Line('a'), Line('a')},  // ▒
           Case{0xDB, Line('0'), Line('0')},  // █
           Case{0x10, Line('+'), Line('+')},  // ► the menu pointer
           Case{0x1F, Line('.'), Line('.')},  // ▼
           Case{0x82, Char(U'é'), Char(U'e')}, Case{0x8E, Char(U'Ä'), Char(U'A')},
           Case{0xF8, Char(U'°'), Line('f')},  Case{0x9C, Char(U'£'), Line('}')},
           Case{0xE0, Char(U'a'), Char(U'a')},  // α: no Latin-1 letter
           Case{0x41, Char(U'A'), Char(U'A')}, Case{0x00, Char(U' '), Char(U' ')},
       }) {
    EXPECT_EQ(NonUnicodeGlyph(c.cp437, Latin1), c.latin1) << int{c.cp437};
    EXPECT_EQ(NonUnicodeGlyph(c.cp437, AsciiOnly), c.ascii) << int{c.cp437};
  }
}

}  // namespace
}  // namespace docenta::host
