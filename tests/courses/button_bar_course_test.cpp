// The #W button bar, end to end: its layouts, moving along it, hot words as buttons, QUIT in
// a chapter of its own and in one run from the chapter menu.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/colour.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Plays small chapters holding #W through the headless program and compares characters and
// attributes of the final screen, since the selected button shows only by its colours. The keys of
// a run act on the bar in order. A run that still waits at a bar or menu stops with "input", one
// whose course is over with "end", and the virtual time tells whether a later #D pause was
// reached. ExpectText makes the comparison for buttons on row 25 and for hot words in the text
// alike.
constexpr std::uint8_t kButton = AttrOf(0, 7), kSelected = AttrOf(15, 4);

// Each label is ten characters long with its blanks, and the blanks belong to the button: CONTINUE
// at column 35 colours columns 35 to 44.
const std::string kContinue = " CONTINUE ", kQuit = "   QUIT   ", kHelp = "   HELP   ",
                  kPageBack = " PAGEBACK ";

// Columns and rows count from 1. The attribute is checked for each character, so a highlight
// covering only part of a label fails.
void ExpectText(const Dump& d, int x, int y, const std::string& text, std::uint8_t attr) {
  EXPECT_EQ(d.Bytes(x, y, static_cast<int>(text.size())), text) << "at " << x << "," << y;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(d.Attr(x + i, y), attr) << text << " at " << x + i << "," << y;
  }
}

struct Placed {
  std::string label;
  int column;
};

// The buttons must list the whole expected row, because the test compares all 80 columns.
struct LayoutCase {
  const char* name;
  std::string letters;
  std::vector<Placed> buttons;
};

class BarLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BarLayouts, DrawsTheButtonsOnTheLastRowWithContinueSelected) {
  const LayoutCase& c = GetParam();
  const RunResult r = RunTextChapter({"#W" + c.letters});
  ASSERT_EQ(r.dump.stopped, "input") << r.output;
  // The expected row starts blank and takes each label at its column less one, as the string
  // counts from 0: QUIT at column 45 goes to offset 44.
  std::string row(80, ' ');
  for (const Placed& b : c.buttons) {
    ExpectText(r.dump, b.column, 25, b.label, b.label == kContinue ? kSelected : kButton);
    row.replace(static_cast<std::size_t>(b.column - 1), b.label.size(), b.label);
  }
  EXPECT_EQ(r.dump.RowBytes(25), row);  // nothing else on the row
  EXPECT_EQ(r.dump.RowBytes(24), std::string(80, ' '));
}

// The places fit a sum that starts at 1 and gains 1 for H, 2 for N and 4 for P: HH gives 3, the
// layout of N, and the three letters give 8 in any order. Lower-case letters and other characters
// add nothing.
INSTANTIATE_TEST_SUITE_P(
    Letters, BarLayouts,
    ::testing::Values(
        LayoutCase{"None", "", {{kContinue, 20}, {kQuit, 45}}},
        LayoutCase{"Help", "H", {{kHelp, 10}, {kContinue, 35}, {kQuit, 60}}},
        LayoutCase{"NoQuit", "N", {{kContinue, 35}}},
        LayoutCase{"HelpNoQuit", "HN", {{kHelp, 20}, {kContinue, 45}}},
        LayoutCase{"PageBack", "P", {{kPageBack, 10}, {kContinue, 35}, {kQuit, 60}}},
        LayoutCase{
            "HelpPageBack", "HP", {{kHelp, 6}, {kPageBack, 25}, {kContinue, 45}, {kQuit, 65}}},
        LayoutCase{"PageBackNoQuit", "NP", {{kPageBack, 20}, {kContinue, 45}}},
        LayoutCase{"AllThree", "HNP", {{kHelp, 10}, {kContinue, 35}, {kPageBack, 60}}},
        LayoutCase{
            "InAnyOrderWithCommas", "P,N,H", {{kHelp, 10}, {kContinue, 35}, {kPageBack, 60}}},
        LayoutCase{"LowerCaseH", "h", {{kContinue, 20}, {kQuit, 45}}},
        LayoutCase{"LowerCaseIsIgnored", "hnp", {{kContinue, 20}, {kQuit, 45}}},
        LayoutCase{"ALetterTwiceCountsTwice", "HH", {{kContinue, 35}}},
        LayoutCase{
            "OtherCharactersAreIgnored", " xPy", {{kPageBack, 10}, {kContinue, 35}, {kQuit, 60}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarCourse, LettersSelectingNoLayoutShowNoBarAndForgetTheHotWords) {
  // v = 9: no bar, the chapter goes on; the next bar has no button for the word.
  const RunResult r = RunTextChapter({"a |word| b", "#WPP", "after", "#W"}, "Left");
  ASSERT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(1, 2, 5), "after");
  // Left from CONTINUE wraps to the last button. That is QUIT only if the word was dropped by the
  // first #W; otherwise the word would be lit.
  ExpectText(r.dump, 45, 25, kQuit, kSelected);
  ExpectText(r.dump, 3, 1, "word", kButton);
}

TEST(BarCourse, ContinueGoesOnAndQuitEndsTheChapter) {
  const std::vector<std::string> chapter = {"#W", "after", "#D5", "#X"};
  const RunResult moved = RunTextChapter(chapter, "Right");
  ExpectText(moved.dump, 20, 25, kContinue, kButton);
  ExpectText(moved.dump, 45, 25, kQuit, kSelected);

  const RunResult quit = RunTextChapter(chapter, "Right Enter");
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.dump.stopped, "end");
  // No time has passed and row 1 is blank, so QUIT skipped both the text and the pause. CONTINUE
  // below runs them and ends at 5000 ms.
  EXPECT_EQ(quit.dump.time_ms, 0);
  EXPECT_EQ(quit.dump.Bytes(1, 1, 5), std::string(5, ' '));
  ExpectText(quit.dump, 45, 25, kQuit, kSelected);  // the bar stays as last drawn

  const RunResult go_on = RunTextChapter(chapter, "Enter");
  EXPECT_EQ(go_on.dump.stopped, "end");
  EXPECT_EQ(go_on.dump.time_ms, 5000);
  EXPECT_EQ(go_on.dump.Bytes(1, 1, 5), "after");
}

// The expected button is named by its column, so the value must be 10, 35 or 60; with another one
// the test would expect no button to be lit.
struct MoveCase {
  const char* name;
  const char* keys;
  int selected_column;
};

class BarMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(BarMoves, SelectTheButton) {
  const MoveCase& c = GetParam();
  // HELP 10, CONTINUE 35, PAGEBACK 60.
  const RunResult r = RunTextChapter({"#WHNP"}, c.keys);
  ASSERT_EQ(r.dump.stopped, "input");
  for (const Placed& b : std::vector<Placed>{{kHelp, 10}, {kContinue, 35}, {kPageBack, 60}}) {
    ExpectText(r.dump, b.column, 25, b.label, b.column == c.selected_column ? kSelected : kButton);
  }
}

// The selection starts on CONTINUE at 35 and moves around a ring of three: Left Left goes 35, 10,
// 60 and Right Right goes 35, 60, 10. Up steps back like Left, while Down and Space step forward
// like Right.
INSTANTIATE_TEST_SUITE_P(
    Keys, BarMoves,
    ::testing::Values(MoveCase{"Left", "Left", 10}, MoveCase{"LeftTwiceWraps", "Left Left", 60},
                      MoveCase{"Right", "Right", 60},
                      MoveCase{"RightTwiceWraps", "Right Right", 10}, MoveCase{"Up", "Up", 10},
                      MoveCase{"Down", "Down", 60}, MoveCase{"Space", "Space", 60},
                      MoveCase{"MouseUp", "MouseUp", 10}, MoveCase{"MouseLeft", "MouseLeft", 10},
                      MoveCase{"MouseDown", "MouseDown", 60},
                      MoveCase{"MouseRight", "MouseRight", 60},
                      MoveCase{"OtherKeysAreIgnored", "Esc x Tab F1 Home ClickRight", 35}),
    [](const auto& info) { return std::string(info.param.name); });

// The chapter has no #X and would end at the end of its file after either button, so "end" alone
// proves little. The blank first row shows that QUIT was activated and not CONTINUE.
TEST(BarCourse, TheLeftButtonActivatesLikeEnter) {
  const RunResult r = RunTextChapter({"#W", "after"}, "Right ClickLeft");
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.Bytes(1, 1, 5), std::string(5, ' '));
}

// The ring is CONTINUE, QUIT, alpha, beta, with the words in the order of the text. The bars
// around a word take no column, so alpha starts at column 5, right after "see ".
TEST(BarCourse, HotWordsFollowTheFixedButtonsAndLightUpInTheText) {
  const std::vector<std::string> chapter = {"see |alpha| and", "  |beta| here", "#W"};
  const RunResult first = RunTextChapter(chapter, "Right Space");
  ASSERT_EQ(first.dump.stopped, "input");
  ExpectText(first.dump, 5, 1, "alpha", kSelected);
  ExpectText(first.dump, 3, 2, "beta", kButton);
  ExpectText(first.dump, 20, 25, kContinue, kButton);
  ExpectText(first.dump, 45, 25, kQuit, kButton);
  EXPECT_EQ(first.dump.Attr(4, 1), AttrOf(7, 0));  // the blank before the word is not a button

  const RunResult last = RunTextChapter(chapter, "Left");
  ExpectText(last.dump, 3, 2, "beta", kSelected);
  ExpectText(last.dump, 5, 1, "alpha", kButton);

  // Left wraps to beta, the first Right wraps back to CONTINUE and the second reaches QUIT.
  const RunResult around = RunTextChapter(chapter, "Left Right Right");
  ExpectText(around.dump, 45, 25, kQuit, kSelected);
}

TEST(BarCourse, FourteenButtonsAtMost) {
  // Eleven hot words: the eleventh takes the tenth entry; with four fixed buttons that is 14.
  std::vector<std::string> chapter;
  // One word a line puts the k-th word at column 1 of row k.
  for (int k = 1; k <= 11; ++k) chapter.push_back("|w" + std::to_string(k) + "|");
  chapter.push_back("#WHP");
  // HELP, PAGEBACK, CONTINUE and QUIT stand before the words. From CONTINUE, three steps left pass
  // PAGEBACK and HELP and wrap to the last entry, w11. A fourth step finds w9, because w10 has
  // lost its entry.
  const RunResult r = RunTextChapter(chapter, "Left Left Left");
  ASSERT_EQ(r.dump.stopped, "input");
  ExpectText(r.dump, 1, 11, "w11", kSelected);
  ExpectText(r.dump, 1, 10, "w10", AttrOf(0, 7));  // still on the screen, no longer a button
  const RunResult next = RunTextChapter(chapter, "Left Left Left Right");
  ExpectText(next.dump, 6, 25, kHelp, kSelected);
  const RunResult ninth = RunTextChapter(chapter, "Left Left Left Left");
  ExpectText(ninth.dump, 1, 9, "w9", kSelected);
}

// Enter takes CONTINUE on the first bar and Left acts on the second. There it wraps straight to
// QUIT: alpha keeps its button colours on the screen but was a button of the first bar alone.
TEST(BarCourse, TheBarForgetsItsHotWords) {
  const RunResult r = RunTextChapter({"|alpha|", "#W", "#W"}, "Enter Left");
  ASSERT_EQ(r.dump.stopped, "input");
  ExpectText(r.dump, 45, 25, kQuit, kSelected);
  ExpectText(r.dump, 1, 1, "alpha", kButton);
}

TEST(BarCourse, QuitInAChapterFromTheMenuReturnsToTheMenu) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#MCOURSE", "#X"}));
  MenuSpec spec;
  spec.entries = {{"Chapter 1", "CH1"}, {"Chapter 2", "CH2"}};
  dir.Write("COURSE.MNU", MenuFileBytes(spec));
  dir.Write("CH1.chp", TextChapter({"In chapter 1", "#W", "#D5", "#X"}));
  dir.Write("CH2.chp", TextChapter({"#W", "#X"}));

  // The first Enter picks Chapter 1, and Right Enter takes QUIT on its bar. A time of 0 shows that
  // the chapter's #D5 was not run.
  const RunResult quit = RunHeadless(dir, "course", "Enter Right Enter");
  ASSERT_EQ(quit.dump.stopped, "input") << quit.output;
  EXPECT_EQ(quit.dump.time_ms, 0);
  EXPECT_NE(quit.dump.RowBytes(2).find("Contents"), std::string::npos);
  EXPECT_EQ(quit.dump.RowBytes(25), std::string(80, ' '));  // the menu screen, no bar
  EXPECT_EQ(quit.dump.Bytes(36, 11, 9), "Chapter 1");
  EXPECT_EQ(quit.dump.Attr(36, 11), AttrOf(15, 4));

  // The menu goes on as usual: the next chapter, then QUIT ends the course.
  const RunResult more =
      RunHeadless(dir, "course", "Enter Right Enter Down Enter Right Enter Down Enter");
  // Each chapter is left by Right Enter on its bar. The Down Enter between them moves the menu on
  // to Chapter 2, and the last one takes the entry below it.
  EXPECT_EQ(more.status, 0);
  EXPECT_EQ(more.dump.stopped, "end");

  // CONTINUE lets Chapter 1 run its pause and reach #X, so the menu is back at 5000 ms.
  const RunResult go_on = RunHeadless(dir, "course", "Enter Enter");
  ASSERT_EQ(go_on.dump.stopped, "input");
  EXPECT_EQ(go_on.dump.time_ms, 5000);
}

}  // namespace
}  // namespace docenta::testing
