/*
 * Drives chapter interpretation at three depths: one command or sub-letter reader, one line
 * through InterpretLine, and a whole file through RunChapter. Input goes into p.script_line, or
 * into a chapter file in the scratch folder that p.current_file_name names; results are read back
 * from the player and the fake screen. Recording handlers in p.families replace the real commands,
 * so they have to be installed before the line or chapter runs.
 */
#include "script/chapter_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter_test_support.h"
#include "script/player.h"

namespace docenta::testing {
namespace {

class ChapterLoopTest : public PlayerInCourse {
 protected:
  // Every family records what its handler was given.
  void RecordAllFamilies() {
    for (char f = 'A'; f <= 'Z'; ++f) {
      // The letter is captured by value because f changes on the next pass. The line is read when
      // the handler runs, so the record shows what the dispatcher left of it: "#D2.5" becomes
      // "D:2.5".
      p.families[f - 'A'] = [this, f](Player& player) {
        calls.push_back(std::string(1, f) + ":" + player.script_line.str());
      };
    }
  }
  std::vector<std::string> calls;
};

TEST_F(ChapterLoopTest, TheDispatcherRemovesTheHashAndTheLetterAndCallsTheFamily) {
  RecordAllFamilies();
  p.families['Z' - 'A'] = nullptr;  // a letter that names no family
  // X has a recording handler too, yet its rows expect no call: the dispatcher ends the chapter
  // itself and ignores what follows the letter.
  const struct {
    const char* line;
    const char* call;  // "" when no handler runs
    bool ends;
  } cases[] = {
      {"#QQ,B,2", "Q:Q,B,2", false},
      {"#D2.5", "D:2.5", false},
      {"#T", "T:", false},
      {"#x", "", false},
      {"#", "", false},
      {"#Z", "", false},
      {"#1", "", false},
      {"# X", "", false},
      {"##X", "", false},
      {"#X", "", true},
      {"#XYZ", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The player lives through the whole table. Without this reset, the end flag left by "#X"
    // would let "#XYZ" pass even if it did nothing.
    calls.clear();
    p.end_of_chapter = false;
    p.script_line = c.line;
    CommandDispatcher(p);
    if (*c.call == '\0') {
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(calls, std::vector<std::string>{c.call});
    }
    EXPECT_EQ(p.end_of_chapter, c.ends);
  }
}

TEST_F(ChapterLoopTest, TheSubLetterReadersFollowTheirFamiliesRules) {
  using Reader = char (*)(Player&);
  // The readers return the first character but remove different amounts: up to the comma "NO,1"
  // leaves "1", while the plain reader turns "TAB" into "AB".
  const struct {
    Reader reader;
    const char* line;
    char letter;
    const char* rest;
  } cases[] = {
      {TakeSubLetterUpToComma, "Q,B,2", 'Q', "B,2"},
      {TakeSubLetterUpToComma, "NO,1", 'N', "1"},
      {TakeSubLetterUpToComma, "N", 'N', "N"},  // no comma: nothing removed
      {TakeSubLetterUpToComma, "", '\0', ""},
      {TakeSubLetterOrClear, "F", 'F', ""},
      {TakeSubLetterOrClear, "S,1,2", 'S', "1,2"},
      {TakeSubLetterOrClear, "", '\0', ""},
      {TakeSubLetter, "TAB", 'T', "AB"},
      {TakeSubLetter, "N", 'N', ""},
      {TakeSubLetter, "", '\0', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    p.script_line = c.line;
    EXPECT_EQ(c.reader(p), c.letter);
    EXPECT_EQ(p.script_line.str(), c.rest);
  }
}

TEST_F(ChapterLoopTest, AnEmptyLineMovesDownOneRowInTheSameColumn) {
  pc.kit().ScreenGotoXY(7, 5);
  p.script_line = "";
  InterpretLine(p);
  EXPECT_EQ(pc.kit().ScreenWhereX(), 7);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 6);
  EXPECT_EQ(p.line_start.x, 7);
  EXPECT_EQ(p.line_start.y, 6);
}

TEST_F(ChapterLoopTest, ALiteralLineIsWrittenAsItStandsInYellowOnBlack) {
  // These colours differ from yellow on black, so attribute 0x0E below proves the literal line
  // ignores them, and the later comparison proves it leaves them unchanged.
  p.current_colours = {11, 1};
  pc.kit().ScreenGotoXY(5, 3);
  p.script_line = "{~Rhi |word|";
  InterpretLine(p);
  EXPECT_EQ(RowText(3).substr(4, 11), "~Rhi |word|");
  for (int x = 5; x <= 15; ++x) EXPECT_EQ(CellAt(x, 3).attr, 0x0E) << x;
  EXPECT_EQ(CellAt(16, 3).ch, ' ');
  EXPECT_EQ(pc.kit().ScreenWhereX(), 1);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 4);
  EXPECT_EQ(p.current_colours, (ColourPair{11, 1}));
  EXPECT_TRUE(p.script_line.empty());
  EXPECT_EQ(p.hot_words.count, 0);
}

TEST_F(ChapterLoopTest, ALiteralLineShowsAtMostEightyCharacters) {
  pc.kit().ScreenGotoXY(1, 2);
  // Ninety characters follow the brace; the ten b's must be dropped, not wrapped onto row 3.
  p.script_line = "{" + std::string(80, 'a') + "bbbbbbbbbb";
  InterpretLine(p);
  EXPECT_EQ(RowText(2), std::string(80, 'a'));
  EXPECT_EQ(RowText(3), std::string(80, ' '));
}

TEST_F(ChapterLoopTest, PageMarkersCountAndShowNothing) {
  pc.kit().ScreenGotoXY(4, 4);
  for (const std::string& line :
       std::vector<std::string>{"%", "%anything", std::string(1, static_cast<char>(136)) + "x"}) {
    p.script_line = line;
    InterpretLine(p);
  }
  EXPECT_EQ(p.page_counter, 3);
  EXPECT_EQ(pc.kit().ScreenWhereX(), 4);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 4);
  EXPECT_EQ(RowText(4), std::string(80, ' '));
}

TEST_F(ChapterLoopTest, ALineStartingWithABlankIsTextEvenWithACommandAfter) {
  RecordAllFamilies();
  // The first character alone decides the kind of line, so the blank keeps "#X" from ending the
  // chapter.
  p.script_line = " #X";
  InterpretLine(p);
  EXPECT_FALSE(p.end_of_chapter);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(RowText(1).substr(0, 3), " #X");
  EXPECT_EQ(p.line_start.y, 2);
}

TEST_F(ChapterLoopTest, RunChapterInterpretsEveryLineUpToTheEnd) {
  RecordAllFamilies();
  dir.Write("START.chp", TextChapter({"#T1", "%", "", "#D3", "#X", "#T2"}));
  p.current_file_name = "START";
  RunChapter(p);
  EXPECT_EQ(calls, (std::vector<std::string>{"T:1", "D:3"}));
  EXPECT_EQ(p.page_counter, 1);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 2);  // the empty line
  EXPECT_FALSE(p.chapter.text.IsOpen());
}

TEST_F(ChapterLoopTest, ATextChapterWithoutTheEndCommandEndsAfterItsLastLine) {
  RecordAllFamilies();
  dir.Write("START.chp", TextChapter({"#T1", "#T2"}));
  p.current_file_name = "START";
  RunChapter(p);
  EXPECT_EQ(calls, (std::vector<std::string>{"T:1", "T:2"}));
  EXPECT_EQ(pc.kit().ScreenWhereY(), 1) << "no phantom empty line after the last";
}

TEST_F(ChapterLoopTest, ARewindOnTheLastLineOfATextChapterWithoutItsEndGoesOn) {
  // A page-back or a multiple-choice jump on the file's last line moves the reader back;
  // reaching the last line must not already have ended the chapter.
  RecordAllFamilies();
  int rewinds = 0;
  // This replaces the recorder for W, so it must come after RecordAllFamilies. The run is T, W
  // with a rewind, T, then W without one, which gives two T records and a count of 2.
  p.families['W' - 'A'] = [&rewinds](Player& player) {
    if (rewinds++ == 0) RewindChapter(player);
  };
  dir.Write("START.chp", TextChapter({"#T1", "#W"}));
  p.current_file_name = "START";
  RunChapter(p);
  EXPECT_EQ(calls, (std::vector<std::string>{"T:1", "T:1"}));
  EXPECT_EQ(rewinds, 2);
  EXPECT_TRUE(p.end_of_chapter);
}

TEST_F(ChapterLoopTest, ACommandThatEndsTheChapterFinishesItsLine) {
  p.families['D' - 'A'] = [](Player& player) {
    // The flag is set before the counter to show that the handler still runs to its end. If the
    // loop then read the "%" line, the counter would be 43 instead of 42.
    player.end_of_chapter = true;
    player.page_counter = 42;
  };
  dir.Write("START.bin", CompiledLines({"#D", "%", "#X"}));
  p.current_file_name = "START";
  RunChapter(p);
  EXPECT_EQ(p.page_counter, 42);
  EXPECT_FALSE(p.chapter.compiled.IsOpen());
}

TEST_F(ChapterLoopTest, AChapterOfTheWrongKindIsSkipped) {
  RecordAllFamilies();
  dir.Write("START.chp", LengthPrefixed("QIZ", 4) + "\r\n#T\r\n");
  p.current_file_name = "START";
  // The key answers the wait that comes with the refusal; the empty queue at the end shows it was
  // used.
  host.Key(13);
  RunChapter(p);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(host.keys.empty());
}

TEST_F(ChapterLoopTest, ARefusedCompiledLineEndsTheChapterWithoutBeingInterpreted) {
  // The 300-character line is refused after "ok" was shown on row 10. A cursor still on row 11
  // shows that neither it nor "never" was written.
  dir.Write("START.bin", CompiledLines({"ok", std::string(300, 'b'), "never"}));
  pc.kit().ScreenGotoXY(1, 10);
  p.current_file_name = "START";
  host.Key(13);
  RunChapter(p);
  EXPECT_EQ(RowText(10).substr(0, 3), "ok ");
  EXPECT_EQ(pc.kit().ScreenWhereY(), 11);
  EXPECT_FALSE(p.chapter.compiled.IsOpen());
}

}  // namespace
}  // namespace docenta::testing
