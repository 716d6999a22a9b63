/*
 * Feeds byte strings to the ANSI interpreter and checks the cells, attributes and cursor they
 * leave on the visible page. Two interpreters, one taking code page 437 bytes and one UTF-8, write
 * through the same console and kit, so a test picks the one that suits its input. Colours and
 * cursor last from one Feed to the next, which is why the table tests set a known state before
 * each case.
 */
#include "screen/ansi_console.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;

class AnsiTest : public ::testing::Test {
 protected:
  // The order of these members matters: each is built from those above it, so the host comes first
  // and the interpreters last.
  FakeHost host;
  Machine pc{host, true};
  TextPage& screen = pc.display().visible();
  AnsiConsole cp437{pc.console(), pc.kit(), false};
  AnsiConsole utf8{pc.console(), pc.kit(), true};

  // Gives the raw code page 437 bytes of n cells in one row. It doesn't go on to the next row, so
  // x + n - 1 must stay within 80.
  std::string Chars(int x, int y, int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(screen.Get(x + i, y).ch));
    return out;
  }
  std::uint8_t Attr(int x, int y) const { return screen.Get(x, y).attr; }
  int X() const { return screen.cursor_x; }
  int Y() const { return screen.cursor_y; }
};

TEST_F(AnsiTest, CursorPositioning) {
  struct Case {
    const char* bytes;
    int x, y;
  };
  // Each starts from column 10, row 10.
  const Case cases[] = {
      {"\x1b[5;20H", 20, 5}, {"\x1b[3;4f", 4, 3},  {"\x1b[H", 1, 1},        {"\x1b[;7H", 7, 1},
      {"\x1b[12H", 1, 12},   {"\x1b[A", 10, 9},    {"\x1b[3A", 10, 7},      {"\x1b[20A", 10, 1},
      {"\x1b[2B", 10, 12},   {"\x1b[30B", 10, 25}, {"\x1b[5C", 15, 10},     {"\x1b[99C", 80, 10},
      {"\x1b[4D", 6, 10},    {"\x1b[40D", 1, 10},  {"\x1b[99;99H", 80, 25}, {"\x1b[6n", 10, 10},
      {"\x1b[=7h", 10, 10},  {"\x1b[?7l", 10, 10},
  };
  for (const auto& c : cases) {
    // Moves are relative and stop at the edges: from row 10, 20 up ends on row 1, and 99 right
    // ends in column 80. A missing number counts as 1, so 12H goes to column 1 of row 12.
    pc.kit().ScreenGotoXY(10, 10);
    cp437.Feed(c.bytes);
    // The + 1 skips the escape byte, which would garble the message on a terminal.
    EXPECT_EQ(X(), c.x) << c.bytes + 1;
    EXPECT_EQ(Y(), c.y) << c.bytes + 1;
  }
  EXPECT_EQ(Chars(1, 10, 80), std::string(80, ' '));  // none of them showed anything
}

TEST_F(AnsiTest, SaveAndRestoreTheCursor) {
  // The position saved is column 8, row 4; writing xx on row 20 must not disturb it.
  cp437.Feed("\x1b[4;8H\x1b[s\x1b[20;1Hxx\x1b[u!");
  EXPECT_EQ(Chars(8, 4, 1), "!");
  EXPECT_EQ(Chars(1, 20, 2), "xx");
}

TEST_F(AnsiTest, ColoursInThePcPalette) {
  struct Case {
    const char* sgr;
    std::uint8_t attr;
  };
  // ANSI and the PC swap red and blue: 31 gives 04h and 34 gives 01h. Reverse swaps the finished
  // pair, so red on green, 24h, becomes 42h. Concealed text takes its background's colour: magenta
  // on cyan gives 33h.
  const Case cases[] = {
      {"\x1b[0m", 0x07},         {"\x1b[m", 0x07},        {"\x1b[31m", 0x04},
      {"\x1b[34m", 0x01},        {"\x1b[33;44m", 0x16},   {"\x1b[1;36m", 0x0B},
      {"\x1b[1;37;41m", 0x4F},   {"\x1b[5;32m", 0x82},    {"\x1b[7m", 0x70},
      {"\x1b[0;7;31;42m", 0x42}, {"\x1b[8;35;46m", 0x33}, {"\x1b[1;30m", 0x08},
  };
  for (const auto& c : cases) {
    cp437.Feed("\x1b[0m");
    cp437.Feed(c.sgr);
    // A colour shows only in what is written after it, so a letter is put down to read the
    // attribute from.
    cp437.Feed("\x1b[1;1HQ");
    EXPECT_EQ(Attr(1, 1), c.attr) << c.sgr + 1;
  }
}

TEST_F(AnsiTest, ColoursLastUntilReset) {
  // 32 replaces only the colour: the brightness and the blue background stay, giving 1Ah.
  cp437.Feed("\x1b[1;33;44mA\x1b[32mB\x1b[0mC");
  EXPECT_EQ(Attr(1, 1), 0x1E);
  EXPECT_EQ(Attr(2, 1), 0x1A);
  EXPECT_EQ(Attr(3, 1), 0x07);
}

TEST_F(AnsiTest, EraseScreenAndLine) {
  for (int x = 1; x <= 80; ++x) screen.Set(x, 5, Cell{'#', 7});
  // The cursor's own cell is erased too, so columns 30 to 80 make 51 blanks, in the current
  // background.
  cp437.Feed("\x1b[44m\x1b[5;30H\x1b[K");
  EXPECT_EQ(Chars(28, 5, 3), "## ");
  EXPECT_EQ(Chars(30, 5, 51), std::string(51, ' '));
  EXPECT_EQ(Attr(80, 5), 0x17);
  EXPECT_EQ(X(), 30);
  // Clearing the screen also sends the cursor home, while clearing the line left it in column 30.
  cp437.Feed("\x1b[2J");
  EXPECT_EQ(Chars(1, 5, 3), "   ");
  EXPECT_EQ(Attr(1, 1), 0x17);
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(Y(), 1);
}

TEST_F(AnsiTest, SequencesSplitAcrossPieces) {
  const std::string stream = "\x1b[1;31mR\x1b[3;5HX\x1b[0m\xe2\x94\x80!";
  // Every cut is tried, the empty first and last pieces included, so some fall inside an escape
  // sequence and some inside the three bytes of the line character, which must become the single
  // code C4h.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    screen.Fill(Cell{});
    pc.kit().ScreenGotoXY(1, 1);
    utf8.Feed("\x1b[0m");
    utf8.Feed(stream.substr(0, cut));
    utf8.Feed(stream.substr(cut));
    EXPECT_EQ(Chars(1, 1, 1), "R") << cut;
    EXPECT_EQ(Attr(1, 1), 0x0C) << cut;
    EXPECT_EQ(Chars(5, 3, 3), "X\xC4!") << cut;
    EXPECT_EQ(Attr(6, 3), 0x07) << cut;
  }
  // Byte by byte too.
  screen.Fill(Cell{});
  pc.kit().ScreenGotoXY(1, 1);
  for (char c : stream) utf8.Feed(std::string(1, c));
  EXPECT_EQ(Chars(5, 3, 3), "X\xC4!");
}

TEST_F(AnsiTest, Utf8IsMappedToCodePage437) {
  // The three bytes of the euro sign give one question mark, not three. The literal is split
  // because a or b right after a hex escape would be read as more of its digits.
  utf8.Feed(
      "\xe2\x95\x94\xe2\x95\x90\xc3\xa9\xe2\x82\xac\xff"
      "a\xc3"
      "b");
  // ╔ ═ é, then € (no glyph), an invalid byte, a, a broken sequence, b
  EXPECT_EQ(Chars(1, 1, 8), "\xC9\xCD\x82??a?b");
}

TEST_F(AnsiTest, WithoutUtf8BytesAreCodePage437) {
  cp437.Feed("\xC9\xCD\xBB\x82");
  EXPECT_EQ(Chars(1, 1, 4), "\xC9\xCD\xBB\x82");
}

TEST_F(AnsiTest, ControlCharactersAndTabs) {
  // Tab stops are 8 columns apart: after ab the tab fills up to column 8, and c lands in column 9.
  // The final 1Ah must leave no character behind.
  cp437.Feed("ab\tc\r\nd\te\bf\x1a");
  EXPECT_EQ(Chars(1, 1, 9), "ab      c");
  EXPECT_EQ(Chars(1, 2, 10), "d       f ");  // e overwritten by f
  cp437.Feed("\x1b[1;80H\t");                // a tab in the last column wraps like any blank
  EXPECT_EQ(X(), 1);
  EXPECT_EQ(Y(), 2);
  cp437.Feed("\a");
  EXPECT_EQ(host.bells, 1);
}

TEST_F(AnsiTest, OutputWrapsAndScrollsThroughTheConsole) {
  screen.Set(1, 1, Cell{'T', 7});
  // a and b fill columns 79 and 80 of the last row; the wrap scrolls the screen, so they end up on
  // row 24 and c starts row 25.
  cp437.Feed("\x1b[25;79Habc");
  EXPECT_EQ(Chars(79, 24, 2), "ab");
  EXPECT_EQ(Chars(1, 25, 1), "c");
  EXPECT_EQ(Chars(1, 1, 1), " ");  // row 1 scrolled away
}

TEST_F(AnsiTest, AnEscapeWithoutABracketIsShown) {
  // The byte after the escape decides: without a bracket both bytes are shown, the escape as
  // character 1Bh.
  cp437.Feed("\x1bZ");
  EXPECT_EQ(Chars(1, 1, 2), "\x1bZ");
}

}  // namespace
}  // namespace docenta::screen
