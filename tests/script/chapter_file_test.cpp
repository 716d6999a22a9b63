/*
 * Tests how a chapter is found, opened and read, from single fields of a course file up to whole
 * script lines. A chapter comes in a compiled form, with a header of tables and scrambled lines,
 * or as plain text, and both are read through ReadScriptLine into p.script_line. Files are written
 * to the course directory first, then located, opened and read in that order. The results show in
 * the player's state: end_of_chapter, chapter.no_line and the tables. Damaged files end in an
 * IoError with a number, or in a message box that waits for a key.
 */
#include "script/chapter_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "chapter_test_support.h"
#include "host/native_course_folder.h"
#include "screen/program_end.h"
#include "script/player.h"

namespace docenta::testing {
namespace {

// The byte that stands for a blank inside a compiled line; reading turns it into an ordinary
// space.
const std::string kBlank(1, static_cast<char>(156));
const std::string kFormatMessage = "ERROR - The file is not in the correct format.";

class ChapterFileTest : public PlayerInCourse {
 protected:
  // LocateChapter must come first: it replaces the bare name in p.current_file_name with that of
  // the file it found, which OpenChapter then opens.
  void Open(const std::string& name) {
    p.current_file_name = name;
    LocateChapter(p);
    OpenChapter(p);
  }
  // Gives the code of the IoError that the action throws. Without one the test fails and 0 comes
  // back; an exception of another type passes through.
  int ExpectIoError(auto&& action) {
    try {
      action();
    } catch (const IoError& e) {
      return e.code;
    }
    ADD_FAILURE() << "no IoError";
    return 0;
  }
};

// ---- the course-file reader ----

TEST_F(ChapterFileTest, CourseFileReportsEachFailureWithTheRuntimeNumber) {
  // Seven bytes for three reads, low byte first: 01 02 03 04 make 0x04030201, then comes the
  // single 05, and FF 7F make 0x7FFF. The next read finds nothing left.
  dir.Write("data.bin", std::string("\x01\x02\x03\x04\x05\xFF\x7F", 7));
  CourseFile f;
  EXPECT_EQ(ExpectIoError([&] { f.Open(folder, "missing.bin"); }), 2);
  EXPECT_EQ(ExpectIoError([&] { f.ReadByte(); }), 103);  // not open
  f.Open(folder, "data.bin");
  EXPECT_EQ(f.Size(), 7);
  EXPECT_EQ(f.ReadInt32(), 0x04030201);
  EXPECT_EQ(f.Position(), 4);
  EXPECT_EQ(f.ReadByte(), 5);
  EXPECT_EQ(f.ReadInt16(), 0x7FFF);
  EXPECT_EQ(ExpectIoError([&] { f.ReadByte(); }), 100);
  f.Seek(1);
  EXPECT_EQ(f.ReadInt16(), 0x0302);
  // A negative position is not reported by Seek itself but by the read that follows.
  f.Seek(-1);
  EXPECT_EQ(ExpectIoError([&] { f.ReadByte(); }), 100);
  f.Seek(50);  // seeking past the end is allowed; reading there is not
  EXPECT_EQ(ExpectIoError([&] { f.ReadByte(); }), 100);
  f.Close();
  EXPECT_EQ(ExpectIoError([&] { f.Close(); }), 103);
}

// A read the system refuses is the runtime's read error, not the end of a text chapter.
// Reading a process's memory at offset 0 is such a read (EIO).
TEST_F(ChapterFileTest, AFailedTextReadIsTheRuntimeReadError) {
  CourseFile f;
  host::NativeCourseFolder proc("/proc/self");
  f.Open(proc, "mem");
  // AtTextEnd has to look at the file to answer, so it meets the refused read as well and must not
  // take it for the end.
  EXPECT_EQ(ExpectIoError([&] { f.AtTextEnd(); }), 100);
  EXPECT_EQ(ExpectIoError([&] { f.ReadTextLine(255); }), 100);
}

TEST_F(ChapterFileTest, TextLinesEndWithAnyLineBreakAndTheFileAtCtrlZ) {
  // The literal is split because the "a" of "after" would otherwise count as another hex digit of
  // \x1A.
  dir.Write("t.chp", std::string("one\r\ntwo\nthree\rfour\x1A"
                                 "after the end"));
  CourseFile f;
  f.Open(folder, "t.chp");
  // With a limit of 3, "three" gives "thr" and its rest is dropped, not returned as a line of its
  // own.
  std::vector<std::string> lines;
  while (!f.AtTextEnd()) lines.push_back(f.ReadTextLine(3));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "thr", "fou"}));
}

// Random bytes as a text chapter: every line fits the script line, holds no line break, and
// the chapter ends at the end of the file or at its first Ctrl+Z.
TEST_F(ChapterFileTest, RandomBytesReadAsATextChapterEndInOrder) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(2);
  for (int round = 0; round < 200; ++round) {
    // At least the 4 bytes of a kind tag: a shorter file is the read error 100.
    std::string bytes(4 + random() % 2000, '\0');
    for (char& c : bytes) {
      // Two picks in sixteen are line breaks, which keeps lines short and mixes lone and paired
      // breaks.
      const auto pick = random() % 16;
      c = static_cast<char>(pick == 0 ? '\r' : pick == 1 ? '\n' : static_cast<char>(random()));
      if (c == 0x1A || c == 3) c = 'x';  // no Ctrl+Z, and no kind tag at the start
    }
    dir.Write("RAND.chp", bytes);
    p.end_of_chapter = false;
    Open("RAND");
    ASSERT_FALSE(p.chapter_is_compiled);
    int lines = 0;
    while (!p.end_of_chapter) {
      ReadScriptLine(p);
      ASSERT_LE(p.script_line.size(), 255u);
      ASSERT_EQ(p.script_line.str().find_first_of("\r\n"), std::string::npos);
      // Keeps a reader that never reaches the end from hanging the test.
      ASSERT_LE(++lines, 2001);
    }
    CloseChapter(p);
  }
}

// The chapter is opened once: the handle that read the kind tag reads the lines, so a file
// put in its place meanwhile is not what the chapter shows.
TEST_F(ChapterFileTest, ATextChapterIsReadFromTheHandleThatOpenedIt) {
  dir.Write("START.chp", TextChapter({"first", "second", "#X"}));
  Open("START");
  dir.Write("NEW.chp", TextChapter({"other", "lines", "#X"}));
  // The rename gives the name START.chp to the new file, while the open handle still refers to the
  // old one.
  ASSERT_EQ(std::rename((dir.path() + "/NEW.chp").c_str(), (dir.path() + "/START.chp").c_str()), 0);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "first");
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "second");
  // The commands' file stays free while a text chapter runs.
  EXPECT_FALSE(p.chapter.compiled.IsOpen());
  CloseChapter(p);
}

TEST_F(ChapterFileTest, LengthPrefixedFieldsTakeTheirFullSize) {
  // Each field takes 9 bytes, a length and 8 characters. The second claims 12 characters, so only
  // A to H are read and the position stops at 9 + 9 = 18, in front of the "I".
  dir.Write("s.bin", LengthPrefixed("HELP", 9) +
                         std::string("\x0C"
                                     "ABCDEFGHIJKL",
                                     13) +
                         "Z");
  CourseFile f;
  f.Open(folder, "s.bin");
  EXPECT_EQ(f.ReadLengthPrefixed(9), "HELP");
  EXPECT_EQ(f.ReadLengthPrefixed(9), "ABCDEFGH");  // a length beyond the field is cut to it
  EXPECT_EQ(f.Position(), 18);
}

// ---- finding and opening ----

TEST_F(ChapterFileTest, TheCompiledFormIsPreferredAndNamesLoseDirectoryAndExtension) {
  dir.Write("START.chp", TextChapter({"text", "#X"}));
  dir.Write("START.bin", CompiledLines({"compiled", "#X"}));
  // The directory and .txt are dropped, which leaves START; with both forms present, START.bin
  // wins over START.chp.
  Open("some/where/START.txt");
  EXPECT_EQ(p.current_file_name.str(), "START.bin");
  EXPECT_TRUE(p.chapter_is_compiled);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "compiled");
}

TEST_F(ChapterFileTest, AMissingChapterEndsTheProgramNamingItWithoutExtension) {
  // A file with the right name but another extension does not count as the chapter.
  dir.Write("START.txt", "not a chapter");
  p.current_file_name = "START";
  try {
    LocateChapter(p);
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 75);  // stopped while the box waited for its key
  }
  EXPECT_NE(RowText(19).find("ERROR - Unable to find the file START."), std::string::npos);

  // With a key waiting the message box can close, and the program then ends with code 0 instead of
  // 75.
  host.Key(13);
  try {
    LocateChapter(p);
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
}

// The tag decides, not the extension: a length byte and three letters that name a kind other than
// CHP are refused even in a .chp file.
TEST_F(ChapterFileTest, FilesOfOtherKindsAreRefusedAndNotOpened) {
  for (const char* tag : {"MNU", "HLP", "HYP", "PRE", "PST", "TST", "QIZ", "SCR"}) {
    SCOPED_TRACE(tag);
    dir.Write("OTHER.chp", LengthPrefixed(tag, 4) + "rest of the file\r\n");
    host.Key(13);
    // Cleared first, so that a true value after Open comes from the refusal.
    p.end_of_chapter = false;
    Open("OTHER");
    EXPECT_TRUE(p.end_of_chapter);
    EXPECT_FALSE(p.chapter.text.IsOpen());
    EXPECT_FALSE(p.chapter.compiled.IsOpen());
    EXPECT_TRUE(host.keys.empty()) << "the format message waits for a key";
  }
}

TEST_F(ChapterFileTest, TheFormatMessageIsShownInTheBox) {
  dir.Write("OTHER.chp", LengthPrefixed("MNU", 4));
  // No key is queued, so the program ends while the box is still up and its row can be read.
  EXPECT_THROW(Open("OTHER"), ProgramEnd);
  EXPECT_NE(RowText(19).find(kFormatMessage), std::string::npos);
}

// The .bin extension alone does not make a chapter compiled; without the CHP tag its bytes are
// script lines.
TEST_F(ChapterFileTest, ABinFileWithoutTheTagIsReadAsText) {
  dir.Write("START.bin", TextChapter({"plain", "#X"}));
  Open("START");
  EXPECT_FALSE(p.chapter_is_compiled);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "plain");
}

TEST_F(ChapterFileTest, AChapterShorterThanItsTagIsAReadError) {
  // Three bytes cannot fill the 4-byte tag, and that read comes before it is known whether the
  // chapter is text.
  dir.Write("START.chp", "ab\n");
  EXPECT_EQ(ExpectIoError([&] { Open("START"); }), 100);
}

TEST_F(ChapterFileTest, OpeningResetsTheChapterState) {
  dir.Write("START.chp", TextChapter({"a", "#X"}));
  // Every field starts with a value that a fresh chapter must not have, so a reset left out of
  // OpenChapter shows.
  p.end_of_chapter = true;
  p.page_counter = 7;
  p.hot_words.count = 3;
  p.chapter_is_compiled = true;
  Open("START");
  EXPECT_FALSE(p.end_of_chapter);
  EXPECT_EQ(p.page_counter, 0);
  EXPECT_EQ(p.hot_words.count, 0);
  EXPECT_FALSE(p.chapter_is_compiled);
}

// ---- the compiled header ----

TEST_F(ChapterFileTest, TheHeaderFillsThePageAndBlockTables) {
  CompiledChapterSpec spec;
  spec.lines = {"#X"};
  spec.page_table = {1200, 1300, -5};
  spec.blocks = {{2000, 2100, {3000, 3100}}, {4000, 4100, {}}, {5000, 5100, {1, 2, 3, 4, 5, 6}}};
  dir.Write("START.bin", CompiledChapterBytes(spec));
  Open("START");
  const auto& t = p.tables;
  // Pages and answers are stored from index 1, but blocks from index 0, so three blocks give a
  // highest_block of 2.
  EXPECT_EQ(t.page_count, 3);
  EXPECT_EQ(t.page_table[1], 1200);
  EXPECT_EQ(t.page_table[2], 1300);
  // Positions are taken over as they stand; opening does not refuse a negative one.
  EXPECT_EQ(t.page_table[3], -5);
  EXPECT_EQ(t.highest_block, 2);
  EXPECT_EQ(t.blocks[0].question, 2000);
  EXPECT_EQ(t.blocks[0].continue_at, 2100);
  EXPECT_EQ(t.blocks[0].answer_count, 2);
  EXPECT_EQ(t.blocks[0].answers[2], 3100);
  EXPECT_EQ(t.blocks[1].answer_count, 0);
  EXPECT_EQ(t.blocks[1].continue_at, 4100);
  EXPECT_EQ(t.blocks[2].answer_count, 6);
  EXPECT_EQ(t.blocks[2].answers[6], 6);
  // Opening leaves the file at the place where the first ReadScriptLine starts.
  EXPECT_EQ(p.chapter.compiled.Position(), 1100);
}

// Each header is one over a single limit: 151 pages for 150, 11 blocks for 10, 7 answers for 6.
// The long answer list sits in the second block, so checking the first block alone is not enough.
TEST_F(ChapterFileTest, HeaderCountsBeyondTheCapacitiesAreRefused) {
  CompiledChapterSpec pages;
  pages.lines = {"#X"};
  pages.page_table = std::vector<std::int32_t>(151, 1100);
  CompiledChapterSpec blocks;
  blocks.lines = {"#X"};
  blocks.blocks = std::vector<CompiledBlock>(11);
  CompiledChapterSpec answers;
  answers.lines = {"#X"};
  answers.blocks = {{1100, 1100, {}}, {1100, 1100, std::vector<std::int32_t>(7, 1100)}};
  for (const auto* spec : {&pages, &blocks, &answers}) {
    dir.Write("START.bin", CompiledChapterBytes(*spec));
    host.Key(13);
    p.end_of_chapter = false;
    Open("START");
    EXPECT_TRUE(p.end_of_chapter);
    EXPECT_FALSE(p.chapter.compiled.IsOpen());
    EXPECT_TRUE(host.keys.empty()) << "the format message waits for a key";
  }
}

// All three counts stand exactly at their limits. The last entries are checked because they are
// the first to go wrong if a table is one too small.
TEST_F(ChapterFileTest, TheLargestHeaderIsAccepted) {
  CompiledChapterSpec spec;
  spec.lines = {"last", "#X"};
  spec.page_table = std::vector<std::int32_t>(150, 1234);
  spec.blocks = std::vector<CompiledBlock>(10, {1, 2, std::vector<std::int32_t>(6, 3)});
  dir.Write("START.bin", CompiledChapterBytes(spec));
  Open("START");
  EXPECT_FALSE(p.end_of_chapter);
  EXPECT_EQ(p.tables.page_table[150], 1234);
  EXPECT_EQ(p.tables.blocks[9].answers[6], 3);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "last");
}

TEST_F(ChapterFileTest, AHeaderShorterThanItsCountsIsAReadError) {
  std::string bytes = LengthPrefixed("CHP", 4);
  // The count promises 3 * 4 = 12 bytes of positions, and only 4 are there.
  bytes.push_back(3);  // three page positions, but only one follows
  bytes += std::string("\x10\x20\x00\x00", 4);
  dir.Write("START.bin", bytes);
  EXPECT_EQ(ExpectIoError([&] { Open("START"); }), 100);
}

// ---- reading compiled lines ----

TEST_F(ChapterFileTest, CompiledLinesEndTheChapterWhenTheirLastHashIsFollowedByX) {
  // Only the stored blank byte rules the end out: "Text then #X" holds ordinary spaces and still
  // ends the chapter. The search takes the last "#", so "##X" ends it and "#X#" does not.
  const struct {
    std::string stored;
    std::string line;
    bool ends;
  } cases[] = {
      {"#X", "#X", true},
      {"##X", "##X", true},
      {"#XRAY", "#XRAY", true},
      {"Text then #X", "Text then #X", true},  // whoever reads it
      {"#X" + kBlank, "#X ", false},           // a stored blank rules the end out
      {kBlank + "#X", " #X", false},
      {"#X#", "#X#", false},  // the last "#" has no X after it
      {"#x", "#x", false},
      {"X#", "X#", false},
      {"#", "#", false},
      {"", "", false},
      {"A" + kBlank + "B", "A B", false},
  };
  CompiledChapterSpec spec;
  for (const auto& c : cases) spec.lines.push_back(c.stored);
  dir.Write("START.bin", CompiledChapterBytes(spec));
  Open("START");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, so that the flag tells about this line and not an earlier one.
    // Reading goes on past lines that end the chapter, because stopping is left to the caller.
    p.end_of_chapter = false;
    ReadScriptLine(p);
    EXPECT_EQ(p.script_line.str(), c.line);
    EXPECT_EQ(p.end_of_chapter, c.ends);
  }
}

TEST_F(ChapterFileTest, CompiledLinesAreUnscrambledWithTheConfiguredAddend) {
  CompiledChapterSpec spec;
  spec.lines = {"Hello", "#X"};
  spec.scramble_addend = 50;
  dir.Write("START.bin", CompiledChapterBytes(spec));
  // Must equal the addend the file was written with, or the lines come out as other characters.
  p.options.scramble_addend = 50;
  Open("START");
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "Hello");
}

// A compiled chapter has to say where it ends. Running out of bytes is error 100 here, while a
// text chapter simply ends.
TEST_F(ChapterFileTest, ACompiledChapterWithoutItsEndIsAReadErrorAfterTheLastLine) {
  dir.Write("START.bin", CompiledLines({"one", "two"}));
  Open("START");
  ReadScriptLine(p);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "two");
  EXPECT_FALSE(p.end_of_chapter);
  EXPECT_EQ(ExpectIoError([&] { ReadScriptLine(p); }), 100);
}

// A line of 255 characters just fits. One of 256 is not cut, as it would be in a text chapter, but
// ends the chapter with the format message and leaves the script line empty.
TEST_F(ChapterFileTest, CompiledLinesLongerThanAScriptLineAreRefused) {
  dir.Write("START.bin", CompiledLines({std::string(255, 'a'), std::string(256, 'b'), "#X"}));
  Open("START");
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.size(), 255u);
  EXPECT_FALSE(p.end_of_chapter);
  host.Key(13);
  ReadScriptLine(p);
  EXPECT_TRUE(p.end_of_chapter);
  EXPECT_TRUE(p.chapter.no_line);
  EXPECT_TRUE(p.script_line.empty());
  EXPECT_TRUE(host.keys.empty()) << "the format message waits for a key";
}

TEST_F(ChapterFileTest, SeekChapterMovesToALineStartEvenAfterTheNameChanged) {
  CompiledChapterSpec spec;
  spec.lines = {"zero", "one", "two", "#X"};
  spec.embedded_after = {{0, "\x01\x02\x03"}};
  dir.Write("START.bin", CompiledChapterBytes(spec));
  Open("START");
  p.current_file_name = "MENU.MNU";  // a command may reuse the name
  SeekChapter(p, CompiledLineOffset(spec, 2));
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "two");
  SeekChapter(p, CompiledLineOffset(spec, 1));
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "one");
}

TEST_F(ChapterFileTest, EmbeddedDataIsReadPlainlyThroughTheChapterFile) {
  CompiledChapterSpec spec;
  spec.lines = {"#M", "after", "#X"};
  spec.embedded_after = {{0, "\x05plain"}};
  dir.Write("START.bin", CompiledChapterBytes(spec));
  Open("START");
  ReadScriptLine(p);
  // The size 6 is the length byte and the five letters. The data must be read in full before the
  // next line, since ReadScriptLine goes on from wherever the file stands.
  EXPECT_EQ(p.chapter.compiled.ReadLengthPrefixed(6), "plain");
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "after");
}

// ---- reading text lines ----

TEST_F(ChapterFileTest, TextLinesEndAtCrLfOrLfAndAreCutTo255) {
  // Of the 300 characters, 45 are dropped and the next read starts at "last", which counts as a
  // line although no break follows it.
  dir.Write("START.chp", "first\r\nsecond\nthird\r\n\r\n" + std::string(300, 'x') + "\r\nlast");
  Open("START");
  const std::vector<std::string> expected = {"first", "second", "third", "", std::string(255, 'x'),
                                             "last"};
  for (const auto& line : expected) {
    EXPECT_FALSE(p.end_of_chapter);
    ReadScriptLine(p);
    EXPECT_EQ(p.script_line.str(), line);
  }
  // Reading the last line does not end the chapter yet; the next read, which finds nothing, does.
  EXPECT_FALSE(p.end_of_chapter);
  ReadScriptLine(p);
  EXPECT_TRUE(p.end_of_chapter) << "the end of the file ends the chapter";
}

TEST_F(ChapterFileTest, AReadPastTheLastTextLineEndsTheChapterAndGivesNoLine) {
  dir.Write("START.chp", TextChapter({"one", "two"}));
  Open("START");
  ReadScriptLine(p);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "two");
  EXPECT_FALSE(p.end_of_chapter) << "the last line may still move the reader back";
  EXPECT_FALSE(p.chapter.no_line);
  for (int i = 0; i < 2; ++i) {  // reading on gives no line and keeps the chapter ended
    ReadScriptLine(p);
    EXPECT_TRUE(p.chapter.no_line);
    EXPECT_TRUE(p.script_line.empty());
    EXPECT_TRUE(p.end_of_chapter);
  }
  RewindChapter(p);
  // The test clears the flag by hand before reading on, while no_line is false again once a line
  // has been read.
  p.end_of_chapter = false;
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "one");
  EXPECT_FALSE(p.chapter.no_line);
}

// Ctrl+Z directly after a line break gives no empty line of its own, and what follows it is not
// read.
TEST_F(ChapterFileTest, ATextChapterEndsAtCtrlZ) {
  dir.Write("START.chp",
            "one\r\ntwo\r\n\x1A"
            "garbage\r\n");
  Open("START");
  ReadScriptLine(p);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "two");
  ReadScriptLine(p);
  EXPECT_TRUE(p.chapter.no_line);
  EXPECT_TRUE(p.end_of_chapter);
}

// In a compiled chapter reading this line would set end_of_chapter. In a text chapter the flag
// stays clear, and "more" could still be read.
TEST_F(ChapterFileTest, InTheTextFormOnlyTheInterpreterEndsAtHashX) {
  dir.Write("START.chp", TextChapter({"#X", "more"}));
  Open("START");
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "#X");
  EXPECT_FALSE(p.end_of_chapter);
}

TEST_F(ChapterFileTest, RewindChapterStartsTheTextAgainAfterTheNameChanged) {
  dir.Write("START.chp", TextChapter({"one", "two", "three"}));
  Open("START");
  ReadScriptLine(p);
  ReadScriptLine(p);
  // RewindChapter must work on the file already open, because the name now points elsewhere.
  p.current_file_name = "OTHER.MNU";
  RewindChapter(p);
  ReadScriptLine(p);
  EXPECT_EQ(p.script_line.str(), "one");
  CloseChapter(p);
  EXPECT_FALSE(p.chapter.text.IsOpen());
}

}  // namespace
}  // namespace docenta::testing
