/*
 * Plays small chapters through the player without a screen and checks what their # commands leave
 * behind: characters and colours on the final screen, cursor position, clock time, sound events
 * and exit status. A test hands over chapter lines, sometimes with a key script or extra options,
 * and gets back a RunResult whose dump is the end state and whose trace is the list of events in
 * order. Status is mostly asserted first, because a dump from a failed run would only give
 * misleading mismatches. Screen coordinates are one-based, column before row, and times are in
 * milliseconds of the run's own clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Checks that the trace is exactly the given tones, each held and followed by a silence.
void ExpectTones(const RunResult& run, int count, int low_hz, int high_hz, int held, int gap) {
  // Other events may stand between the sounds, so only tones and offs are kept before the strict
  // tone, off, tone, off pairing is checked.
  std::vector<nlohmann::json> sound;
  for (const auto& e : run.trace)
    if (e.at("ev") == "tone" || e.at("ev") == "off") sound.push_back(e);
  // A failed ASSERT leaves only this helper, not the calling test. It must come before the loop,
  // which indexes up to 2 * count - 1.
  ASSERT_EQ(sound.size(), 2u * count);
  for (int i = 0; i < count; ++i) {
    const auto& tone = sound[2 * i];
    const auto& off = sound[2 * i + 1];
    ASSERT_EQ(tone.at("ev"), "tone") << i;
    ASSERT_EQ(off.at("ev"), "off") << i;
    EXPECT_GE(tone.at("hz").get<int>(), low_hz) << i;
    EXPECT_LE(tone.at("hz").get<int>(), high_hz) << i;
    EXPECT_EQ(off.at("t").get<int>() - tone.at("t").get<int>(), held) << i;
    // The last silence has no tone after it, so it is measured up to the end of the run. The sound
    // therefore has to be the last thing in the chapter that takes time.
    const int next =
        i + 1 < count ? sound[2 * i + 2].at("t").get<int>() : static_cast<int>(run.dump.time_ms);
    EXPECT_EQ(next - off.at("t").get<int>(), gap) << i;
  }
}

struct PlaceCase {
  std::vector<std::string> lines;  // followed by a line "@"
  int x, y;                        // where the "@" appears
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter, so
// it has to stay in the namespace of PlaceCase.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << Quoted(c.lines) << " puts the next line at " << c.x << "," << c.y;
}

class CursorPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CursorPlacement, PutsTheNextLineThere) {
  auto lines = GetParam().lines;
  // The cursor position is made visible by text: wherever the command left the cursor, the "@" is
  // printed.
  lines.push_back("@");
  const RunResult run = RunTextChapter(lines);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Char(GetParam().x, GetParam().y), '@') << lines.front();
}

// Without the comma, "#C10R5" moves the row but puts the column at 1. A zero column or a row of 26
// leaves the position as it was. In the last case "x" is printed at 30,7 and the next line starts
// at 30,8, so a text line goes back to the column where it began, not to column 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, CursorPlacement,
    ::testing::Values(PlaceCase{{"#C10,R5"}, 10, 5}, PlaceCase{{"#C10R5"}, 1, 5},
                      PlaceCase{{"#C30,R7", "#C0"}, 30, 7}, PlaceCase{{"#C30,R7", "#R26"}, 30, 7},
                      PlaceCase{{"#C30,R7", "#R12"}, 30, 12}, PlaceCase{{"#C30,R7", "#C40"}, 40, 7},
                      PlaceCase{{"#C30,R7", "#C0", "x"}, 30, 8}),
    NameBy(&PlaceCase::lines));

// Number forms, separators and refused moves.
INSTANTIATE_TEST_SUITE_P(
    Forms, CursorPlacement,
    ::testing::Values(PlaceCase{{"#C 10,R5"}, 10, 5}, PlaceCase{{"#C$10,R$5"}, 16, 5},
                      PlaceCase{{"#C80,R25"}, 80, 25}, PlaceCase{{"#C10;R5"}, 10, 5},
                      PlaceCase{{"#C10,R5", "#CR3"}, 10, 5}, PlaceCase{{"#C10,R5", "#C5,R"}, 10, 5},
                      PlaceCase{{"#C10,R5", "#C81"}, 10, 5}, PlaceCase{{"#C10,R5", "#Cabc"}, 10, 5},
                      PlaceCase{{"#C10,R5", "#C20,R30"}, 10, 5},
                      PlaceCase{{"#C10,R5", "#R0"}, 10, 5}, PlaceCase{{"#C10,R5", "#Rx"}, 10, 5},
                      PlaceCase{{"#C10,R5", "ab", "#R3"}, 10, 3},
                      PlaceCase{{"#HP,A,R,10,5", "#R8"}, 11, 8},
                      PlaceCase{{"#C10,R5", "ab", "#C3"}, 3, 6},
                      PlaceCase{{"#C10,R5", "#C20,r3"}, 10, 5}, PlaceCase{{"#C7,R25", ""}, 7, 25},
                      PlaceCase{{"#C7,R24", "", ""}, 7, 25}, PlaceCase{{"#C5,R5", "#NB"}, 5, 5}),
    NameBy(&PlaceCase::lines));

// Pads the text to the 78 columns between the frame's sides; an odd space goes to the left.
// "Welcome" has 7 characters, so d is 71, with 36 spaces before and 35 after. The text must not
// exceed 78 characters, since the unsigned subtraction would wrap.
std::string Centred(const std::string& text) {
  const std::size_t d = 78 - text.size();
  return std::string(d - d / 2, ' ') + text + std::string(d / 2, ' ');
}

TEST(TitleBarCourse, TitleInAFrameWithTheTextBelow) {
  const RunResult run = RunTextChapter({"#TWelcome", "text"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(
      run.dump.Row(1), "╔" + [] {
        std::string s;
        // The line character takes several bytes in UTF-8, so the string constructor that repeats
        // one char cannot build this row.
        for (int i = 0; i < 78; ++i) s += "═";
        return s;
      }() + "╗");
  EXPECT_EQ(run.dump.Bytes(2, 2, 78), Centred("Welcome"));
  // An attribute holds the background in its high digit and the foreground in its low one: 0x4F is
  // 15 on 4. The frame keeps its own 0x0F.
  EXPECT_EQ(run.dump.Attr(40, 2), 0x4F);
  EXPECT_EQ(run.dump.Attr(1, 2), 0x0F);
  EXPECT_EQ(run.dump.Bytes(1, 4, 4), "text");
  EXPECT_EQ(run.dump.Attr(1, 4), 0x07);
}

TEST(TitleBarCourse, LongTitleShowsItsFirstSeventyEightCharacters) {
  std::string title;
  // Neighbouring letters differ, so a title shifted by even one column would fail the comparison.
  for (int i = 0; i < 85; ++i) title.push_back(static_cast<char>('a' + i % 26));
  const RunResult run = RunTextChapter({"#T" + title});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(2, 2, 78), title.substr(0, 78));
  // Code 186 is the frame's double vertical line: the cut title must not run over it.
  EXPECT_EQ(run.dump.Char(80, 2), 186);
}

TEST(TitleBarCourse, ColoursAloneShowThePreviousTitle) {
  const RunResult run = RunTextChapter({"#TFirst", "#T15,1"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(2, 2, 78), Centred("First"));
  // 15 on 1 gives 0x1F, which shows that the foreground is the first number.
  EXPECT_EQ(run.dump.Attr(40, 2), 0x1F);
}

TEST(TitleBarCourse, ACommaInTheTextIsReadAsColours) {
  const RunResult run = RunTextChapter({"#TBefore", "#THello, world"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(2, 2, 78), Centred("Before"));
  // Neither "Hello" nor " world" is a number and both colours end up as 0, so the old title is
  // still there but black on black.
  EXPECT_EQ(run.dump.Attr(40, 2), 0x00);
}

TEST(PauseCourse, PausesInWholeTenthsOfASecond) {
  // The fraction is cut, not rounded: 2.55 seconds is 25 tenths, and 0.05 is none.
  EXPECT_EQ(RunTextChapter({"#D2.55"}).dump.time_ms, 2500);
  EXPECT_EQ(RunTextChapter({"#D0.05"}).dump.time_ms, 0);
  EXPECT_EQ(RunTextChapter({"#D"}).dump.time_ms, 0);
}

TEST(PauseCourse, AKeyEndsThePauseButOneTypedBeforeDoesNot) {
  // The chirp takes 250 ms; a key pressed during it waits in the type-ahead buffer.
  const RunResult ahead = RunTextChapter({"#NC", "#D1", "done"}, "ahead:x");
  EXPECT_EQ(ahead.status, 0) << ahead.output;
  // 250 ms of chirp and the full 1000 ms pause: the early key shortened nothing.
  EXPECT_EQ(ahead.dump.time_ms, 1250);
  const RunResult during = RunTextChapter({"#NC", "#D1", "done"}, "x");
  EXPECT_EQ(during.status, 0) << during.output;
  // 250 ms of chirp and only 100 ms of the pause.
  EXPECT_EQ(during.dump.time_ms, 350);
  EXPECT_EQ(during.dump.Bytes(1, 1, 4), "done");
}

TEST(UserTextCourse, TypedTextIsStoredInSlotNineAndRepeatedLater) {
  const RunResult run = RunTextChapter({"Name:", "#Y12", "Hello ~U9!"}, "Enter \"Bob\" Enter");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.Bytes(1, 2, 4), "Bob ");  // the empty line was asked again in place
  // The "!" directly after the name shows that the stored text is inserted without padding.
  EXPECT_EQ(run.dump.Bytes(1, 3, 10), "Hello Bob!");
}

TEST(UserTextCourse, TheRunStopsWhileTheLearnerHasNotTyped) {
  const RunResult run = RunTextChapter({"#Y1", "never"});
  EXPECT_EQ(run.status, 75);
  EXPECT_EQ(run.dump.stopped, "input");
  EXPECT_TRUE(run.dump.cursor_visible);
}

TEST(SoundCourse, CorrectTuneIsTenTonesWithGaps) {
  const RunResult run = RunTextChapter({"#NE"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The pitch is checked only as a range, while the timing is exact: 10 times 80 + 50 ms, 1300 ms
  // in all.
  ExpectTones(run, 10, 300, 499, 80, 50);
}

TEST(SoundCourse, WrongBuzzIsFortyPulses) {
  const RunResult run = RunTextChapter({"#ND"});
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectTones(run, 40, 200, 200, 2, 20);
}

TEST(SoundCourse, ChirpIsTwoTonesThenSilence) {
  const RunResult run = RunTextChapter({"#NC"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto tones = TraceEvents(run, "tone");
  const auto offs = TraceEvents(run, "off");
  ASSERT_EQ(tones.size(), 2u);
  // The second tone replaces the first with no off between them, which is why ExpectTones cannot
  // be used here.
  ASSERT_EQ(offs.size(), 1u);
  EXPECT_EQ(tones[0].at("hz"), 800);
  EXPECT_EQ(tones[1].at("hz"), 600);
  EXPECT_EQ(tones[1].at("t").get<int>() - tones[0].at("t").get<int>(), 150);
  EXPECT_EQ(offs[0].at("t").get<int>() - tones[1].at("t").get<int>(), 100);
}

TEST(SoundCourse, BellIsTheConsoleBell) {
  const RunResult run = RunTextChapter({"#NB", "x"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(TraceEvents(run, "bell").size(), 1u);
  // The bell neither prints a character nor moves the cursor.
  EXPECT_EQ(run.dump.Char(1, 1), 'x');
}

TEST(TextCursorCourse, OnAndOff) {
  // The pause gives the script's stop a place to end the run, so the cursor is seen as the command
  // left it.
  const RunResult on = RunTextChapter({"#ON", "#D1"}, "stop");
  EXPECT_EQ(on.dump.stopped, "stop");
  EXPECT_TRUE(on.dump.cursor_visible);
  const RunResult off = RunTextChapter({"#ON", "#OF", "#D1"}, "stop");
  EXPECT_EQ(off.dump.stopped, "stop");
  EXPECT_FALSE(off.dump.cursor_visible);
}

RunOptions Options(std::vector<std::string> extra_args) {
  RunOptions options;
  options.extra_args = std::move(extra_args);
  return options;
}

TEST(DosCommandCourse, OutputIsPaintedFromTheCursorInItsColours) {
  const RunResult run =
      RunTextChapter({"#C5,R3", "#Uprintf,'\\033[1;31mRed\\033[44mBlue'", "after"}, "",
                     Options({"--allow-shell"}));
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(TraceEvents(run, "shell").size(), 1u);
  // The comma after the program name becomes a space in the command line. The backslashes reach
  // printf unchanged, and printf itself turns \033 into the escape character.
  EXPECT_EQ(TraceEvents(run, "shell")[0].at("cmd"), "printf '\\033[1;31mRed\\033[44mBlue'");
  EXPECT_EQ(run.dump.Bytes(5, 3, 7), "RedBlue");
  // Bold adds 8 to the colour: red is 4 on the PC, so bold red is 0x0C.
  EXPECT_EQ(run.dump.Attr(5, 3), 0x0C);
  EXPECT_EQ(run.dump.Attr(8, 3), 0x1C);  // ANSI blue is PC colour 1
  // The cursor stays where the command left it; the text colours are the chapter's again.
  EXPECT_EQ(run.dump.Bytes(12, 3, 5), "after");
  EXPECT_EQ(run.dump.Attr(12, 3), 0x07);
}

TEST(DosCommandCourse, ACommandThatDoesNotExistDoesNotStopTheChapter) {
  // "after" gets a row of its own, away from anything the shell may print about the failed command
  // from row 10 on.
  const RunResult run = RunTextChapter({"#C1,R10", "#Uno_such_program_here", "#C1,R20", "after"},
                                       "", Options({"--allow-shell"}));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
  EXPECT_EQ(run.dump.Bytes(1, 20, 5), "after");
}

// A headless run is what a service drives with courses it did not write: it runs a command
// only with --allow-shell, and the trace still says what the course asked for.
struct ShellOptionCase {
  // Becomes the last part of the test's name, so it may hold only letters and digits.
  const char* name;
  std::vector<std::string> extra_args;
  bool runs;
};

class DosCommandOptions : public ::testing::TestWithParam<ShellOptionCase> {};

TEST_P(DosCommandOptions, RunTheCommandOnlyWhenAllowed) {
  const ShellOptionCase& c = GetParam();
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  // Two traces of a command that ran: printf shows on the screen, and touch leaves a file in the
  // course folder even if no output is painted.
  dir.Write("START.chp", TextChapter({"#Uprintf,XYZ", "#Utouch,ran.txt", "after"}));
  const RunResult run = RunHeadless(dir, "COURSE", "", Options(c.extra_args));
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shells = TraceEvents(run, "shell");
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0].at("cmd"), "printf XYZ");
  // A missing "run" field counts as having run, so a refused command has to be traced with an
  // explicit false.
  EXPECT_EQ(shells[0].value("run", true), c.runs);
  EXPECT_EQ(run.dump.Bytes(1, 1, 3) == "XYZ", c.runs) << run.dump.Row(1);
  EXPECT_EQ(std::filesystem::exists(dir.path() + "/ran.txt"), c.runs);
}

INSTANTIATE_TEST_SUITE_P(Headless, DosCommandOptions,
                         ::testing::Values(ShellOptionCase{"ByDefault", {}, false},
                                           ShellOptionCase{"NoShell", {"--no-shell"}, false},
                                           ShellOptionCase{"AllowShell", {"--allow-shell"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DosCommandCourse, TheCommandInheritsNoCourseFile) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  // The chapter is open while its command runs, and so are the dump and the trace.
  dir.Write("START.chp", TextChapter({"#Uls,-l /proc/self/fd > fds.txt", "after"}));
  const RunResult run = RunHeadless(dir, "COURSE", "", Options({"--allow-shell"}));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string fds = dir.Read("fds.txt");
  // The listing's own output is redirected to fds.txt, so that name must appear among the open
  // descriptors. Without this check an empty listing would pass the three below.
  ASSERT_NE(fds.find("fds.txt"), std::string::npos) << fds;  // the listing worked
  EXPECT_EQ(fds.find("START.chp"), std::string::npos) << fds;
  EXPECT_EQ(fds.find(".trace"), std::string::npos) << fds;
  EXPECT_EQ(fds.find(".dump"), std::string::npos) << fds;
}

TEST(DosCommandCourse, AllowShellAndNoShellTogetherAreAUsageError) {
  const RunResult run =
      RunTextChapter({"#Uprintf,XYZ", "after"}, "", Options({"--allow-shell", "--no-shell"}));
  // Neither option overrides the other, though each alone lets the run end with status 0.
  EXPECT_EQ(run.status, 2) << run.output;
}

}  // namespace
}  // namespace docenta::testing
