/*
 * Checks how one line of script text reaches the screen: its colour codes, hot words between bars,
 * learner variables and typing effects. The tests send lines through Show, then read back the
 * visible page, the cursor, the player's fields and the fake host's sounds and clock. A player
 * lasts for one test, so colours and modes set by one Show are still in force at the next, and
 * several tests depend on that.
 */
#include "script/text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/course_folder.h"
#include "screen/machine.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/case_names.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

using testing::FakeHost;
using Kind = host::SpeakerEvent::Kind;

class TextLineTest : public ::testing::Test {
 protected:
  // Starts a line at (x, y) the way the interpreter does.
  void Show(const std::string& line, int x = 1, int y = 1) {
    // Cursor and line_start are set to the same cell, because the line begins there and the cursor
    // comes back to that column one row down.
    pc.kit().ScreenGotoXY(x, y);
    p.line_start = ScreenPoint{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    p.script_line = line;
    WriteTextLine(p);
  }
  std::string Text(int x, int y, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(Cell(x + i, y).ch));
    return out;
  }
  screen::Cell Cell(int x, int y) { return pc.display().visible().Get(x, y); }
  int CursorX() { return pc.kit().ScreenWhereX(); }
  int CursorY() { return pc.kit().ScreenWhereY(); }

  // The order matters: pc is built on host, and p on pc and folder, so each must be constructed
  // before it is used.
  FakeHost host;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  Player p{pc, PlayerOptions{}, folder};
};

TEST_F(TextLineTest, PlainLineIsWrittenInCurrentColoursAndReturnsToLineStartColumn) {
  p.current_colours = ColourPair{2, 1};
  Show("Hello", 5, 3);
  EXPECT_EQ(Text(5, 3, 5), "Hello");
  EXPECT_EQ(Cell(5, 3).attr, AttrOf(2, 1));
  EXPECT_EQ(Cell(9, 3).attr, AttrOf(2, 1));
  EXPECT_EQ(CursorX(), 5);
  EXPECT_EQ(CursorY(), 4);
  EXPECT_EQ(p.line_start.y, 4);
  EXPECT_TRUE(p.script_line.empty());
}

// In each pair the text colour comes first and the background second. An upper-case colour letter
// changes the first and a lower-case one the second: ~R turns {7, 0} into {4, 0}, ~r turns it into
// {7, 4}.
struct ColourCase {
  const char* line;
  ColourPair before;
  ColourPair after;
  const char* shown;  // the characters written from column 1
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << testing::Quoted(c.line) << " shows " << testing::Quoted(c.shown);
}

class InlineColourCodes : public TextLineTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(InlineColourCodes, ChangeTheColoursAndWriteOnlyTheText) {
  const ColourCase& c = GetParam();
  p.normal_colours = ColourPair{14, 1};
  p.highlight_colours = ColourPair{15, 3};
  p.current_colours = c.before;
  Show(c.line);
  EXPECT_EQ(p.current_colours, c.after) << c.line;
  const std::string shown = c.shown;
  // One cell more than the text is compared and must be blank, so a code that leaked onto the
  // screen would show: "~Ihello" reads six cells and expects "hello ".
  EXPECT_EQ(Text(1, 1, static_cast<int>(shown.size()) + 1), shown + " ") << c.line;
  // The console colours follow the text colours, so console output matches the text.
  EXPECT_EQ(pc.console().Attr(), AttrOf(c.after)) << c.line;
}

// In a run of codes the last one wins, so ~B~G~C~R ends at 4. ~F flips 128 in the text colour:
// once gives 7 + 128 = 135, twice gives 7 again. An unknown letter such as ~Q is dropped with its
// tilde, and a tilde that ends the line is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Codes, InlineColourCodes,
    ::testing::Values(
        ColourCase{"~Ihello", {7, 0}, {15, 0}, "hello"}, ColourCase{"~Y~I", {7, 0}, {14, 0}, ""},
        ColourCase{"~B~G~C~R", {7, 0}, {4, 0}, ""}, ColourCase{"~M", {7, 2}, {5, 2}, ""},
        ColourCase{"~W", {1, 2}, {7, 2}, ""}, ColourCase{"~Z", {7, 2}, {0, 2}, ""},
        ColourCase{"~Fx~Fy", {7, 0}, {7, 0}, "xy"}, ColourCase{"~F", {7, 0}, {135, 0}, ""},
        ColourCase{"~b~g~c~r", {7, 0}, {7, 4}, ""}, ColourCase{"~m~y~w", {7, 0}, {7, 7}, ""},
        ColourCase{"~z", {7, 5}, {7, 0}, ""}, ColourCase{"a~Nb", {7, 0}, {14, 1}, "ab"},
        ColourCase{"a~Hb", {7, 0}, {15, 3}, "ab"}, ColourCase{"a~Qb", {3, 5}, {3, 5}, "ab"},
        ColourCase{"end~", {7, 0}, {7, 0}, "end~"}, ColourCase{"a~~b", {7, 0}, {7, 0}, "a~b"},
        ColourCase{"~K~k~S~sx", {7, 0}, {7, 0}, "x"}),
    testing::NameBy(&ColourCase::line));

TEST_F(TextLineTest, ColoursChangedInALineCarryOnIntoTheNextLine) {
  Show("~Ihello");
  EXPECT_EQ(Cell(1, 1).attr, AttrOf(15, 0));
  Show("next", 1, 2);
  EXPECT_EQ(Cell(1, 2).attr, AttrOf(15, 0));
}

TEST_F(TextLineTest, CharactersAfterAColourCodeTakeTheNewColours) {
  Show("a~Rb~yc");
  EXPECT_EQ(Cell(1, 1).attr, AttrOf(7, 0));
  EXPECT_EQ(Cell(2, 1).attr, AttrOf(4, 0));
  EXPECT_EQ(Cell(3, 1).attr, AttrOf(4, 6));
}

TEST_F(TextLineTest, ColumnEightyTakesEveryCharacterThatNoLongerFits) {
  std::string line;
  // The codes run from 34 to 123, short of the bar (124) and the tilde (126), which would be read
  // as markup.
  for (int i = 1; i <= 90; ++i) line.push_back(static_cast<char>('!' + i));
  Show(line);
  EXPECT_EQ(Text(1, 1, 79), line.substr(0, 79));
  // Characters 80 to 90 all land on column 80, each over the one before, so the ninetieth,
  // line[89], is left.
  EXPECT_EQ(Cell(80, 1).ch, static_cast<std::uint8_t>(line[89]));
  EXPECT_EQ(Cell(1, 2).ch, ' ');  // no wrap
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), 2);
}

TEST_F(TextLineTest, ALineOnTheLastRowLeavesTheCursorThere) {
  Show("bottom", 3, 25);
  EXPECT_EQ(Text(3, 25, 6), "bottom");
  EXPECT_EQ(CursorY(), 25);
  EXPECT_EQ(CursorX(), 9);        // the move to row 26 is refused, so the cursor stays put
  EXPECT_EQ(Cell(1, 1).ch, ' ');  // nothing scrolled
}

// The bars take up no cells: "see " fills columns 4 to 7, the word 8 to 15, and the old colours
// return at 16.
TEST_F(TextLineTest, HotWordIsShownBlackOnGreyAndRecordedWhereItBegins) {
  p.current_colours = ColourPair{2, 0};
  Show("see |glossary| here", 4, 6);
  EXPECT_EQ(Text(4, 6, 17), "see glossary here");
  EXPECT_EQ(Cell(7, 6).attr, AttrOf(2, 0));  // the blank before
  for (int x = 8; x <= 15; ++x) EXPECT_EQ(Cell(x, 6).attr, AttrOf(0, 7)) << x;
  EXPECT_EQ(Cell(16, 6).attr, AttrOf(2, 0));
  EXPECT_EQ(Cell(17, 6).attr, AttrOf(2, 0));
  ASSERT_EQ(p.hot_words.count, 1);
  EXPECT_EQ(p.hot_words.entries[0].column, 8);
  EXPECT_EQ(p.hot_words.entries[0].row, 6);
  EXPECT_EQ(p.hot_words.entries[0].word.str(), "glossary");
}

// The first bar opens the word, the second is its first character and the third closes it.
TEST_F(TextLineTest, BarRightAfterTheOpeningBarBelongsToTheWord) {
  Show("||ab|c");
  EXPECT_EQ(Text(1, 1, 4), "|abc");
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(Cell(x, 1).attr, AttrOf(0, 7)) << x;
  EXPECT_EQ(Cell(4, 1).attr, AttrOf(7, 0));
  ASSERT_EQ(p.hot_words.count, 1);
  EXPECT_EQ(p.hot_words.entries[0].word.str(), "|ab");
}

TEST_F(TextLineTest, HotWordWithoutClosingBarEndsWithTheLine) {
  Show("x|open~R");
  EXPECT_EQ(Text(1, 1, 8), "xopen~R ");  // a tilde inside a hot word is plain text
  ASSERT_EQ(p.hot_words.count, 1);
  EXPECT_EQ(p.hot_words.entries[0].word.str(), "open~R");
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
}

TEST_F(TextLineTest, LongHotWordIsShownWholeButStoredCut) {
  const std::string word(40, 'w');
  Show("|" + word + "|");
  EXPECT_EQ(Text(1, 1, 41), word + " ");
  EXPECT_EQ(p.hot_words.entries[0].word.str(), word.substr(0, 30));
}

// Words w0 to w9 fill the ten entries; w10 then overwrites the last one, row included, while w8
// before it is untouched.
TEST_F(TextLineTest, EleventhHotWordReplacesTheTenth) {
  for (int i = 0; i < 11; ++i) Show("|w" + std::to_string(i) + "|", 1, i + 1);
  EXPECT_EQ(p.hot_words.count, 10);
  EXPECT_EQ(p.hot_words.entries[8].word.str(), "w8");
  EXPECT_EQ(p.hot_words.entries[9].word.str(), "w10");
  EXPECT_EQ(p.hot_words.entries[9].row, 11);
}

TEST_F(TextLineTest, LearnerTextIsWrittenThroughTheConsole) {
  p.user_variables[3] = "Ann";
  SetTextColours(p, 7, 0);
  p.current_colours = ColourPair{7, 0};
  Show("Hi ~R~U3!");
  EXPECT_EQ(Text(1, 1, 7), "Hi Ann!");
  EXPECT_EQ(Cell(4, 1).attr, AttrOf(4, 0));
  EXPECT_EQ(p.current_colours, (ColourPair{4, 0}));
  EXPECT_TRUE(host.keys.empty());
}

// With clicks on, six typed characters would take 6 * 31 = 186 ms; a variable's text takes no time
// and makes no sound.
TEST_F(TextLineTest, LearnerTextIsWrittenWithoutTheTypingEffects) {
  p.user_variables[0] = "abcdef";
  Show("~K~U0");
  EXPECT_EQ(Text(1, 1, 6), "abcdef");
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(host.now, 0);
}

// Slot 0 holds "zero" and last_number is 0, so falling back to that slot would put the word on the
// screen. The bad slot letter is swallowed with the code, and the text after it still follows.
TEST_F(TextLineTest, LearnerTextWithABadSlotShowsTheNumberMessageAndWritesNothing) {
  p.user_variables[0] = "zero";
  p.last_number = 0;
  host.Key('x');  // for the message box
  Show("a~Uxb");
  EXPECT_TRUE(host.keys.empty());  // the message box waited for its key
  EXPECT_EQ(Text(1, 1, 3), "ab ");
  EXPECT_EQ(p.hot_words.count, 0);
}

TEST_F(TextLineTest, LearnerTextCodeAtTheEndOfTheLineShowsTheNumberMessage) {
  host.Key('x');
  Show("a~U");
  EXPECT_TRUE(host.keys.empty());
  EXPECT_EQ(Text(1, 1, 2), "a ");
}

TEST_F(TextLineTest, LearnerTextLeavesTheRestOfTheLineToFollow) {
  p.user_variables[1] = "B";
  Show("A~U1,C|D|");
  EXPECT_EQ(Text(1, 1, 4), "AB,C");
  EXPECT_EQ(p.hot_words.entries[0].word.str(), "D");
}

// Each character costs a 1 ms tone and 30 ms of silence, so the second starts at 31 and the line
// ends at 62.
TEST_F(TextLineTest, ClickModeClicksAtOneHundredHertzAndPausesPerCharacter) {
  Show("~Kab~k");
  ASSERT_EQ(host.sounds.size(), 4u);
  const std::vector<std::int64_t> times = {0, 1, 31, 32};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(host.sounds[i].t, times[i]) << i;
    EXPECT_EQ(host.sounds[i].kind, i % 2 == 0 ? Kind::Tone : Kind::Off) << i;
  }
  EXPECT_EQ(host.sounds[0].hz, 100);
  EXPECT_EQ(host.now, 62);
  EXPECT_FALSE(p.click_mode);
}

// Two characters at 31 ms make 62; slow mode, though still on, would have added 100 for each.
TEST_F(TextLineTest, ClickModeWinsOverSlowModeAndLastsAcrossLines) {
  Show("~S~Kx");
  Show("y", 1, 2);
  EXPECT_EQ(host.now, 62);
  EXPECT_EQ(host.sounds.size(), 4u);
  EXPECT_TRUE(p.click_mode);
  EXPECT_TRUE(p.slow_mode);
}

TEST_F(TextLineTest, SlowModePausesOneHundredMillisecondsPerCharacter) {
  Show("~Sabc~s d");
  EXPECT_EQ(host.now, 300);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(Text(1, 1, 5), "abc d");
}

// The four letters of the hot word cost nothing, and the doubled tilde is charged once, as the
// single character it writes.
TEST_F(TextLineTest, TypingEffectsSkipHotWordsAndCountAnEscapedTilde) {
  Show("~S|word|~~");
  EXPECT_EQ(host.now, 100);  // only the tilde
  EXPECT_EQ(Text(1, 1, 5), "word~");
}

}  // namespace
}  // namespace docenta
