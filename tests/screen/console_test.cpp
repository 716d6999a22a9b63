/*
 * Drives the text console through a fake host and checks what reaches the visible page, the typed
 * line and the speaker. Output goes from Write through the current colours and window to the
 * page's cells, and input goes from the host's scripted keys through ReadKey or ReadLine, which
 * echoes to the same page. Cursor position lives on the page itself, so tests set it there and
 * read it back there.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;

class ConsoleTest : public ::testing::Test {
 protected:
  FakeHost host;
  Machine pc{host, true};
  // Both references point into pc, which must therefore be declared before them.
  Console& console = pc.console();
  TextPage& screen = pc.display().visible();

  std::string Chars(int x, int y, int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(screen.Get(x + i, y).ch));
    return out;
  }
  // Sets the page's cursor behind the console's back; the tests rely on the console picking it up
  // from there at the next write.
  void Cursor(int x, int y) {
    screen.cursor_x = x;
    screen.cursor_y = y;
  }
};

TEST_F(ConsoleTest, ColourRule) {
  struct Case {
    int fore, back;
    std::uint8_t attr;
  };
  // The low four bits of the foreground are its colour, and any higher bit turns on the blink, bit
  // 7: 31 on 2 gives 80h + 20h + 0Fh = AFh. The background keeps only its low three bits, so 12
  // becomes 4.
  const Case cases[] = {
      {7, 0, 0x07},  {14, 1, 0x1E},  {15, 12, 0x4F},  {16, 0, 0x80},
      {31, 2, 0xAF}, {143, 4, 0xCF}, {0x4E, 3, 0xBE},
  };
  for (const auto& c : cases) {
    console.TextColour(static_cast<std::uint8_t>(c.fore));
    console.TextBackground(static_cast<std::uint8_t>(c.back));
    EXPECT_EQ(console.Attr(), c.attr) << c.fore << " on " << c.back;
  }
  console.TextColour(143);
  console.TextColour(3);  // the blink goes with the colour, the background stays
  EXPECT_EQ(console.Attr(), 0x33);
}

TEST_F(ConsoleTest, WritesAtTheCursorInTheConsoleColours) {
  console.TextColour(14);
  console.TextBackground(1);
  Cursor(5, 3);
  console.Write("Hi");
  EXPECT_EQ(Chars(5, 3, 2), "Hi");
  EXPECT_EQ(screen.Get(6, 3).attr, 0x1E);
  EXPECT_EQ(screen.cursor_x, 7);
  console.WriteLine("!");
  EXPECT_EQ(screen.cursor_x, 1);
  EXPECT_EQ(screen.cursor_y, 4);
}

TEST_F(ConsoleTest, WrapsAtTheRightEdge) {
  Cursor(79, 2);
  console.Write("abc");
  EXPECT_EQ(Chars(79, 2, 2), "ab");
  EXPECT_EQ(Chars(1, 3, 1), "c");
  EXPECT_EQ(screen.cursor_x, 2);
  EXPECT_EQ(screen.cursor_y, 3);
}

TEST_F(ConsoleTest, ScrollsUpBelowTheBottom) {
  console.TextBackground(2);
  // Each row gets its own letter, A on row 1 to Y on row 25, so a scroll shows as letters moving
  // up.
  for (int y = 1; y <= 25; ++y) screen.Set(1, y, Cell{static_cast<std::uint8_t>('A' + y - 1), 7});
  Cursor(1, 25);
  console.Write("\nz");
  EXPECT_EQ(Chars(1, 1, 1), "B");  // row 1 went off the top
  EXPECT_EQ(Chars(1, 24, 1), "Y");
  EXPECT_EQ(Chars(1, 25, 2), "z ");
  EXPECT_EQ(screen.Get(40, 25).attr, AttrOf(7, 2));  // the new row in the console colours
  // Writing into the last cell of the screen scrolls at once.
  Cursor(80, 25);
  console.Write("e");
  EXPECT_EQ(screen.Get(80, 24).ch, 'e');
  EXPECT_EQ(screen.cursor_x, 1);
  EXPECT_EQ(screen.cursor_y, 25);
}

TEST_F(ConsoleTest, ControlCharacters) {
  Cursor(10, 5);
  // After ab the cursor is in column 12; the backspace puts it on the b, which c then replaces.
  console.Write("ab\bc");
  EXPECT_EQ(Chars(10, 5, 2), "ac");  // backspace moves back without erasing
  console.Write("\rX");
  EXPECT_EQ(Chars(1, 5, 1), "X");
  console.Write("\nY");
  EXPECT_EQ(Chars(2, 6, 1), "Y");  // line feed keeps the column
  console.Write("\a");
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(screen.cursor_x, 3);
  Cursor(1, 7);
  // At the left edge a backspace stays put and doesn't climb to the row above.
  console.Write("\b");
  EXPECT_EQ(screen.cursor_x, 1);
}

TEST_F(ConsoleTest, WindowLimitsWrapScrollAndClear) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) screen.Set(x, y, Cell{'.', 7});
  console.TextBackground(4);
  // The corners are included, so this window has 5 columns and 2 rows. Setting it also moves the
  // cursor to its top left cell.
  console.Window(10, 5, 14, 6);
  EXPECT_EQ(screen.cursor_x, 10);
  EXPECT_EQ(screen.cursor_y, 5);
  console.ClrScr();
  EXPECT_EQ(Chars(9, 5, 7), ".     .");
  EXPECT_EQ(screen.Get(12, 6).attr, AttrOf(7, 4));
  console.Write("abcdefghijklm");  // 5 a row, two rows, scrolled twice
  // abcde fills the upper row and fghij the lower; once j fills the last cell the window scrolls,
  // abcde is lost and klm goes below fghij.
  EXPECT_EQ(Chars(10, 5, 5), "fghij");
  EXPECT_EQ(Chars(10, 6, 5), "klm  ");
  EXPECT_EQ(Chars(9, 4, 7), ".......");
  EXPECT_EQ(Chars(15, 5, 1), ".");
  console.Window(0, 1, 90, 25);  // refused
  // The carriage return shows which window is in force: column 10 means the refused call left the
  // old one alone.
  console.Write("\r");
  EXPECT_EQ(screen.cursor_x, 10);
}

TEST_F(ConsoleTest, ReadKeyGivesZeroThenTheScanCode) {
  // A key without a character takes two reads, 0 and then its scan code, and between them
  // KeyPressed must report that the second is waiting.
  host.Key(0, 72);
  host.Key('a', 30);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 72);
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_FALSE(console.KeyPressed());
  // E0h in place of the character must read as 0 too, or callers would take it for a letter.
  pc.input().keys.Push({0xE0, 80});  // the grey Down key
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 80);
}

TEST_F(ConsoleTest, ReadLineEchoesEditsAndEnds) {
  console.TextColour(1);
  console.TextBackground(3);
  Cursor(20, 10);
  host.Type("abd");
  // The backspace removes d from both the line and the screen, so c takes its column.
  host.Key(8, 14);
  host.Key(0, 75);  // Left: ignored
  host.Type("c");
  host.Key(13, 28);
  EXPECT_EQ(console.ReadLine(), "abc");
  EXPECT_EQ(Chars(20, 10, 4), "abc ");
  EXPECT_EQ(screen.Get(22, 10).attr, AttrOf(1, 3));
  EXPECT_EQ(screen.cursor_x, 1);
  EXPECT_EQ(screen.cursor_y, 11);
}

TEST_F(ConsoleTest, ReadLineKeepsAtMostMaxCharacters) {
  Cursor(1, 1);
  host.Type("abcdef");
  host.Key(13);
  // Keys beyond the limit are taken and dropped, and Enter still ends the line.
  EXPECT_EQ(console.ReadLine(3), "abc");
  EXPECT_EQ(Chars(1, 1, 7), "abc    ");  // what did not fit was not echoed
  EXPECT_EQ(screen.cursor_y, 2);
}

TEST_F(ConsoleTest, ReadLineBackspaceAtTheStartDoesNothing) {
  Cursor(5, 5);
  // The p stands for text that was there before the input, which a backspace on an empty line must
  // not erase.
  screen.Set(4, 5, Cell{'p', 7});
  host.Key(8);
  host.Type("x");
  host.Key(13);
  EXPECT_EQ(console.ReadLine(), "x");
  EXPECT_EQ(Chars(4, 5, 2), "px");
}

TEST_F(ConsoleTest, ReadLineBackspaceAcrossAWrap) {
  Cursor(79, 3);
  // a and b fill columns 79 and 80, and c wraps to row 4. The second backspace must therefore step
  // back up to column 80 of row 3.
  host.Type("abc");
  host.Key(8);
  host.Key(8);
  host.Key(13);
  EXPECT_EQ(console.ReadLine(), "a");
  EXPECT_EQ(Chars(79, 3, 2), "a ");
  EXPECT_EQ(Chars(1, 4, 1), " ");
}

TEST_F(ConsoleTest, SoundGoesToTheSpeaker) {
  console.Sound(440);
  // The PC timer divides about 1193182 Hz by a 16-bit number; 18 Hz would need 66288, more than
  // 65535.
  console.Sound(18);  // too low for the timer: ignored
  console.NoSound();
  // Three calls leave two events, so the refused tone reached the host neither as a sound nor as a
  // stop.
  ASSERT_EQ(host.sounds.size(), 2u);
  EXPECT_EQ(host.sounds[0].kind, host::SpeakerEvent::Kind::Tone);
  EXPECT_EQ(host.sounds[0].hz, 440);
  EXPECT_EQ(host.sounds[1].kind, host::SpeakerEvent::Kind::Off);
}

}  // namespace
}  // namespace docenta::screen
