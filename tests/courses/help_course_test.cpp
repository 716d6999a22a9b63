// Help topics and hypertext definitions from the button bar, end to end: the topic list, the
// page window, the lookups, and the reports for missing and damaged files.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "screen/colour.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/help_builder.h"

namespace docenta::testing {
namespace {

// The colours of the selected button. Tests look for them on row 25 after a page, list or message
// closes, to show that the bar is back with the same button selected.
constexpr std::uint8_t kSelected = AttrOf(15, 4);
// Help pages are yellow on blue and hypertext pages black on cyan, so checking the attribute also
// shows which kind of page was drawn.
constexpr std::uint8_t kHelpPage = AttrOf(14, 1), kHyperPage = AttrOf(0, 3);
// The label with its three cells of padding on each side. ExpectText compares the padding too, so
// at column 10 it covers columns 10 to 19 of the bar.
const std::string kHelp = "   HELP   ";
// 46 characters, which centred on 80 columns start at column 18. That is why the tests read it
// from (18, 19).
const std::string kFormatMessage = "ERROR - The file is not in the correct format.";

// Checks the characters and then the attribute of each cell, so spaces in the text also prove the
// background colour. Columns and rows count from 1. The checks are EXPECTs, so a mismatch doesn't
// stop the calling test.
void ExpectText(const Dump& d, int x, int y, const std::string& text, std::uint8_t attr) {
  EXPECT_EQ(d.Bytes(x, y, static_cast<int>(text.size())), text) << "at " << x << "," << y;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(d.Attr(x + i, y), attr) << text << " at " << x + i << "," << y;
  }
}

// Samples a double-line box by its code page 437 characters: the four corners, one cell of each
// side and one of the top edge. The corners are inclusive.
void ExpectDoubleFrame(const Dump& d, int x1, int y1, int x2, int y2, std::uint8_t attr) {
  EXPECT_EQ(d.Char(x1, y1), 201);
  EXPECT_EQ(d.Char(x2, y1), 187);
  EXPECT_EQ(d.Char(x1, y2), 200);
  EXPECT_EQ(d.Char(x2, y2), 188);
  EXPECT_EQ(d.Char(x1, y1 + 1), 186);
  EXPECT_EQ(d.Char(x2, y2 - 1), 186);
  EXPECT_EQ(d.Char(x1 + 1, y1), 205);
  EXPECT_EQ(d.Attr(x1, y1), attr);
  EXPECT_EQ(d.Attr(x2, y2), attr);
  // The cells just outside must not carry on the horizontal line, which would mean a wider box. A
  // box on the screen edge has no cell there, so the check is skipped at columns 1 and 80.
  if (x1 > 1) {
    EXPECT_NE(d.Char(x1 - 1, y1), 205);
  }
  if (x2 < 80) {
    EXPECT_NE(d.Char(x2 + 1, y2), 205);
  }
}

// A course of one text chapter, with a help and a hypertext file when given.
struct HelpCourse {
  // Writes only the configuration and the first chapter. A test that calls neither Help nor Hyper
  // therefore plays a course whose help files are missing.
  explicit HelpCourse(const std::vector<std::string>& lines) {
    dir.Write("COURSE.cnf", ConfigBytes({}));
    dir.Write("START.chp", TextChapter(lines));
  }
  void Help(const HelpFileSpec& spec) const { dir.Write("HELP.hlp", HelpFileBytes(spec)); }
  // Takes the spec by value because it replaces the tag. Specs from Definitions keep the default
  // help tag, and a test that needs the wrong tag has to write the file itself.
  void Hyper(HelpFileSpec spec) const {
    spec.tag = "HYP";
    dir.Write("HYPER.hyp", HelpFileBytes(spec));
  }
  // Each call plays the course from its beginning, so a test reaches a later state by repeating
  // the earlier keys and adding more.
  RunResult Run(const std::string& keys) const { return RunHeadless(dir, "COURSE", keys); }
  CourseDir dir;
};

// The topics of the worked pick-list layout (lengths 5, 12 and 9); the second topic's page
// is 5 rows of up to 40 characters.
HelpFileSpec ThreeTopics() {
  HelpFileSpec spec;
  // The last two fields are the declared rows and width. Left empty here, they follow the lines:
  // the page of 15 characters gets a window for 1 row of 15.
  spec.topics = {
      {"Intro", {"The intro page."}, {}, {}},
      {"Using a menu",
       {"Line one of the page", "", "Line three", std::string(40, '='), "Last"},
       {},
       {}},
      {"Searching", {"Search page."}, {}, {}},
  };
  return spec;
}

// HELP is selected with Left from CONTINUE in the bar of #WH.
const std::vector<std::string> kHelpChapter = {"Some text", "#WH", "after"};

TEST(HelpCourse, HelpShowsTheTopicsInAPickList) {
  HelpCourse course(kHelpChapter);
  course.Help(ThreeTopics());
  const RunResult r = course.Run("Left Enter");
  // "input" means that the keys ran out while the player was waiting for one, so the dump shows
  // the screen as a user would see it at that point.
  ASSERT_EQ(r.dump.stopped, "input") << r.output;
  // W = 13, D = 19: frame 30..48 x 7..11 in yellow on blue, the items in 7 on 1.
  EXPECT_EQ(r.dump.Char(30, 7), 218);
  EXPECT_EQ(r.dump.Char(48, 11), 217);
  EXPECT_EQ(r.dump.Attr(30, 7), AttrOf(14, 1));
  // The selected item fills the whole inside of the frame, 17 cells from column 31 to 47: the
  // pointer, two spaces, the name padded to 13, and the closing pointer.
  ExpectText(r.dump, 31, 8, "\x10  Intro        \x11", AttrOf(15, 4));
  EXPECT_EQ(r.dump.Bytes(31, 9, 17), "   Using a menu  ");
  EXPECT_EQ(r.dump.Attr(34, 9), AttrOf(15, 1));  // U, the first capital
  EXPECT_EQ(r.dump.Bytes(31, 10, 17), "   Searching     ");
}

TEST(HelpCourse, EscLeavesTheTopicsWithNoPageAndHelpStillSelected) {
  HelpCourse course(kHelpChapter);
  course.Help(ThreeTopics());
  for (const char* leave : {"Esc", "ClickRight"}) {
    // Down moves the bar first, so leaving must open no page for a topic that was selected but not
    // chosen.
    const RunResult r = course.Run(std::string("Left Enter Down ") + leave);
    ASSERT_EQ(r.dump.stopped, "input") << leave;
    // These are the five rows the list covered. Blank rows show that the screen beneath was put
    // back.
    for (int y = 7; y <= 11; ++y) EXPECT_EQ(r.dump.RowBytes(y), std::string(80, ' ')) << leave;
    ExpectText(r.dump, 10, 25, kHelp, kSelected);
    EXPECT_EQ(r.dump.Bytes(1, 1, 9), "Some text");
  }
}

TEST(HelpCourse, TheChosenTopicsPageIsShownInAWindow) {
  HelpCourse course(kHelpChapter);
  course.Help(ThreeTopics());
  const RunResult r = course.Run("Left Enter Down Enter");
  ASSERT_EQ(r.dump.stopped, "input");
  // h = 5, w = 40: columns 18..61, rows 10..17; the text from column 20, rows 11..15.
  ExpectDoubleFrame(r.dump, 18, 10, 61, 17, kHelpPage);
  ExpectText(r.dump, 19, 11, " Line one of the page", kHelpPage);
  // An empty line of the page is still drawn as 42 cells, the 40 of the text and one margin on
  // each side, in the page's colours.
  ExpectText(r.dump, 19, 12, std::string(42, ' '), kHelpPage);
  ExpectText(r.dump, 20, 13, "Line three", kHelpPage);
  ExpectText(r.dump, 20, 14, std::string(40, '='), kHelpPage);
  // Column 60 is the right margin. The 40 characters of the widest line end at column 59 and must
  // not touch the frame.
  ExpectText(r.dump, 60, 14, " ", kHelpPage);
  ExpectText(r.dump, 20, 15, "Last", kHelpPage);
  // Row 16 is the blank row between the last line and the bottom frame. It makes the window h + 3
  // rows high: 5 lines give rows 10 to 17.
  ExpectText(r.dump, 19, 16, std::string(42, ' '), kHelpPage);
  // The topic list was taken away before the page came.
  EXPECT_EQ(r.dump.Char(30, 7), ' ');
  EXPECT_EQ(r.dump.Bytes(1, 1, 9), "Some text");
}

TEST(HelpCourse, ThePageWaitsForEnterEscOrAButton) {
  HelpCourse course(kHelpChapter);
  course.Help(ThreeTopics());
  // The first Enter opens the list and the second the page of the first topic. The four keys after
  // them must leave the page open.
  const RunResult waiting = course.Run("Left Enter Enter x Space Down F1");
  // h = 1, w = 15: top 12, left 31.
  ExpectText(waiting.dump, 33, 13, "The intro page.", kHelpPage);
  for (const char* close : {"Enter", "Esc", "ClickLeft", "ClickRight"}) {
    const RunResult r = course.Run(std::string("Left Enter Enter x ") + close);
    ASSERT_EQ(r.dump.stopped, "input") << close;
    EXPECT_EQ(r.dump.RowBytes(13), std::string(80, ' ')) << close;
    ExpectText(r.dump, 10, 25, kHelp, kSelected);
  }
  // The same button activates again.
  const RunResult again = course.Run("Left Enter Enter Enter Enter End Enter");
  // The keys in turn open the list, open the first page, close it, open the list again, move to
  // the last topic and open its page. The text has 12 characters, so the window starts at column
  // 32 and the text at 34.
  ExpectText(again.dump, 34, 13, "Search page.", kHelpPage);
}

TEST(HelpCourse, AnIndexOfNoTopicsShowsAnEmptyList) {
  HelpCourse course(kHelpChapter);
  // A default spec has the right tag and no topics, so the file is accepted and only the list is
  // empty.
  course.Help(HelpFileSpec{});
  const RunResult shown = course.Run("Left Enter");
  // W = 1, D = 7: 36..42 x 7..8.
  EXPECT_EQ(shown.dump.Char(36, 7), 218);
  // With no items the bottom frame row follows straight after the top one.
  EXPECT_EQ(shown.dump.Char(42, 8), 217);
  for (const char* leave : {"Enter", "Esc"}) {
    // Down has nothing to move to, and Enter has no topic to open, so it must close the list just
    // as Esc does.
    const RunResult r = course.Run(std::string("Left Enter Down ") + leave);
    ASSERT_EQ(r.dump.stopped, "input") << leave;
    EXPECT_EQ(r.dump.RowBytes(7), std::string(80, ' ')) << leave;
    ExpectText(r.dump, 10, 25, kHelp, kSelected);
  }
}

TEST(HelpCourse, AHelpFileOfTheWrongKindEndsTheBar) {
  HelpCourse course(kHelpChapter);
  HelpFileSpec spec = ThreeTopics();
  // The file keeps its name HELP.hlp and its contents. The tag alone makes it the wrong kind.
  spec.tag = "HYP";
  course.Help(spec);
  const RunResult message = course.Run("Left Enter");
  EXPECT_EQ(message.dump.Bytes(18, 19, static_cast<int>(kFormatMessage.size())), kFormatMessage);
  // The x dismisses the message. The chapter then goes on behind the bar to its last line and the
  // course ends, unlike a refused page, after which the bar comes back.
  const RunResult after = course.Run("Left Enter x");
  EXPECT_EQ(after.dump.stopped, "end");
  EXPECT_EQ(after.dump.Bytes(1, 2, 5), "after");
}

TEST(HelpCourse, TooManyTopicsOrTooLargeAPageAreRefusedAndTheBarComesBack) {
  HelpFileSpec many;
  for (int k = 1; k <= 201; ++k) many.topics.push_back({"T" + std::to_string(k), {"x"}, {}, {}});
  HelpFileSpec wide = ThreeTopics();
  // Only the declared size changes while the lines stay short, so the refusal must come from the
  // numbers in the index. 76 columns and 23 rows are each one more than the largest page shown in
  // TheLargestPageFillsTheScreen.
  wide.topics[0].width = 76;
  HelpFileSpec tall = ThreeTopics();
  tall.topics[0].rows = 23;
  // Too many topics are refused as soon as the list is to open, after one Enter. A page that is
  // too large is refused when its topic is chosen, so those cases need a second Enter.
  for (const auto& [name, spec, keys] :
       std::vector<std::tuple<std::string, HelpFileSpec, std::string>>{
           {"many", many, "Left Enter"},
           {"wide", wide, "Left Enter Enter"},
           {"tall", tall, "Left Enter Enter"}}) {
    HelpCourse course(kHelpChapter);
    course.Help(spec);
    const RunResult message = course.Run(keys);
    EXPECT_EQ(message.dump.Bytes(18, 19, static_cast<int>(kFormatMessage.size())), kFormatMessage)
        << name;
    const RunResult back = course.Run(keys + " x");
    ASSERT_EQ(back.dump.stopped, "input") << name;
    EXPECT_EQ(back.dump.RowBytes(19), std::string(80, ' ')) << name;
    ExpectText(back.dump, 10, 25, kHelp, kSelected);
  }
}

TEST(HelpCourse, APageWithoutItsEndInTheFirst64KiBIsRefused) {
  HelpFileSpec spec;
  // 300 lines of 250 characters make 75000 bytes even without their line ends, more than 65536.
  // The declared 5 by 40 would fit the screen, so the length of the text is what gets the page
  // refused.
  spec.topics = {{"Long", std::vector<std::string>(300, std::string(250, 'x')), 5, 40}};
  HelpCourse course(kHelpChapter);
  course.Help(spec);
  const RunResult message = course.Run("Left Enter Enter");
  EXPECT_EQ(message.dump.Bytes(18, 19, static_cast<int>(kFormatMessage.size())), kFormatMessage);
  const RunResult back = course.Run("Left Enter Enter x");
  EXPECT_EQ(back.dump.stopped, "input");
  ExpectText(back.dump, 10, 25, kHelp, kSelected);
}

TEST(HelpCourse, TheLargestPageFillsTheScreen) {
  HelpFileSpec spec;
  std::vector<std::string> lines(22, std::string(75, 'x'));
  spec.topics = {{"Big", lines, {}, {}}};
  HelpCourse course(kHelpChapter);
  course.Help(spec);
  const RunResult r = course.Run("Left Enter Enter");
  // h = 22, w = 75: columns 1..79, rows 1..25.
  ExpectDoubleFrame(r.dump, 1, 1, 79, 25, kHelpPage);
  ExpectText(r.dump, 3, 2, std::string(75, 'x'), kHelpPage);
  ExpectText(r.dump, 3, 23, std::string(75, 'x'), kHelpPage);
  // Row 24 is the blank row under the text, 77 cells from column 2 to 78 between the side frames.
  ExpectText(r.dump, 2, 24, std::string(77, ' '), kHelpPage);
}

TEST(HelpCourse, APageOf22LinesOf255CharactersIsReadWhole) {
  // 22 lines of 255 characters and their line ends: 5632 bytes of page after its header. The
  // window is as large as the screen allows; the console wraps each line over four rows of 76
  // and the last line's end, an E, stands on the last row written.
  HelpFileSpec spec;
  std::vector<std::string> lines(22, std::string(255, 'x'));
  // A mark at the very end, so a page that was cut short can't pass for a whole one.
  lines.back().back() = 'E';
  // The width is declared as 75, the widest page accepted, although the lines are far longer.
  spec.topics = {{"Big", lines, 22, 75}};
  HelpCourse course(kHelpChapter);
  course.Help(spec);
  const RunResult r = course.Run("Left Enter Enter");
  ASSERT_EQ(r.dump.stopped, "input");
  ExpectDoubleFrame(r.dump, 1, 1, 79, 25, kHelpPage);
  ExpectText(r.dump, 3, 22, std::string(76, 'x'), kHelpPage);
  // 255 characters make three full rows of 76 and a rest of 27, which is 26 times x and the E. The
  // 49 spaces fill the row up to 76 cells.
  ExpectText(r.dump, 3, 23, std::string(26, 'x') + "E" + std::string(49, ' '), kHelpPage);
  const RunResult back = course.Run("Left Enter Enter Enter");
  ASSERT_EQ(back.dump.stopped, "input");
  ExpectText(back.dump, 10, 25, kHelp, kSelected);
}

// The declared size of a page and the corners expected for its window, inclusive and counted from
// 1. The name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct WindowCase {
  const char* name;
  std::uint8_t rows, width;
  int left, top, right, bottom;
};

class HelpPageWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(HelpPageWindows, AreCentredByTheirSize) {
  const WindowCase& c = GetParam();
  HelpFileSpec spec;
  // The page holds a single x whatever size is declared, which shows that the window follows the
  // index and not the text. With 0 rows there is no line at all.
  spec.topics = {{"Topic", c.rows > 0 ? std::vector<std::string>{"x"} : std::vector<std::string>{},
                  c.rows, c.width}};
  HelpCourse course(kHelpChapter);
  course.Help(spec);
  const RunResult r = course.Run("Left Enter Enter");
  ASSERT_EQ(r.dump.stopped, "input");
  ExpectDoubleFrame(r.dump, c.left, c.top, c.right, c.bottom, kHelpPage);
  if (c.rows > 0) {
    EXPECT_EQ(r.dump.Char(c.left + 2, c.top + 1), 'x');
  }
}

// The expected corners follow left = 38 - w / 2, top = 12 - h / 2, right = left + w + 3 and bottom
// = top + h + 2, with whole division. For 18 rows of 10 that gives 33, 3, 46 and 23. Rows 17 to 19
// show the rounding: 18 moves the top up, 19 moves only the bottom down.
INSTANTIATE_TEST_SUITE_P(Sizes, HelpPageWindows,
                         ::testing::Values(WindowCase{"FiveByForty", 5, 40, 18, 10, 61, 17},
                                           WindowCase{"Empty", 0, 0, 38, 12, 41, 14},
                                           WindowCase{"SeventeenRows", 17, 10, 33, 4, 46, 23},
                                           WindowCase{"EighteenRowsStartHigher", 18, 10, 33, 3, 46,
                                                      23},
                                           WindowCase{"NineteenRows", 19, 10, 33, 3, 46, 24},
                                           WindowCase{"TwentyTwoRows", 22, 11, 33, 1, 47, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpCourse, PagesAreUnscrambledWithTheAddendOfTheRun) {
  HelpCourse course(kHelpChapter);
  HelpFileSpec spec = ThreeTopics();
  // The addend used to build the file must equal the one passed to the player with --scramble, or
  // the page would not come out as readable text.
  spec.scramble_addend = 50;
  course.Help(spec);
  const RunResult r =
      RunHeadless(course.dir, "COURSE", "Left Enter Enter", RunOptions{{"--scramble", "50"}});
  EXPECT_EQ(r.dump.Bytes(33, 13, 15), "The intro page.");
}

TEST(HelpCourse, TheHelpFileIsFoundByItsConfiguredNameInAnyCase) {
  HelpCourse course(kHelpChapter);
  ConfigSpec config;
  config.help_name = "GUIDE";
  course.dir.Write("COURSE.cnf", ConfigBytes(config));
  // The configuration says GUIDE and the file is guide.HLP, so neither part has the expected case.
  // On a case-sensitive file system only a search that ignores case finds it.
  course.dir.Write("guide.HLP", HelpFileBytes(ThreeTopics()));
  const RunResult r = course.Run("Left Enter");
  EXPECT_EQ(r.dump.Char(30, 7), 218) << r.output;
}

TEST(HelpCourse, AConfiguredNameWithADirectoryIsReadFromTheCourseFolder) {
  HelpCourse course(kHelpChapter);
  ConfigSpec config;
  // The help file lies in the course folder and not in its parent, so the list can only appear if
  // the directory part of the name is dropped.
  config.help_name = "../HELP";
  course.dir.Write("COURSE.cnf", ConfigBytes(config));
  course.Help(ThreeTopics());
  const RunResult r = course.Run("Left Enter");
  EXPECT_EQ(r.dump.Char(30, 7), 218) << r.output;
}

TEST(HelpCourse, ACutIndexIsAReadError) {
  HelpCourse course(kHelpChapter);
  std::string bytes = HelpFileBytes(ThreeTopics());
  // The first 50 bytes keep the tag whole. The file is accepted as a help file and then ends while
  // the index is being read, which gives the runtime error and not the format message.
  bytes.resize(5 + 35 + 10);
  course.dir.Write("HELP.hlp", bytes);
  const RunResult r = course.Run("Left Enter");
  EXPECT_EQ(r.status, 100);
  bool reported = false;
  // Only the text of the report matters here and not its place, so all rows are searched.
  for (int y = 1; y <= 25; ++y)
    reported |= r.dump.RowBytes(y).find("Runtime error 100") != std::string::npos;
  EXPECT_TRUE(reported);
}

// Hypertext: the word is the last button, reached with Left from CONTINUE.
const std::vector<std::string> kWordChapter = {"see |alpha| here", "#W", "after"};

// Makes one topic with a one-line page for each word, in the order given and with repeated words
// kept, which the test of two definitions relies on. The tag stays that of a help file until Hyper
// changes it.
HelpFileSpec Definitions(const std::vector<std::pair<std::string, std::string>>& words) {
  HelpFileSpec spec;
  for (const auto& [word, text] : words) spec.topics.push_back({word, {text}, {}, {}});
  return spec;
}

TEST(HypertextCourse, AWordShowsItsDefinitionPage) {
  HelpCourse course(kWordChapter);
  // The word looked for comes second, so showing the first entry would fail.
  course.Hyper(Definitions({{"beta", "Not this one."}, {"alpha", "The first letter."}}));
  const RunResult r = course.Run("Left Enter");
  ASSERT_EQ(r.dump.stopped, "input") << r.output;
  // h = 1, w = 17: top 4 + 8 = 12, left 30, bottom 15, right 50.
  ExpectDoubleFrame(r.dump, 30, 12, 50, 15, kHyperPage);
  ExpectText(r.dump, 31, 13, " The first letter. ", kHyperPage);
  ExpectText(r.dump, 31, 14, std::string(19, ' '), kHyperPage);

  const RunResult back = course.Run("Left Enter Esc");
  EXPECT_EQ(back.dump.RowBytes(13), std::string(80, ' '));
  // The bars around the word in the chapter are not shown, so alpha starts at column 5, right
  // after "see ".
  ExpectText(back.dump, 5, 1, "alpha", kSelected);
}

TEST(HypertextCourse, TheLaterOfTwoDefinitionsWins) {
  HelpCourse course(kWordChapter);
  // The entry in another case stands between the two equal ones. "New text." can win only if the
  // lookup respects case and takes the last match.
  course.Hyper(
      Definitions({{"alpha", "Old text."}, {"Alpha", "Wrong case."}, {"alpha", "New text."}}));
  const RunResult r = course.Run("Left Enter");
  EXPECT_EQ(r.dump.Bytes(36, 13, 9), "New text.");  // w = 9: left 34
}

TEST(HypertextCourse, AnUndefinedWordIsReportedAndTheBarComesBack) {
  HelpCourse course(kWordChapter);
  // Two near misses, one differing only in case and one a shorter beginning of the word. Neither
  // may count as a match.
  course.Hyper(Definitions({{"Alpha", "Wrong case."}, {"alph", "Too short."}}));
  const RunResult waited = course.Run("Left Enter");
  ASSERT_EQ(waited.dump.stopped, "input");
  // At the cursor, below the text line, in the console colours; it stays.
  ExpectText(waited.dump, 1, 2, "That word is not defined!", AttrOf(7, 0));
  // With no more keys the message holds for its full 20 seconds of virtual time before the bar
  // waits again.
  EXPECT_EQ(waited.dump.time_ms, 20000);
  ExpectText(waited.dump, 5, 1, "alpha", kSelected);

  const RunResult early = course.Run("Left Enter wait:1500 x");
  // The x arrives 1.5 seconds into the message and ends the wait at once, so the clock stays well
  // below 20 seconds.
  EXPECT_GE(early.dump.time_ms, 1500);
  EXPECT_LT(early.dump.time_ms, 2000);
}

TEST(HypertextCourse, ConsoleOutputAfterAPageIsInThePageColours) {
  HelpCourse course({"", "see |alpha| and |beta|", "#W"});
  course.Hyper(Definitions({{"alpha", "The first letter."}}));
  // alpha's page, closed; then beta, which is not defined.
  const RunResult r = course.Run("Left Left Enter Esc Right Enter");
  ASSERT_EQ(r.dump.stopped, "input") << r.output;
  const std::string message = "That word is not defined!";
  int row = 0;
  // The row depends on where the cursor was left, so the message is searched for. The loop stops
  // at the first row that has it, and 0 means not found.
  for (int y = 1; y <= 25 && row == 0; ++y) {
    if (r.dump.RowBytes(y).find(message) != std::string::npos) row = y;
  }
  ASSERT_NE(row, 0);
  // find counts from 0 and the screen columns from 1.
  const int x = static_cast<int>(r.dump.RowBytes(row).find(message)) + 1;
  // Without a page before it the same message comes in 7 on 0, as in the test of the undefined
  // word. Here the colours of alpha's page are still in force.
  ExpectText(r.dump, x, row, message, kHyperPage);
}

TEST(HypertextCourse, AHypertextFileOfTheWrongKindEndsTheBar) {
  HelpCourse course(kWordChapter);
  // Written directly because Hyper would set the right tag.
  course.dir.Write("HYPER.hyp", HelpFileBytes(Definitions({{"alpha", "x"}})));  // tag HLP
  const RunResult r = course.Run("Left Enter x");
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_EQ(r.dump.Bytes(1, 2, 5), "after");
}

// The chapter is a pointer to one of the constants above, which live as long as the program, so
// the parameters need no copy of it.
struct MissingFileCase {
  std::string_view name;
  const std::vector<std::string>* chapter;
  std::string_view message;
};

class MissingHelpFiles : public ::testing::TestWithParam<MissingFileCase> {};

TEST_P(MissingHelpFiles, EndTheProgram) {
  const MissingFileCase& c = GetParam();
  // No help or hypertext file is written. The chapter decides which button Left reaches and so
  // which file is looked for.
  HelpCourse course(*c.chapter);
  const RunResult message = course.Run("Left Enter");
  EXPECT_NE(message.dump.RowBytes(19).find(c.message), std::string::npos);
  const RunResult r = course.Run("Left Enter x");
  // A missing file ends the course after its message but isn't a runtime error: the status is 0
  // and not 100.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.dump.stopped, "end");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingHelpFiles,
    ::testing::Values(
        MissingFileCase{"Help", &kHelpChapter, "ERROR - Unable to find the file HELP.hlp."},
        MissingFileCase{"Hypertext", &kWordChapter, "ERROR - Unable to find the file HYPER.hyp."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HypertextCourse, APagePositionOutsideTheFileIsAReadError) {
  HelpCourse course(kWordChapter);
  // The tag is set here because the bytes must be damaged before they are written, which Hyper
  // gives no chance to do.
  std::string bytes = HelpFileBytes([] {
    HelpFileSpec spec = Definitions({{"alpha", "x"}});
    spec.tag = "HYP";
    return spec;
  }());
  bytes[5 + 31] = '\x7f';  // the position's low byte, far past the end
  course.dir.Write("HYPER.hyp", bytes);
  const RunResult r = course.Run("Left Enter");
  EXPECT_EQ(r.status, 100);
}

TEST(HelpCourse, RandomHelpAndHypertextFilesEndInOrder) {
  // The fixed seed gives the same files in every run, so a round number in a failure message is
  // enough to repeat it.
  std::mt19937 random(6);
  for (int round = 0; round < 24; ++round) {
    HelpCourse course({"see |alpha| here", "#WH", "after"});
    for (const char* name : {"HELP.hlp", "HYPER.hyp"}) {
      std::string bytes = HelpFileBytes(ThreeTopics());
      // Some damage to a good file, or random bytes behind a good tag.
      if (round % 2 == 0) {
        for (int k = 0; k < 4; ++k) {
          // Any byte can be hit, the tag included, so some files are refused at once and others
          // fail later or not at all.
          bytes[random() % bytes.size()] = static_cast<char>(random());
        }
      } else {
        // Between 4 and 203 bytes remain. The first four, the length byte and the tag, are kept so
        // that the random index behind them gets read.
        bytes.resize(4 + random() % 200);
        for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
      }
      // Turns the tag HLP into HYP: byte 0 is the length, so the letters stand at 1 to 3 and the
      // first is the same in both.
      if (std::string(name) == "HYPER.hyp") bytes[3] = 'P', bytes[2] = 'Y';
      course.dir.Write(name, bytes);
    }
    for (const char* keys : {"Left Enter Enter Enter x Right Enter", "Right Right Enter x Enter"}) {
      const RunResult r = course.Run(keys);
      // 0 is a normal end, 75 means the keys ran out and 100 is a reported read error. A crash or
      // another status fails the round.
      EXPECT_TRUE(r.status == 0 || r.status == 75 || r.status == 100)
          << "round " << round << ": status " << r.status << "\n"
          << r.output;
    }
  }
}

}  // namespace
}  // namespace docenta::testing
