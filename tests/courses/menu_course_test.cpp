// The chapter menu, end to end: menu files and embedded menus, the menu loop, its keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "support/bundled_course.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Items are light grey on blue and the selected one white on red. The pointer before it is light
// red on the same red, so it needs an attribute of its own.
constexpr std::uint8_t kNormal = AttrOf(7, 1), kHigh = AttrOf(15, 4), kPointer = AttrOf(12, 4);

// Entry k shows "Chapter k" and runs CHk, the names WriteChapters gives its files. QUIT isn't an
// entry: the player adds it, so n chapters make n + 1 items.
MenuSpec Chapters(int n) {
  MenuSpec spec;
  for (int k = 1; k <= n; ++k) {
    spec.entries.push_back({"Chapter " + std::to_string(k), "CH" + std::to_string(k)});
  }
  return spec;
}

// Chapter k pauses k seconds, so the virtual time tells which chapters ran.
void WriteChapters(const CourseDir& dir, int n) {
  for (int k = 1; k <= n; ++k) {
    const std::string name = "CH" + std::to_string(k);
    // Chapter 3, for example, adds 3000 ms if its pause runs out. The #X ends the chapter and
    // brings the menu back.
    dir.Write(name + ".chp",
              TextChapter({"Chapter " + std::to_string(k), "#D" + std::to_string(k), "#X"}));
  }
}

// A course whose first chapter defines the menu from COURSE.MNU.
void WriteMenuCourse(const CourseDir& dir, const MenuSpec& spec,
                     std::vector<std::string> start = {"#MCOURSE", "#X"}) {
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(start));
  dir.Write("COURSE.MNU", MenuFileBytes(spec));
  // Writes CH1 to CHn for the number of entries, whatever files the entries name. A spec that
  // names others needs its chapters written separately.
  WriteChapters(dir, static_cast<int>(spec.entries.size()));
}

// Items are as wide as the longest one, so QUIT beside "Chapter 1" is drawn as 9 cells. A text
// longer than the width would be cut.
std::string Padded(const std::string& text, int width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

// x is the first column of the text. The pointer stands one column before it, so x must be at
// least 2. An item that isn't highlighted must have a blank there, which shows that the old
// pointer was wiped when the bar moved.
void ExpectItem(const Dump& d, int x, int y, const std::string& text, bool highlighted) {
  EXPECT_EQ(d.Bytes(x, y, static_cast<int>(text.size())), text) << "item at " << x << "," << y;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(d.Attr(x + i, y), highlighted ? kHigh : kNormal) << "item at " << x << "," << y;
  }
  EXPECT_EQ(d.Char(x - 1, y), highlighted ? 16 : ' ') << "pointer of " << x << "," << y;
  EXPECT_EQ(d.Attr(x - 1, y), highlighted ? kPointer : kNormal) << "pointer of " << x << "," << y;
}

void ExpectFrame(const Dump& d, int x1, int y1, int x2, int y2) {
  const std::uint8_t frame = AttrOf(12, 1);
  EXPECT_EQ(d.Char(x1, y1), 218);
  EXPECT_EQ(d.Char(x2, y1), 191);
  EXPECT_EQ(d.Char(x1, y2), 192);
  EXPECT_EQ(d.Char(x2, y2), 217);
  EXPECT_EQ(d.Attr(x1, y1), frame);
  EXPECT_EQ(d.Attr(x2, y2), frame);
  // No horizontal line may go on outside the corners. There is no test for the screen edge here,
  // so the frame must leave a column free on each side.
  EXPECT_NE(d.Char(x1 - 1, y1), 196);
  EXPECT_NE(d.Char(x2 + 1, y1), 196);
}

void ExpectMenuScreen(const Dump& d) {
  EXPECT_EQ(d.Char(1, 1), 201);  // the title bar
  EXPECT_EQ(d.Char(80, 3), 188);
  const auto at = d.RowBytes(2).find("Contents");
  // The ASSERT leaves only this helper and the calling test goes on. It keeps the next line from
  // using npos as a column.
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(d.Attr(static_cast<int>(at) + 1, 2), AttrOf(15, 1));
  EXPECT_EQ(d.Attr(1, 20), AttrOf(7, 1));  // cleared in the screen background
  EXPECT_EQ(d.Attr(80, 25), AttrOf(7, 1));
}

bool ShowsAnyMenuFrame(const Dump& d) {
  // The search starts below the three rows of the title bar and looks for the top left corner of a
  // single-line frame.
  for (int y = 4; y <= 25; ++y) {
    if (d.RowBytes(y).find(static_cast<char>(218)) != std::string::npos) return true;
  }
  return false;
}

TEST(MenuCourse, NoChaptersOffersOnlyQuit) {
  CourseDir dir;
  // With no entries in the file the menu is still valid and holds the added QUIT alone.
  WriteMenuCourse(dir, Chapters(0));
  // QUIT is 4 wide: D = 13, the frame from column 33 to 46, rows 10..12.
  const RunResult waiting = RunHeadless(dir, "course", "");
  // Status 75 goes with a run whose keys ran out while the player was waiting, and 0 with a course
  // that came to its end.
  EXPECT_EQ(waiting.status, 75);
  EXPECT_EQ(waiting.dump.stopped, "input");
  ExpectMenuScreen(waiting.dump);
  ExpectFrame(waiting.dump, 33, 10, 46, 12);
  ExpectItem(waiting.dump, 38, 11, "QUIT", true);

  const RunResult quit = RunHeadless(dir, "course", "Enter");
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.dump.stopped, "end");
  ExpectItem(quit.dump, 38, 11, "QUIT", true);
}

TEST(MenuCourse, FiveChaptersMakeOneColumnOfSix) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(5));
  const RunResult r = RunHeadless(dir, "course", "");
  ASSERT_EQ(r.dump.stopped, "input");
  ExpectMenuScreen(r.dump);
  // W = 9: D = 18, frame 31..49, rows 10..17; items in column 36, rows 11..16.
  ExpectFrame(r.dump, 31, 10, 49, 17);
  ExpectItem(r.dump, 36, 11, "Chapter 1", true);
  // Six items still fit one column, one to a row, so chapter k stands on row 10 + k and QUIT on
  // the sixth row.
  for (int k = 2; k <= 5; ++k)
    ExpectItem(r.dump, 36, 10 + k, "Chapter " + std::to_string(k), false);
  ExpectItem(r.dump, 36, 16, Padded("QUIT", 9), false);
}

TEST(MenuCourse, SixChaptersMakeTwoColumnsOfSeven) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(6));
  const RunResult r = RunHeadless(dir, "course", "");
  ASSERT_EQ(r.dump.stopped, "input");
  // Two columns of W = 9: D = 28, frame 26..54, rows 10..15; columns 31 and 41.
  ExpectFrame(r.dump, 26, 10, 54, 15);
  // Seven items go into two columns, filled row by row. Chapter 5 is the fifth item and starts the
  // third row, and QUIT stands alone on the fourth. The second column starts 9 + 1 cells after the
  // first, and D = 9 + 1 + 9 + 9 = 28.
  ExpectItem(r.dump, 31, 11, "Chapter 1", true);
  ExpectItem(r.dump, 41, 11, "Chapter 2", false);
  ExpectItem(r.dump, 31, 13, "Chapter 5", false);
  ExpectItem(r.dump, 41, 13, "Chapter 6", false);
  ExpectItem(r.dump, 31, 14, Padded("QUIT", 9), false);
  // The place beside QUIT has no item and must stay blank.
  EXPECT_EQ(r.dump.Bytes(41, 14, 9), std::string(9, ' '));
}

TEST(MenuCourse, TheBarComesBackOnTheChapterJustRun) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(5));
  const RunResult once = RunHeadless(dir, "course", "Down Down Enter");
  ASSERT_EQ(once.dump.stopped, "input");
  EXPECT_EQ(once.dump.time_ms, 3000);  // chapter 3 ran
  ExpectMenuScreen(once.dump);
  EXPECT_EQ(once.dump.RowBytes(4).find("Chapter 3"), std::string::npos);  // cleared
  ExpectItem(once.dump, 36, 11, "Chapter 1", false);
  ExpectItem(once.dump, 36, 13, "Chapter 3", true);

  // A key pressed during a chapter's pause would end the pause, hence the waits.
  const RunResult twice =
      RunHeadless(dir, "course", "Down Down Enter wait:3000 Enter wait:3000 Down Enter");
  // The waits are as long as chapter 3's pause, so it plays in full twice. The last Down starts
  // from chapter 3, where the bar came back, and leads to chapter 4.
  EXPECT_EQ(twice.dump.time_ms, 3000 + 3000 + 4000);
  ExpectItem(twice.dump, 36, 14, "Chapter 4", true);
}

TEST(MenuCourse, EscMovesTheBarToQuit) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(3));
  // Esc only moves the bar and doesn't leave the course. Leaving takes an Enter on QUIT, as the
  // second run shows.
  const RunResult moved = RunHeadless(dir, "course", "Down Esc");
  ASSERT_EQ(moved.dump.stopped, "input");
  ExpectItem(moved.dump, 36, 12, "Chapter 2", false);
  ExpectItem(moved.dump, 36, 14, Padded("QUIT", 9), true);

  const RunResult quit = RunHeadless(dir, "course", "Esc Enter");
  EXPECT_EQ(quit.status, 0);
  EXPECT_EQ(quit.dump.stopped, "end");
  // No time has passed, so no chapter was run on the way out.
  EXPECT_EQ(quit.dump.time_ms, 0);
}

TEST(MenuCourse, MouseInTheOneColumnMenu) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(4));
  // Down twice to 3; left goes to the previous item even in one column; right never moves.
  const RunResult r = RunHeadless(dir, "course", "MouseDown MouseDown MouseLeft MouseRight");
  ASSERT_EQ(r.dump.stopped, "input");
  // The bar goes from 1 to 2 and 3, back to 2 with MouseLeft, and stays there for MouseRight.
  ExpectItem(r.dump, 36, 12, "Chapter 2", true);
  ExpectItem(r.dump, 36, 13, "Chapter 3", false);
  const RunResult clicked = RunHeadless(dir, "course", "MouseDown ClickLeft");
  EXPECT_EQ(clicked.dump.time_ms, 200 + 2000);  // the button's pause, then chapter 2
}

TEST(MenuCourse, SecondMenuCommandEndsTheChapterAndKeepsTheMenu) {
  CourseDir dir;
  MenuSpec spec = Chapters(2);
  WriteMenuCourse(dir, spec);
  MenuSpec other = Chapters(1);
  // A name that would show up in the menu if the second command had replaced the first one.
  other.entries[0].item = "Elsewhere";
  dir.Write("OTHER.MNU", MenuFileBytes(other));
  // Replaces the CH1 that WriteMenuCourse wrote. If the chapter went on after its second menu
  // command, #D7 would add 7 seconds to the clock.
  dir.Write("CH1.chp", TextChapter({"#MOTHER", "Not shown", "#D7", "#X"}));

  const RunResult message = RunHeadless(dir, "course", "Enter stop");
  EXPECT_EQ(message.dump.stopped, "stop");
  EXPECT_EQ(message.dump.Bytes(1, 4, 30), "Menu has already been created!");
  EXPECT_EQ(message.dump.Attr(1, 4), AttrOf(7, 0));

  const RunResult back = RunHeadless(dir, "course", "Enter");
  ASSERT_EQ(back.dump.stopped, "input");
  // Exactly the 20 seconds of the message, without the 7 of #D7: the chapter ended at the command.
  EXPECT_EQ(back.dump.time_ms, 20000);
  ExpectItem(back.dump, 36, 11, "Chapter 1", true);
  ExpectItem(back.dump, 36, 13, Padded("QUIT", 9), false);

  // A key ends the 20-second wait early.
  const RunResult early = RunHeadless(dir, "course", "Enter wait:1500 x");
  EXPECT_LT(early.dump.time_ms, 20000);
}

TEST(MenuCourse, TheFirstChapterRunsToItsEndBeforeTheMenu) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(2), {"#MCOURSE", "Hello after the menu command", "#D2", "#X"});
  // The stop comes during the two-second pause, when the menu is already defined but must not be
  // on the screen yet.
  const RunResult during = RunHeadless(dir, "course", "stop");
  EXPECT_EQ(during.dump.stopped, "stop");
  EXPECT_EQ(during.dump.Bytes(1, 1, 28), "Hello after the menu command");
  EXPECT_FALSE(ShowsAnyMenuFrame(during.dump));

  const RunResult after = RunHeadless(dir, "course", "");
  EXPECT_EQ(after.dump.stopped, "input");
  // The pause ran out before the menu came, so the lines after the menu command were played to the
  // end.
  EXPECT_EQ(after.dump.time_ms, 2000);
  ExpectMenuScreen(after.dump);
  ExpectItem(after.dump, 36, 11, "Chapter 1", true);
}

TEST(MenuCourse, AMenuNameWithDirectoryAndExtensionUsesItsNamePart) {
  struct NamePart {
    const char* argument;
    const char* file;
  };
  // Both kinds of slash separate directories, and the extension given is replaced by MNU.
  const NamePart cases[] = {
      {"lessons/COURSE.TXT", "COURSE.MNU"},
      {"C:\\LESSONS\\COURSE.TXT", "COURSE.MNU"},
      {"COURSEWARE", "COURSEWA.MNU"},  // the name part is at most 8 characters
  };
  for (const NamePart& c : cases) {
    CourseDir dir;
    WriteMenuCourse(dir, Chapters(1), {std::string("#M") + c.argument, "#X"});
    // Must come before the next write, because two of the cases use COURSE.MNU again. For the
    // third it makes sure that the shortened name is the only menu file in the folder.
    std::filesystem::remove(dir.path() + "/COURSE.MNU");
    dir.Write(c.file, MenuFileBytes(Chapters(1)));
    const RunResult r = RunHeadless(dir, "course", "");
    ASSERT_EQ(r.dump.stopped, "input") << c.argument;
    ExpectItem(r.dump, 36, 11, "Chapter 1", true);
  }
}

// The bytes are written as COURSE.MNU in each case. The missing file comes from a start line that
// names another menu.
struct RefusedMenu {
  const char* what;
  std::string start_line;
  std::string menu_bytes;
  std::string message;
};

TEST(MenuCourse, RefusedMenusGiveTheirMessageAndNoMenu) {
  MenuSpec screen_tag = Chapters(1);
  screen_tag.tag = "SCR";
  const RefusedMenu cases[] = {
      {"tag SCR", "#MCOURSE", MenuFileBytes(screen_tag),
       "ERROR - The file is not in the correct format."},
      {"ten chapters", "#MCOURSE", MenuFileBytes(Chapters(10)),
       "ERROR - The file is not in the correct format."},
      {"missing file", "#MNOSUCH", MenuFileBytes(Chapters(1)),
       "ERROR - Unable to find the file NOSUCH.MNU."},
  };
  for (const RefusedMenu& c : cases) {
    CourseDir dir;
    dir.Write("course.cnf", ConfigBytes({}));
    dir.Write("START.chp", TextChapter({c.start_line, "Not shown", "#X"}));
    dir.Write("COURSE.MNU", c.menu_bytes);
    // All ten chapters exist, so the menu of ten is refused for its size and not for a chapter
    // that can't be found. The bundled tour's menu lists nine.
    WriteChapters(dir, 10);
    const RunResult shown = RunHeadless(dir, "course", "");
    EXPECT_EQ(shown.dump.stopped, "input") << c.what;
    EXPECT_NE(shown.dump.RowBytes(19).find(c.message), std::string::npos) << c.what;

    // Enter dismisses the message. The first chapter ends at the refused command, and with no menu
    // to show the course ends too, still with status 0.
    const RunResult after = RunHeadless(dir, "course", "Enter");
    EXPECT_EQ(after.status, 0) << c.what;
    EXPECT_EQ(after.dump.stopped, "end") << c.what;
    EXPECT_FALSE(ShowsAnyMenuFrame(after.dump)) << c.what;
    EXPECT_EQ(after.dump.RowBytes(1).find("Not shown"), std::string::npos) << c.what;
  }
}

TEST(MenuCourse, AShortMenuFileIsARuntimeError) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(2));
  const std::string whole = MenuFileBytes(Chapters(2));
  // The tag and the start of the file are intact and only the last 5 bytes are gone, so reading
  // fails part of the way through. That is a runtime error and not a refused format.
  dir.Write("COURSE.MNU", whole.substr(0, whole.size() - 5));
  const RunResult r = RunHeadless(dir, "course", "");
  EXPECT_EQ(r.status, 100);
  EXPECT_EQ(r.dump.exit, 100);
}

TEST(MenuCourse, AChapterOfTheWrongKindIsSkipped) {
  CourseDir dir;
  WriteMenuCourse(dir, Chapters(2));
  // A file with the name of a chapter but the tag of another kind.
  dir.Write("CH1.chp", LengthPrefixed("QIZ", 4) + "quiz data");
  const RunResult message = RunHeadless(dir, "course", "Enter");
  EXPECT_EQ(message.dump.stopped, "input");
  EXPECT_NE(message.dump.RowBytes(19).find("ERROR - The file is not in the correct format."),
            std::string::npos);
  // The x dismisses the message and the menu comes back on chapter 1, so one Down reaches chapter
  // 2.
  const RunResult back = RunHeadless(dir, "course", "Enter x Down Enter");
  ASSERT_EQ(back.dump.stopped, "input");
  // Only chapter 2's pause is on the clock, so nothing of the skipped chapter was played.
  EXPECT_EQ(back.dump.time_ms, 2000);
  ExpectItem(back.dump, 36, 12, "Chapter 2", true);
}

TEST(MenuCourse, TextAndCompiledCoursesShowTheSameScreens) {
  const MenuSpec spec = Chapters(3);
  CourseDir text;
  WriteMenuCourse(text, spec, {"#MCOURSE", "Welcome", "#X"});

  CourseDir compiled;
  compiled.Write("course.cnf", ConfigBytes({}));
  CompiledChapterSpec start;
  start.lines = {"#MCOURSE", "Welcome", "#X"};
  start.embedded_after[0] = MenuFileBytes(spec, false);
  compiled.Write("START.bin", CompiledChapterBytes(start));
  for (int k = 1; k <= 3; ++k) {
    CompiledChapterSpec chapter;
    chapter.lines = {"Chapter " + std::to_string(k), "#D" + std::to_string(k), "#X"};
    compiled.Write("CH" + std::to_string(k) + ".bin", CompiledChapterBytes(chapter));
  }

  // The runs stop at the first menu, at the menu after a chapter, after a pause cut short by Esc,
  // and in the middle of a chapter.
  for (const char* keys : {"", "Down Enter", "Down Down Enter Esc", "Enter stop"}) {
    const RunResult a = RunHeadless(text, "course", keys);
    const RunResult b = RunHeadless(compiled, "course", keys);
    // Characters, colours, clock and the way the run stopped must all agree, so a difference in
    // timing counts as much as one on the screen.
    EXPECT_EQ(a.dump.chars, b.dump.chars) << keys;
    EXPECT_EQ(a.dump.attrs, b.dump.attrs) << keys;
    EXPECT_EQ(a.dump.time_ms, b.dump.time_ms) << keys;
    EXPECT_EQ(a.dump.stopped, b.dump.stopped) << keys;
  }
  // The comparison above would also pass if both courses were wrong in the same way, so one result
  // is checked against fixed values.
  const RunResult b = RunHeadless(compiled, "course", "Down Enter");
  EXPECT_EQ(b.dump.time_ms, 2000);
  ExpectItem(b.dump, 36, 12, "Chapter 2", true);
}

TEST(MenuCourse, TheBundledTourPlaysEveryChapter) {
  CourseDir dir;
  CopyBundledCourse(dir);
  // Two Enters bring the tour from its start to its menu.
  const RunResult menu = RunHeadless(dir, "tour", "Enter Enter");
  ASSERT_EQ(menu.dump.stopped, "input") << menu.output;
  for (const char* item :
       {"Text and colours", "Titles, cursor, pauses, sounds", "Your own words",
        "Boxes, lines and clearing", "Stored screens and ANSI art", "Screen stores and scrolling",
        "Pictures and big letters", "Music and voice", "Questions, quizzes and tests"}) {
    bool listed = false;
    // The items are looked for anywhere on these rows, so the test doesn't depend on their order
    // or columns.
    for (int y = 12; y <= 18; ++y)
      listed = listed || menu.dump.Row(y).find(item) != std::string::npos;
    EXPECT_TRUE(listed) << item;
  }
  // The run must reach the end of the course by itself. If the keys ran out earlier, it would stop
  // with "input" and status 75.
  const RunResult r = RunHeadless(dir, "tour", kWholeTourKeys);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.output.find("ERROR"), std::string::npos) << r.output;
}

// The README's headless example, and the screen it shows.
TEST(MenuCourse, TheReadmeExampleGreetsAda) {
  CourseDir dir;
  CopyBundledCourse(dir);
  // Two Enters reach the menu, Down and Enter start the second chapter, and the quoted token types
  // the name that the next Enter confirms.
  const RunResult r = RunHeadless(dir, "tour", "Enter Enter Down Enter \"Ada\" Enter stop");
  EXPECT_EQ(r.status, 75) << r.output;
  EXPECT_EQ(r.dump.stopped, "stop");
  EXPECT_NE(r.dump.Row(2).find("Your own words"), std::string::npos) << r.dump.Row(2);
  // rfind with position 0 can match only at the start of the row, so 0 means that the row begins
  // with this text.
  EXPECT_EQ(r.dump.Row(7).rfind("Ada ", 0), 0u) << r.dump.Row(7);
  EXPECT_EQ(r.dump.Row(9).rfind("Hello, Ada! The text stays for the whole course", 0), 0u)
      << r.dump.Row(9);
}

}  // namespace
}  // namespace docenta::testing
