// The chapter menu seen from outside: every cell of the drawn menu (frame, shadow, headings,
// items, pointer, colours), the bar's moves under keys and mouse, the menu loop, the menu
// command's messages and the course's end, driven through the headless player.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

std::uint8_t Attr(int fore, int back) { return static_cast<std::uint8_t>(fore | (back << 4)); }

// Colours chosen all different, so that a cell painted in the wrong one shows.
constexpr int kHeadFore = 11, kHeadBack = 5, kScreenBack = 3;
constexpr int kHighFore = 14, kHighBack = 2, kNormFore = 1, kNormBack = 7, kFrameFore = 4;

MenuSpec Menu(const std::vector<std::string>& items, int frame_style) {
  MenuSpec spec;
  spec.heading = "Contents";
  spec.heading_fore = kHeadFore;
  spec.heading_back = kHeadBack;
  spec.screen_back = kScreenBack;
  spec.high_fore = kHighFore;
  spec.high_back = kHighBack;
  spec.norm_fore = kNormFore;
  spec.norm_back = kNormBack;
  spec.frame_fore = kFrameFore;
  spec.frame_style = static_cast<std::uint8_t>(frame_style);
  for (std::size_t k = 1; k <= items.size(); ++k) {
    spec.entries.push_back({items[k - 1], "CH" + std::to_string(k)});
  }
  return spec;
}

std::vector<std::string> Numbered(const std::string& stem, int n) {
  std::vector<std::string> items;
  for (int k = 1; k <= n; ++k) items.push_back(stem + std::to_string(k));
  return items;
}

// Chapter k writes a line and chirps k times (250 ms each, a pause no key ends), so the
// virtual time tells which chapters ran while the keys wait for the menu.
void WriteChapters(const CourseDir& dir, int n) {
  for (int k = 1; k <= n; ++k) {
    std::vector<std::string> lines = {"Chapter " + std::to_string(k) + " ran"};
    lines.insert(lines.end(), k, "#NC");
    lines.push_back("#X");
    dir.Write("CH" + std::to_string(k) + ".chp", TextChapter(lines));
  }
}

void WriteTextCourse(const CourseDir& dir, const MenuSpec& spec,
                     const std::vector<std::string>& start = {"#MCOURSE", "#X"}) {
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(start));
  dir.Write("COURSE.MNU", MenuFileBytes(spec));
  WriteChapters(dir, static_cast<int>(spec.entries.size()));
}

// The same course with the menu embedded in a compiled first chapter.
void WriteCompiledCourse(const CourseDir& dir, const MenuSpec& spec,
                         const std::vector<std::string>& after_menu = {"#X"}) {
  CompiledChapterSpec chapter;
  chapter.lines = {"#M"};
  chapter.lines.insert(chapter.lines.end(), after_menu.begin(), after_menu.end());
  chapter.embedded_after[0] = MenuFileBytes(spec, false);
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.bin", CompiledChapterBytes(chapter));
  WriteChapters(dir, static_cast<int>(spec.entries.size()));
}

// A whole expected screen, painted cell by cell and compared with a dump.
class Expected {
 public:
  explicit Expected(std::uint8_t attr) {
    for (auto& row : chars_) row.assign(80, ' ');
    for (auto& row : attrs_) row.assign(80, static_cast<char>(attr));
  }
  void Put(int x, int y, std::uint8_t c, std::uint8_t a) {
    if (x < 1 || x > 80 || y < 1 || y > 25) return;
    chars_[y - 1][x - 1] = static_cast<char>(c);
    attrs_[y - 1][x - 1] = static_cast<char>(a);
  }
  void Write(int x, int y, const std::string& text, std::uint8_t a) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      Put(x + static_cast<int>(i), y, static_cast<std::uint8_t>(text[i]), a);
    }
  }
  void Repeat(int x, int y, int n, std::uint8_t c, std::uint8_t a) {
    for (int i = 0; i < n; ++i) Put(x + i, y, c, a);
  }
  void Box(int x1, int y1, int x2, int y2, int style, std::uint8_t a) {
    static constexpr std::uint8_t kGlyphs[5][6] = {
        {},
        {218, 191, 192, 217, 196, 179},
        {201, 187, 200, 188, 205, 186},
        {214, 183, 211, 189, 196, 186},
        {213, 184, 212, 190, 205, 179},
    };
    const auto& g = kGlyphs[style];
    Repeat(x1 + 1, y1, x2 - x1 - 1, g[4], a);
    Repeat(x1 + 1, y2, x2 - x1 - 1, g[4], a);
    for (int y = y1 + 1; y < y2; ++y) {
      Put(x1, y, g[5], a);
      Put(x2, y, g[5], a);
    }
    Put(x1, y1, g[0], a);
    Put(x2, y1, g[1], a);
    Put(x1, y2, g[2], a);
    Put(x2, y2, g[3], a);
  }
  // Every cell that differs, as "x,y: char/attr expected vs got", at most a screenful.
  std::string Differences(const Dump& d) const {
    std::ostringstream out;
    int shown = 0;
    for (int y = 1; y <= 25; ++y) {
      for (int x = 1; x <= 80; ++x) {
        const auto ec = static_cast<std::uint8_t>(chars_[y - 1][x - 1]);
        const auto ea = static_cast<std::uint8_t>(attrs_[y - 1][x - 1]);
        if (d.Char(x, y) == ec && d.Attr(x, y) == ea) continue;
        if (++shown > 40) return out.str() + "...";
        char line[80];
        std::snprintf(line, sizeof line, "%d,%d: %d/%02X expected, %d/%02X got\n", x, y, ec, ea,
                      d.Char(x, y), d.Attr(x, y));
        out << line;
      }
    }
    return out.str();
  }

 private:
  std::array<std::string, 25> chars_, attrs_;
};

// The title bar as the menu loop shows it: white-on-black double frame over rows 1..3, the
// heading centred in 78 columns (the odd blank in front) in the heading colours.
void PaintTitleBar(Expected& e, const std::string& heading, std::uint8_t colours) {
  e.Box(1, 1, 80, 3, 2, Attr(15, 0));
  const int d = 78 - static_cast<int>(heading.size());
  const int front = (d + 1) / 2;
  e.Repeat(2, 2, 78, ' ', colours);
  e.Write(2 + front, 2, heading, colours);
}

// Where the menu lies, worked out by hand from its rules for each fixture.
struct Geometry {
  int left, top, right, bottom;
  int style;  // the frame style; one above 9 is given here as the 0 it is drawn as
  int columns, width;
  int item_x, item_y;                                // text of item 1
  int title_row = 0, subtitle_row = 0, bar_row = 0;  // bar_row: style 5's line under the headings
};

struct Headings {
  std::string title, subtitle;
};

void PaintMenu(Expected& e, const Geometry& g, const Headings& h,
               const std::vector<std::string>& items, int choice) {
  const std::uint8_t norm = Attr(kNormFore, kNormBack);
  for (int y = g.top; y <= g.bottom; ++y) e.Repeat(g.left, y, g.right - g.left + 1, ' ', norm);
  if (g.style >= 5 && g.left > 1) {
    const std::uint8_t shadow = Attr(kNormFore, 0);
    for (int y = g.top + 1; y <= g.bottom + 1; ++y) e.Put(g.left - 1, y, ' ', shadow);
    e.Repeat(g.left, g.bottom + 1, g.right - g.left - 1, ' ', shadow);
  }
  const std::uint8_t frame = Attr(kFrameFore, kNormBack);
  if (g.style >= 1 && g.style <= 4) e.Box(g.left, g.top, g.right, g.bottom, g.style, frame);
  if (g.style >= 6) e.Box(g.left, g.top, g.right, g.bottom, g.style - 5, frame);
  if (g.style == 5) {
    e.Repeat(g.left, g.top, g.right - g.left + 1, 223, frame);
    e.Repeat(g.left, g.bar_row, g.right - g.left + 1, 196, frame);
  }
  const int span = g.right - g.left + 1;
  auto centred = [&](const std::string& text, int row) {
    const int len = static_cast<int>(text.size());
    e.Write(len < span ? g.left + (span - len) / 2 : g.left, row, text, Attr(kHighFore, kNormBack));
  };
  if (!h.title.empty()) centred(h.title, g.title_row);
  if (!h.subtitle.empty()) centred(h.subtitle, g.subtitle_row);
  for (int n = 1; n <= static_cast<int>(items.size()); ++n) {
    const int x = g.item_x + ((n - 1) % g.columns) * (g.width + 1);
    const int y = g.item_y + (n - 1) / g.columns;
    std::string text = items[n - 1];
    text.resize(g.width, ' ');
    if (n == choice) {
      e.Put(x - 1, y, 16, Attr(kFrameFore, kHighBack));
      e.Write(x, y, text, Attr(kHighFore, kHighBack));
    } else {
      e.Put(x - 1, y, ' ', norm);
      e.Write(x, y, text, norm);
    }
  }
}

// The whole screen of the chapter menu waiting with the bar on choice.
// The screen is cleared in the console's text colour (light grey unless a chapter changed it)
// on the menu's screen background.
Expected MenuScreen(const Geometry& g, const Headings& h, std::vector<std::string> items,
                    int choice, const std::string& heading = "Contents", int text_fore = 7) {
  items.push_back("QUIT");
  Expected e(Attr(text_fore, kScreenBack));
  PaintTitleBar(e, heading, Attr(kHeadFore, kHeadBack));
  PaintMenu(e, g, h, items, choice);
  return e;
}

void ExpectWaitingMenu(const RunResult& r, const Expected& e, const std::string& what) {
  EXPECT_EQ(r.status, 75) << what;
  EXPECT_EQ(r.dump.stopped, "input") << what;
  EXPECT_FALSE(r.dump.cursor_visible) << what;
  EXPECT_EQ(e.Differences(r.dump), "") << what;
}

const std::vector<std::string> kThree = {"Alpha", "Beta", "Gamma rays"};

struct LayoutCase {
  const char* what;
  std::vector<std::string> items;
  int frame_style;
  Headings headings;
  Geometry geometry;
};

TEST(AcceptanceMenu, EveryFrameStyleAndHeadingIsDrawnCellByCell) {
  const std::string long_title = "A heading that is much too long";
  const LayoutCase cases[] = {
      {"single frame", kThree, 1, {}, {30, 10, 49, 15, 1, 1, 10, 35, 11}},
      {"no frame", kThree, 0, {}, {31, 10, 48, 13, 0, 1, 10, 35, 10}},
      {"style above 9 drawn as none", kThree, 12, {}, {31, 10, 48, 13, 0, 1, 10, 35, 10}},
      {"double frame, two headings",
       kThree,
       2,
       {"Main menu", "Pick one"},
       {30, 10, 49, 19, 2, 1, 10, 35, 14, 11, 12}},
      {"double vertical, subtitle alone on the title's row",
       kThree,
       3,
       {"", "Pick one"},
       {30, 10, 49, 18, 3, 1, 10, 35, 13, 0, 11}},
      {"double horizontal, title alone",
       kThree,
       4,
       {"Main menu", ""},
       {30, 10, 49, 18, 4, 1, 10, 35, 13, 11}},
      {"heading bar without headings", kThree, 5, {}, {31, 10, 49, 16, 5, 1, 10, 36, 12, 0, 0, 10}},
      {"heading bar with a title",
       kThree,
       5,
       {"Main menu", ""},
       {31, 10, 49, 18, 5, 1, 10, 36, 14, 11, 0, 12}},
      {"heading bar with both headings",
       kThree,
       5,
       {"Main menu", "Pick one"},
       {31, 10, 49, 19, 5, 1, 10, 36, 15, 11, 12, 13}},
      {"single frame and shadow", kThree, 6, {}, {30, 10, 50, 15, 6, 1, 10, 35, 11}},
      {"double frame and shadow, a title too long",
       kThree,
       7,
       {long_title, ""},
       {30, 10, 50, 18, 7, 1, 10, 35, 13, 11}},
      {"style 8, subtitle alone",
       kThree,
       8,
       {"", "Pick one"},
       {30, 10, 50, 18, 8, 1, 10, 35, 13, 0, 11}},
      {"style 9, two headings",
       kThree,
       9,
       {"Main menu", "Pick one"},
       {30, 10, 50, 19, 9, 1, 10, 35, 14, 11, 12}},
      {"no chapters: QUIT alone", {}, 1, {}, {33, 10, 46, 12, 1, 1, 4, 38, 11}},
      {"five chapters: one column of six",
       Numbered("Chapter ", 5),
       1,
       {},
       {31, 10, 49, 17, 1, 1, 9, 36, 11}},
      {"six chapters: two columns of seven",
       Numbered("Item", 6),
       1,
       {},
       {30, 10, 50, 15, 1, 2, 5, 35, 11}},
      {"nine chapters: two columns of ten",
       Numbered("Chapter ", 9),
       2,
       {},
       {26, 10, 54, 16, 2, 2, 9, 31, 11}},
      {"items of thirty characters in two columns",
       Numbered("An item text of thirty chars ", 6),
       1,
       {},
       {5, 10, 75, 15, 1, 2, 30, 10, 11}},
  };
  for (const LayoutCase& c : cases) {
    CourseDir dir;
    MenuSpec spec = Menu(c.items, c.frame_style);
    spec.title = c.headings.title;
    spec.subtitle = c.headings.subtitle;
    WriteTextCourse(dir, spec);
    const RunResult r = RunHeadless(dir, "COURSE", "");
    ExpectWaitingMenu(r, MenuScreen(c.geometry, c.headings, c.items, 1), c.what);
  }
}

TEST(AcceptanceMenu, CompiledAndMonochromeCoursesDrawTheSameMenu) {
  MenuSpec spec = Menu(kThree, 9);
  spec.title = "Main menu";
  spec.subtitle = "Pick one";
  const Expected e =
      MenuScreen({30, 10, 50, 19, 9, 1, 10, 35, 14, 11, 12}, {"Main menu", "Pick one"}, kThree, 1);
  CourseDir compiled;
  WriteCompiledCourse(compiled, spec);
  ExpectWaitingMenu(RunHeadless(compiled, "COURSE", ""), e, "compiled");
  // The menu's colours come from the menu file, whatever the adapter.
  CourseDir text;
  WriteTextCourse(text, spec);
  ExpectWaitingMenu(RunHeadless(text, "COURSE", "", {{"--mono"}}), e, "monochrome");
}

TEST(AcceptanceMenu, EmbeddedMenuBytesAreReadPlainly) {
  // Bytes that would end or split a compiled line mean nothing inside the menu data.
  const std::vector<std::string> items = {"Step #X", std::string("Omega \xEA end")};
  CourseDir dir;
  WriteCompiledCourse(dir, Menu(items, 1), {"#D1", "#X"});
  const RunResult r = RunHeadless(dir, "COURSE", "");
  ExpectWaitingMenu(r, MenuScreen({30, 10, 50, 14, 1, 1, 11, 35, 11}, {}, items, 1), "embedded");
  EXPECT_EQ(r.dump.time_ms, 1000);  // the line after the data was read as a line
}

const Geometry kTwoColumns = {30, 10, 50, 15, 1, 2, 5, 35, 11};
const Geometry kOneColumnOfThree = {30, 10, 49, 15, 1, 1, 10, 35, 11};

struct MoveCase {
  const char* keys;
  int bar;
};

TEST(AcceptanceMenu, KeysAndMouseMoveTheBarInTwoColumns) {
  // Seven items: 1 2 / 3 4 / 5 6 / 7.
  const MoveCase cases[] = {
      {"", 1},
      {"Down", 3},
      {"Down Down Down", 7},
      {"Down Down Down Down", 2},  // after the last of a column, the top of the next
      {"Down Down Down Down Down Down Down", 1},
      {"End Left Down", 1},  // from 6 to 1
      {"Up", 6},             // before the first column, the bottom of the last
      {"Right Up", 7},
      {"Up Up Up Up", 7},
      {"Up Up Up Up Up Up Up", 1},
      {"Right", 2},
      {"Space Space", 3},
      {"Left", 7},
      {"End Right", 1},
      {"End", 7},
      {"End Home", 1},
      {"Esc", 7},         // leaving is not allowed: the bar goes to QUIT
      {"ClickRight", 7},  // the right button likewise
      {"MouseDown", 3},
      {"MouseDown MouseDown MouseDown MouseDown", 7},
      {"End MouseUp", 5},
      {"MouseUp", 1},
      {"MouseRight", 2},
      {"MouseRight MouseRight", 2},  // the mouse stays in its row
      {"End MouseRight", 7},
      {"Right MouseLeft", 1},
      {"Down MouseLeft", 3},
      {"MouseLeft", 1},
      {"1 2 a Q F1 F2 Tab Backspace PgDn", 1},  // no labels: these pick nothing
  };
  CourseDir dir;
  const std::vector<std::string> items = Numbered("Item", 6);
  WriteTextCourse(dir, Menu(items, 1));
  for (const MoveCase& c : cases) {
    const RunResult r = RunHeadless(dir, "COURSE", c.keys);
    ExpectWaitingMenu(r, MenuScreen(kTwoColumns, {}, items, c.bar), c.keys);
    EXPECT_EQ(r.dump.time_ms, 0) << c.keys;  // no chapter ran
  }
}

TEST(AcceptanceMenu, KeysAndMouseMoveTheBarInOneColumn) {
  const MoveCase cases[] = {
      {"Down", 2},
      {"Down Down Down Down", 1},
      {"Up", 4},
      {"Up Up", 3},
      {"MouseDown MouseDown MouseDown MouseDown", 4},
      {"End MouseUp MouseUp", 2},
      {"MouseUp", 1},
      {"MouseRight", 1},
      {"Down MouseRight", 2},
      {"Down Down MouseLeft", 2},
      {"MouseLeft", 1},
      {"Esc", 4},
  };
  CourseDir dir;
  WriteTextCourse(dir, Menu(kThree, 1));
  for (const MoveCase& c : cases) {
    ExpectWaitingMenu(RunHeadless(dir, "COURSE", c.keys),
                      MenuScreen(kOneColumnOfThree, {}, kThree, c.bar), c.keys);
  }
}

TEST(AcceptanceMenu, UpAndDownWrapInTwoFullColumns) {
  // Ten items: 1 2 / 3 4 / 5 6 / 7 8 / 9 10.
  const MoveCase cases[] = {
      {"Up", 10},    {"Right Up", 9},       {"End Down", 1},      {"Up Left Down", 2},
      {"End Up", 8}, {"End MouseDown", 10}, {"End MouseLeft", 9}, {"Up Up Up Up Up Up", 9},
  };
  CourseDir dir;
  const std::vector<std::string> items = Numbered("Chapter ", 9);
  WriteTextCourse(dir, Menu(items, 2));
  for (const MoveCase& c : cases) {
    ExpectWaitingMenu(RunHeadless(dir, "COURSE", c.keys),
                      MenuScreen({26, 10, 54, 16, 2, 2, 9, 31, 11}, {}, items, c.bar), c.keys);
  }
}

struct PickCase {
  const char* keys;
  std::int64_t time_ms;  // the sum of the pauses of the chapters that ran
  int bar;               // where the bar is when the menu waits again
};

TEST(AcceptanceMenu, PickedChaptersRunAndTheMenuComesBackOnThem) {
  const PickCase cases[] = {
      {"Enter", 250, 1},
      {"Down Down Enter", 1250, 5},
      {"Right Right Enter", 750, 3},
      {"MouseDown ClickLeft", 200 + 750, 3},  // the left button comes after a 200 ms pause
      {"Up Enter", 1500, 6},
      {"Down Enter Right Enter", 750 + 1000, 4},
      {"Down Enter Enter", 1500, 3},
  };
  CourseDir dir;
  const std::vector<std::string> items = Numbered("Item", 6);
  WriteTextCourse(dir, Menu(items, 1));
  for (const PickCase& c : cases) {
    const RunResult r = RunHeadless(dir, "COURSE", c.keys);
    // The chapter's text is gone: the menu is drawn afresh on a cleared screen.
    ExpectWaitingMenu(r, MenuScreen(kTwoColumns, {}, items, c.bar), c.keys);
    EXPECT_EQ(r.dump.time_ms, c.time_ms) << c.keys;
  }
}

TEST(AcceptanceMenu, QuitEndsTheCourseInOrder) {
  const char* const ways[] = {"End Enter", "Esc Enter", "Left ClickLeft", "Down Enter Esc Enter"};
  CourseDir dir;
  WriteTextCourse(dir, Menu(kThree, 1));
  for (const char* keys : ways) {
    const RunResult r = RunHeadless(dir, "COURSE", std::string(keys) + " x");
    EXPECT_EQ(r.status, 0) << keys;
    EXPECT_EQ(r.dump.exit, 0) << keys;
    EXPECT_EQ(r.dump.stopped, "end") << keys;
  }
  // With no chapters QUIT is the only item.
  CourseDir empty;
  WriteTextCourse(empty, Menu({}, 1));
  const RunResult r = RunHeadless(empty, "COURSE", "Enter");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.time_ms, 0);
}

TEST(AcceptanceMenu, TheHeadingGoesThroughTheTitleBar) {
  struct HeadingCase {
    const char* what;
    std::string heading;
    std::string shown;
  };
  const HeadingCase cases[] = {
      {"odd length: the extra blank in front", "Course index", "Course index"},
      {"a comma inside the heading", "Part 1, Basics", "Part 1, Basics"},
      {"forty characters", std::string(40, 'H'), std::string(40, 'H')},
      // Nothing after the colours: the title bar shows the last title again.
      {"empty heading", "", "Welcome"},
  };
  for (const HeadingCase& c : cases) {
    CourseDir dir;
    MenuSpec spec = Menu(kThree, 1);
    spec.heading = c.heading;
    WriteTextCourse(dir, spec, {"#T14,2,Welcome", "#MCOURSE", "#X"});
    const RunResult r = RunHeadless(dir, "COURSE", "Down");
    Expected e = MenuScreen(kOneColumnOfThree, {}, kThree, 2, c.shown);
    ExpectWaitingMenu(r, e, c.what);
  }
}

TEST(AcceptanceMenu, TheFirstChapterRunsToItsEndBeforeTheMenu) {
  const MenuSpec spec = Menu(kThree, 1);
  // Its lines after the menu command still run: the pause, then the menu.
  CourseDir paused;
  WriteTextCourse(paused, spec, {"#MCOURSE", "Still the first chapter", "#D2", "#X"});
  const RunResult r = RunHeadless(paused, "COURSE", "");
  ExpectWaitingMenu(r, MenuScreen(kOneColumnOfThree, {}, kThree, 1), "text, paused");
  EXPECT_EQ(r.dump.time_ms, 2000);

  // Stopped at a line input after the menu command: the text is there and no menu yet.
  auto expect_text_and_no_menu = [](const RunResult& run, const std::string& what) {
    EXPECT_EQ(run.dump.stopped, "input") << what;
    EXPECT_EQ(run.dump.Bytes(1, 1, 23), "Still the first chapter") << what;
    EXPECT_EQ(run.dump.Attr(1, 1), Attr(7, 0)) << what;
    for (int y = 2; y <= 25; ++y) {
      EXPECT_EQ(run.dump.RowBytes(y), std::string(80, ' ')) << what << " row " << y;
    }
  };
  CourseDir text;
  WriteTextCourse(text, spec, {"#MCOURSE", "Still the first chapter", "#Y1", "#X"});
  expect_text_and_no_menu(RunHeadless(text, "COURSE", ""), "text");
  // In a compiled chapter the lines go on right after the embedded menu.
  CourseDir compiled;
  WriteCompiledCourse(compiled, spec, {"Still the first chapter", "#Y1", "#X"});
  expect_text_and_no_menu(RunHeadless(compiled, "COURSE", ""), "compiled");
  const RunResult typed = RunHeadless(compiled, "COURSE", "\"ok\" Enter Down");
  ExpectWaitingMenu(typed, MenuScreen(kOneColumnOfThree, {}, kThree, 2), "compiled, typed");
}

TEST(AcceptanceMenu, ASecondMenuCommandIsRefusedAndTheMenuKept) {
  CourseDir dir;
  WriteTextCourse(dir, Menu(kThree, 1));
  // Chapter 2 names a menu that exists and one that does not: neither is opened.
  dir.Write("OTHER.MNU", MenuFileBytes(Menu({"Other one", "Other two"}, 2)));
  dir.Write("CH2.chp", TextChapter({"#C5,R20", "#MOTHER", "Not shown", "#X"}));
  dir.Write("CH3.chp", TextChapter({"#C5,R20", "#MNOSUCH", "Not shown", "#X"}));

  const std::string message = "Menu has already been created!";
  for (const char* keys : {"Down Enter stop", "Down Down Enter stop"}) {
    const RunResult during = RunHeadless(dir, "COURSE", keys);
    EXPECT_EQ(during.dump.stopped, "stop") << keys;
    EXPECT_EQ(during.dump.Bytes(5, 20, static_cast<int>(message.size())), message) << keys;
    for (int i = 0; i < static_cast<int>(message.size()); ++i) {
      EXPECT_EQ(during.dump.Attr(5 + i, 20), Attr(7, 0)) << keys;
    }
    EXPECT_EQ(during.dump.cursor_x, 1) << keys;  // the line break after the message
    EXPECT_EQ(during.dump.cursor_y, 21) << keys;
    EXPECT_EQ(during.dump.RowBytes(21).find("Not shown"), std::string::npos) << keys;
  }

  // The wait lasts 20 seconds; the chapter ends and the old menu comes back on item 2.
  const RunResult waited = RunHeadless(dir, "COURSE", "Down Enter");
  ExpectWaitingMenu(waited, MenuScreen(kOneColumnOfThree, {}, kThree, 2), "waited");
  EXPECT_EQ(waited.dump.time_ms, 20000);
  // A key ends the wait at its first step and is dropped; the next key moves the bar.
  const RunResult keyed = RunHeadless(dir, "COURSE", "Down Enter x Down");
  ExpectWaitingMenu(keyed, MenuScreen(kOneColumnOfThree, {}, kThree, 3), "keyed");
  EXPECT_EQ(keyed.dump.time_ms, 100);
  const RunResult missing = RunHeadless(dir, "COURSE", "Down Down Enter");
  ExpectWaitingMenu(missing, MenuScreen(kOneColumnOfThree, {}, kThree, 3), "missing");
  EXPECT_EQ(missing.dump.time_ms, 20000);
}

TEST(AcceptanceMenu, WhatAChapterLeavesStaysForTheMenuAndTheNextChapter) {
  CourseDir dir;
  WriteTextCourse(dir, Menu(kThree, 1), {"~HBright", "#MCOURSE", "#X"});
  ConfigSpec config;
  config.highlight_fore = 12;
  config.highlight_back = 6;
  dir.Write("COURSE.cnf", ConfigBytes(config));
  dir.Write("CH1.chp", TextChapter({"#C5,R20", "#MCOURSE", "#X"}));
  dir.Write("CH2.chp", TextChapter({"#T", "#Y1", "#X"}));
  dir.Write("CH3.chp", TextChapter({"#ON", "#X"}));

  // The text colour the first chapter left clears the screen, on the menu's background.
  const RunResult first = RunHeadless(dir, "COURSE", "");
  ExpectWaitingMenu(first, MenuScreen(kOneColumnOfThree, {}, kThree, 1, "Contents", 12), "colours");
  // The console writes the refusal in those colours too.
  const std::string message = "Menu has already been created!";
  const RunResult refused = RunHeadless(dir, "COURSE", "Enter stop");
  EXPECT_EQ(refused.dump.Bytes(5, 20, static_cast<int>(message.size())), message);
  EXPECT_EQ(refused.dump.Attr(5, 20), Attr(12, 6));
  EXPECT_EQ(refused.dump.Attr(34, 20), Attr(12, 6));

  // The menu's heading is the last title: #T alone shows it again in white on red.
  const RunResult title = RunHeadless(dir, "COURSE", "Down Enter");
  EXPECT_EQ(title.dump.stopped, "input");
  EXPECT_EQ(title.dump.Bytes(37, 2, 8), "Contents");
  EXPECT_EQ(title.dump.Attr(37, 2), Attr(15, 4));
  EXPECT_EQ(title.dump.Attr(2, 2), Attr(15, 4));

  // The menu hides the cursor while it waits and gives the chapters back the shape it found.
  const RunResult hidden = RunHeadless(dir, "COURSE", "Down Down Enter");
  ExpectWaitingMenu(hidden, MenuScreen(kOneColumnOfThree, {}, kThree, 3, "Contents", 12),
                    "after #ON");
  const RunResult shown = RunHeadless(dir, "COURSE", "Down Down Enter Up Enter");
  EXPECT_EQ(shown.dump.stopped, "input");
  EXPECT_TRUE(shown.dump.cursor_visible);  // in chapter 2's line input
  const RunResult restored = RunHeadless(dir, "COURSE", "Down Down Enter Up Up Enter stop");
  EXPECT_EQ(restored.dump.stopped, "stop");
  EXPECT_TRUE(restored.dump.cursor_visible);  // chapter 1's wait, with the cursor of #ON
}

// The message box: rows 18..20 in yellow on red, double frame, the text centred on row 19.
void ExpectMessageBox(const Dump& d, const std::string& text, const std::string& what) {
  const std::uint8_t box = Attr(14, 4);
  EXPECT_EQ(d.Char(1, 18), 201) << what;
  EXPECT_EQ(d.Char(80, 18), 187) << what;
  EXPECT_EQ(d.Char(1, 20), 200) << what;
  EXPECT_EQ(d.Char(80, 20), 188) << what;
  EXPECT_EQ(d.Bytes(2, 18, 78), std::string(78, static_cast<char>(205))) << what;
  const int x = 1 + (80 - static_cast<int>(text.size())) / 2;
  EXPECT_EQ(d.Bytes(x, 19, static_cast<int>(text.size())), text) << what;
  EXPECT_EQ(d.Char(x - 1, 19), ' ') << what;
  for (int i = 1; i <= 80; ++i) EXPECT_EQ(d.Attr(i, 19), box) << what << " column " << i;
}

TEST(AcceptanceMenu, RefusedMenuFilesEndTheFirstChapterWithoutAMenu) {
  struct BadTag {
    const char* what;
    std::string tag;
  };
  const BadTag cases[] = {{"screen file", "SCR"},
                          {"compiled chapter", "CHP"},
                          {"lower case", "mnu"},
                          {"too short", "MN"}};
  const std::string format = "ERROR - The file is not in the correct format.";
  for (const BadTag& c : cases) {
    CourseDir dir;
    MenuSpec spec = Menu(kThree, 1);
    spec.tag = c.tag;
    WriteTextCourse(dir, spec, {"Before", "#MCOURSE", "Not shown", "#X"});
    const RunResult shown = RunHeadless(dir, "COURSE", "");
    EXPECT_EQ(shown.dump.stopped, "input") << c.what;
    ExpectMessageBox(shown.dump, format, c.what);

    const RunResult after = RunHeadless(dir, "COURSE", "x Enter");
    EXPECT_EQ(after.status, 0) << c.what;
    EXPECT_EQ(after.dump.stopped, "end") << c.what;
    EXPECT_EQ(after.dump.Bytes(1, 1, 6), "Before") << c.what;  // the box restored what it hid
    for (int y = 2; y <= 25; ++y) {
      EXPECT_EQ(after.dump.RowBytes(y), std::string(80, ' ')) << c.what << " row " << y;
    }
  }
}

TEST(AcceptanceMenu, AMissingMenuFileIsNamedAndEndsTheProgram) {
  struct Missing {
    std::string argument;
    std::string message;
  };
  const Missing cases[] = {
      {"NOMENU", "ERROR - Unable to find the file NOMENU.MNU."},
      {"lessons/LONGNAME12.DAT", "ERROR - Unable to find the file LONGNAME.MNU."},
  };
  for (const Missing& c : cases) {
    CourseDir dir;
    WriteTextCourse(dir, Menu(kThree, 1), {"#M" + c.argument, "Not shown", "#X"});
    const RunResult shown = RunHeadless(dir, "COURSE", "");
    EXPECT_EQ(shown.dump.stopped, "input") << c.argument;
    ExpectMessageBox(shown.dump, c.message, c.argument);
    // After the key the program ends at once: the next keys are never read.
    const RunResult after = RunHeadless(dir, "COURSE", "x Enter");
    EXPECT_EQ(after.status, 0) << c.argument;
    EXPECT_EQ(after.dump.stopped, "end") << c.argument;
    EXPECT_EQ(after.dump.RowBytes(1).find("Not shown"), std::string::npos) << c.argument;
  }
}

TEST(AcceptanceMenu, AnEmbeddedMenuCutShortIsARuntimeError) {
  CourseDir dir;
  CompiledChapterSpec chapter;
  chapter.lines = {"#M"};
  const std::string data = MenuFileBytes(Menu(kThree, 1), false);
  chapter.embedded_after[0] = data.substr(0, data.size() - 20);
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.bin", CompiledChapterBytes(chapter));
  const RunResult r = RunHeadless(dir, "COURSE", "x x x");
  EXPECT_EQ(r.status, 100);
  EXPECT_EQ(r.dump.exit, 100);
}

TEST(AcceptanceMenu, ChapterNamesUseTheirNamePart) {
  CourseDir dir;
  MenuSpec spec = Menu({"Found", "Missing"}, 1);
  spec.entries[0].chapter = "PART2.TXT";
  spec.entries[1].chapter = "NOPE.CHP";
  WriteTextCourse(dir, spec);
  dir.Write("PART2.chp", TextChapter({"#D4", "#X"}));

  const RunResult found = RunHeadless(dir, "COURSE", "Enter");
  ExpectWaitingMenu(
      found, MenuScreen({32, 10, 48, 14, 1, 1, 7, 37, 11}, {}, {"Found", "Missing"}, 1), "found");
  EXPECT_EQ(found.dump.time_ms, 4000);

  const RunResult missing = RunHeadless(dir, "COURSE", "Down Enter");
  EXPECT_EQ(missing.dump.stopped, "input");
  ExpectMessageBox(missing.dump, "ERROR - Unable to find the file NOPE.", "missing chapter");
  const RunResult ended = RunHeadless(dir, "COURSE", "Down Enter x Enter");
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.dump.stopped, "end");
}

}  // namespace
}  // namespace docenta::testing
