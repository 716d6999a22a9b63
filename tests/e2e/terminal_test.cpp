// Starts docplay in a real terminal (a detached tmux session of 80 x 25), presses keys and
// reads the pane back with its colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/key_question_course.h"
#include "e2e/shell_command.h"
#include "support/course_builder.h"

namespace docenta::testing {
namespace {

class TmuxSession {
 public:
  // One server per session: a server being killed must not take the next session with it.
  static std::string SocketName() {
    static int sessions = 0;
    return "docenta-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  }

  // The player runs under a shell that records its exit status and the terminal's modes in
  // files and then stays, so the pane keeps showing what the player left behind. The shell
  // catches SIGINT, so that Ctrl+C ends only the player. env: more VAR=value words for the
  // player; an empty term leaves TERM unset.
  explicit TmuxSession(const std::string& dir, const std::string& term = "xterm-256color",
                       int columns = 80, int rows = 25, const std::string& env = "")
      : socket_(SocketName()), status_file_(dir + "/status"), stty_file_(dir + "/stty-after") {
    Tmux("-f /dev/null new-session -d -s play -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " -c " + dir + " 'trap : INT; env " +
         (term.empty() ? std::string("-u TERM") : "TERM=" + term) + " " + env + " " +
         std::string(DOCPLAY_PATH) + " --mute course 2>" + dir + "/stderr; echo $? > " +
         status_file_ + "; stty -a > " + dir + "/stty-after; exec sleep 600'");
  }
  ~TmuxSession() { Tmux("kill-server"); }

  std::string Tmux(const std::string& args) const {
    return RunShell("tmux -L " + socket_ + " " + args).output;
  }
  std::string Plain() const { return Tmux("capture-pane -p -t play"); }
  std::string WithColours() const { return Tmux("capture-pane -p -e -t play"); }
  std::string Format(const std::string& format) const {
    std::string out = Tmux("display-message -p -t play '" + format + "'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void Keys(const std::string& keys) const { Tmux("send-keys -t play " + keys); }
  void Resize(int columns, int rows) const {
    Tmux("resize-window -t play -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  // The terminal's modes (stty -a) once the player has ended.
  std::string SttyAfter() const {
    std::ifstream in(stty_file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The player's exit status once it has ended, else empty.
  std::string ExitStatus() const {
    std::ifstream in(status_file_);
    std::string status;
    std::getline(in, status);
    return status;
  }

  // Polls the pane until pred holds or the seconds have passed (generous: the sanitizer
  // build is slow to start and to end when the machine is busy).
  template <typename Pred>
  bool WaitFor(Pred pred, int seconds = 30) const {
    for (int i = 0; i < seconds * 20; ++i) {
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
  }

 private:
  std::string socket_;
  std::string status_file_;
  std::string stty_file_;
};

TEST(Terminal, ShowsColouredTextTakesKeysAndRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({
                             "Plain grey text",
                             "~R~I~bBright red on blue",
                             "#D30",
                             "Second page",
                             "#D30",
                             "#X",
                         }));
  TmuxSession tmux(dir.path());

  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Bright red") != std::string::npos; }))
      << tmux.Plain();
  const std::string plain = tmux.Plain();
  EXPECT_EQ(plain.rfind("Plain grey text", 0), 0u) << plain;

  // Light red (9 in the terminal's bright palette, or red made bold) on blue.
  const std::string coloured = tmux.WithColours();
  const auto at = coloured.find("Bright red on blue");
  ASSERT_NE(at, std::string::npos) << coloured;
  const std::string before = coloured.substr(coloured.rfind('\n', at) + 1, at);
  EXPECT_NE(before.find("44"), std::string::npos) << before;  // blue background
  const bool bright_red =
      before.find("[91m") != std::string::npos || before.find("38;5;9m") != std::string::npos ||
      (before.find("[31m") != std::string::npos && before.find("[1m") != std::string::npos);
  EXPECT_TRUE(bright_red) << before;

  // A key ends the first pause; the next line shows.
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Second page") != std::string::npos; }))
      << tmux.Plain();

  // Esc ends the second pause at once and the course ends with status 0.
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
  EXPECT_EQ(tmux.ExitStatus(), "0");
  // The terminal is back to normal: the player's screen is gone from the pane.
  EXPECT_EQ(tmux.Plain().find("Bright red"), std::string::npos) << tmux.Plain();
}

// A learner's run may loop as the course says; Ctrl+C still ends it and gives the terminal back.
TEST(Terminal, CtrlCEndsACourseThatLoopsWithoutWaitingAndRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Looping for ever", "#D0.2", "@Q1", "#QM,L,1"}));
  TmuxSession tmux(dir.path());
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Looping") != std::string::npos; }))
      << tmux.Plain();
  // Well past the pause: the player is in the loop and reads no keys.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(tmux.ExitStatus().empty()) << "the loop ended by itself";

  tmux.Keys("C-c");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
  EXPECT_EQ(tmux.ExitStatus(), "130");  // ended by SIGINT
  EXPECT_EQ(tmux.Plain().find("Looping"), std::string::npos) << tmux.Plain();
  // The terminal's own modes are back: echo and line editing, as the shell had them.
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.SttyAfter().empty(); }));
  std::istringstream modes(tmux.SttyAfter());
  std::vector<std::string> words;
  for (std::string word; modes >> word;) words.push_back(word);
  for (const char* mode : {"echo", "icanon", "isig"})
    EXPECT_NE(std::find(words.begin(), words.end(), mode), words.end()) << mode;
  // No alternate screen, no mouse reports, and the cursor shown.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
}

std::vector<std::string> PaneLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Terminal, ALargerTerminalShowsTheScreenCentredOnBlack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Top left", "#C80,R25", "Z", "#D30", "#X"}));
  TmuxSession tmux(dir.path(), "xterm-256color", 100, 31);
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Top left") != std::string::npos; }))
      << tmux.Plain();
  // (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3 rows before the screen.
  const auto lines = PaneLines(tmux.Plain());
  ASSERT_GT(lines.size(), 27u) << tmux.Plain();
  EXPECT_EQ(lines[3].rfind(std::string(10, ' ') + "Top left", 0), 0u) << lines[3];
  EXPECT_EQ(lines[27].find('Z'), 89u) << lines[27];
  // The margin is black, not the terminal's own background (tmux shows the colours of blank
  // cells only before text on their row).
  const auto coloured = PaneLines(tmux.WithColours());
  ASSERT_GT(coloured.size(), 3u);
  const std::string margin = coloured[3].substr(0, coloured[3].find("Top left"));
  const bool black = margin.rfind("\x1b[40m", 0) == 0 || margin.rfind("\x1b[48;5;0m", 0) == 0;
  EXPECT_TRUE(black) << margin;
  EXPECT_EQ(margin.find("[49m"), std::string::npos) << margin;
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
  EXPECT_EQ(tmux.ExitStatus(), "0");
}

TEST(Terminal, KeysTypedWhileTheTerminalIsTooSmallAreThrownAway) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"First page", "#D60", "Second page", "#D60", "#X"}));
  TmuxSession tmux(dir.path());
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("First page") != std::string::npos; }))
      << tmux.Plain();
  tmux.Resize(60, 20);
  ASSERT_TRUE(tmux.WaitFor([&] {
    return tmux.Plain().find("at least 80 x 25") != std::string::npos;
  })) << tmux.Plain();
  tmux.Keys("Space");  // would end the pause, were it delivered
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("First page") != std::string::npos; }))
      << tmux.Plain();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(tmux.Plain().find("Second page"), std::string::npos) << tmux.Plain();
  // A key typed now is the course's again.
  tmux.Keys("Space");
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Second page") != std::string::npos; }))
      << tmux.Plain();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
}

// A terminal that cannot place the cursor, or none named at all, is refused with status 2 and
// a message that says what to do instead.
TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefused) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  struct Refusal {
    std::string term;  // empty: TERM unset
    std::vector<std::string> messages;
  };
  const Refusal refusals[] = {
      {"dumb", {"docplay: the terminal type 'dumb'", "(or use --headless)"}},
      {"no-such-terminal-type",
       {"docplay: the terminal type 'no-such-terminal-type'", "(or use --headless)"}},
      {"", {"docplay: TERM is not set", "TERM=xterm-256color"}},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.term);
    CourseDir dir;
    dir.Write("course.cnf", ConfigBytes({}));
    dir.Write("START.chp", TextChapter({"never shown", "#D60", "#X"}));
    TmuxSession tmux(dir.path(), c.term);
    ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
    EXPECT_EQ(tmux.ExitStatus(), "2");
    const std::string err = dir.Read("stderr");
    for (const std::string& message : c.messages)
      EXPECT_NE(err.find(message), std::string::npos) << err;
  }
}

// A cell of the pane as tmux keeps it: its character and colour numbers (-1 the default).
struct PaneCell {
  std::string text;
  int fore = -1;
  int back = -1;
  bool bold = false;
};

// Reads capture-pane -e output: each line's characters with the colours its SGR sequences set.
std::vector<std::vector<PaneCell>> PaneCells(const std::string& captured) {
  std::vector<std::vector<PaneCell>> rows(1);
  PaneCell pen;
  for (std::size_t i = 0; i < captured.size();) {
    const char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      const std::size_t end = captured.find('m', i);
      if (end == std::string::npos) break;
      std::vector<int> codes;
      std::istringstream in(captured.substr(i + 2, end - i - 2));
      for (std::string code; std::getline(in, code, ';');) {
        codes.push_back(code.empty() ? 0 : std::stoi(code));
      }
      if (codes.empty()) codes.push_back(0);
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int v = codes[k];
        if (v == 0) {
          pen = PaneCell{};
        } else if (v == 1) {
          pen.bold = true;
        } else if (v == 22) {
          pen.bold = false;
        } else if (v >= 30 && v <= 37) {
          pen.fore = v - 30;
        } else if (v >= 90 && v <= 97) {
          pen.fore = v - 90 + 8;
        } else if (v == 39) {
          pen.fore = -1;
        } else if (v >= 40 && v <= 47) {
          pen.back = v - 40;
        } else if (v >= 100 && v <= 107) {
          pen.back = v - 100 + 8;
        } else if (v == 49) {
          pen.back = -1;
        } else if ((v == 38 || v == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
          (v == 38 ? pen.fore : pen.back) = codes[k + 2];
          k += 2;
        }
      }
      i = end + 1;
    } else {
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(c);
      if (lead >= 0xF0) {
        length = 4;
      } else if (lead >= 0xE0) {
        length = 3;
      } else if (lead >= 0xC0) {
        length = 2;
      }
      PaneCell cell = pen;
      cell.text = captured.substr(i, length);
      rows.back().push_back(cell);
      i += length;
    }
  }
  return rows;
}

// Grey, white and the highlight colour on the course's backgrounds, a box, and a pause.
void WriteColourCourse(const CourseDir& dir) {
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({
                             "Plain grey text on black",
                             "~NNormal colours ~Hhighlighted words~N and normal again",
                             "~I~Wbright white~N",
                             "#BN,10,8,40,12,1,0,0,0,14,1",
                             "#C12,R10",
                             "inside the box",
                             "#D60",
                             "#X",
                         }));
}

// Every terminal type a learner has: each text cell's colour differs from its background
// (on 8-colour terminals curses once gave grey text the black of the window's background),
// the box is drawn, and after the course the terminal shows the prompt's screen again:
// cleared where there is no alternate screen, with the cursor at the top left.
TEST(Terminal, EveryTerminalTypeShowsTextInAColourOtherThanItsBackground) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string term : {"xterm", "screen", "linux", "vt220", "xterm-256color"}) {
    SCOPED_TRACE(term);
    CourseDir dir;
    WriteColourCourse(dir);
    TmuxSession tmux(dir.path(), term);
    ASSERT_TRUE(tmux.WaitFor([&] {
      return tmux.Plain().find("inside the box") != std::string::npos;
    })) << tmux.Plain()
        << dir.Read("stderr");
    const std::string captured = tmux.WithColours();
    int letters = 0;
    for (const auto& row : PaneCells(captured)) {
      for (const PaneCell& cell : row) {
        if (cell.text == " " || cell.text.empty()) continue;
        ++letters;
        const bool same = cell.fore >= 0 && cell.back >= 0 && cell.fore == cell.back;
        EXPECT_FALSE(same) << "'" << cell.text << "' in " << cell.fore << " on " << cell.back;
      }
    }
    EXPECT_GT(letters, 60) << captured;
    const auto lines = PaneLines(tmux.Plain());
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(
        lines[7].substr(lines[7].find("\xe2\x94\x8c")), "\xe2\x94\x8c" +
                                                            [] {
                                                              std::string line;
                                                              for (int i = 0; i < 29; ++i)
                                                                line += "\xe2\x94\x80";
                                                              return line;
                                                            }() +
                                                            "\xe2\x94\x90")
        << lines[7];

    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
    EXPECT_EQ(tmux.ExitStatus(), "0");
    EXPECT_TRUE(tmux.WaitFor([&] {
      return tmux.Plain().find_first_not_of(" \n") == std::string::npos;
    })) << tmux.Plain();
    EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "0,0");
  }
}

// A locale of Latin-1, made in a folder of the test's own (no root needed), when the C
// library's locale sources are installed; empty when they are not.
std::string MakeLatin1Locale(const std::string& dir) {
  const std::string out =
      RunShell("localedef -i en_US -f ISO-8859-1 " + dir + "/en_US.ISO-8859-1 && echo made").output;
  if (out.find("made") == std::string::npos) return {};
  return "LOCPATH=" + dir + " LC_ALL=en_US.ISO-8859-1";
}

// In a Latin-1 terminal the boxes are the terminal's own line drawing (never UTF-8 bytes
// shown as Latin-1 letters), a typed é (0xE9) is the PC's é, and stderr says why once.
TEST(Terminal, ALatin1TerminalGetsItsOwnLineDrawingAndCharacters) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  const std::string locale = MakeLatin1Locale(dir.path());
  if (locale.empty()) {
    GTEST_SKIP() << "no Latin-1 locale can be made here (localedef and the locales package's "
                    "sources are needed)";
  }
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp",
            TextChapter({"#BN,10,3,40,6,2,0,0,0,14,1", "#C1,R10", "Type e acute", "#QQ,K", "\x82",
                         "&1", "GOT-ACUTE", "&2", "MISSED-ACUTE", "&3", "#D60", "#X"}));
  TmuxSession tmux(dir.path(), "xterm-256color", 80, 25, locale);
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Type e acute") != std::string::npos; }))
      << tmux.Plain() << dir.Read("stderr");
  const auto lines = PaneLines(tmux.Plain());
  ASSERT_GT(lines.size(), 5u);
  // The double frame in the terminal's single lines, drawn through its alternate set: tmux
  // keeps the set's letters ('l' a corner, 'q' a line) and marks them with SO when it shows
  // the colours.
  EXPECT_EQ(lines[2].find("lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"), 9u) << lines[2];
  const auto coloured = PaneLines(tmux.WithColours());
  ASSERT_GT(coloured.size(), 5u);
  EXPECT_NE(coloured[2].find("\x0elqqq"), std::string::npos) << coloured[2];
  EXPECT_EQ(tmux.Plain().find("\xc3\xa2"), std::string::npos) << tmux.Plain();  // no 'â'
  tmux.Tmux("send-keys -t play -H e9");
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("GOT-ACUTE") != std::string::npos; }))
      << tmux.Plain();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
  const std::string err = dir.Read("stderr");
  EXPECT_NE(err.find("docplay: the terminal's character set is ISO-8859-1, not UTF-8"),
            std::string::npos)
      << err;
}

// Shift, Ctrl and Alt with function and cursor keys reach the course as the PC's codes, and
// the keypad in application mode gives its digits.
TEST(Terminal, ModifiedKeysAndTheApplicationKeypadReachTheCourse) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  struct Press {
    const char* tmux_key;
    const char* key_code;  // the byte the course lists as its accepted key (the KeyCode)
  };
  const Press presses[] = {{"S-F1", "\xd4"}, {"C-Left", "\xf3"}, {"M-F1", "\xe8"},
                           {"F12", "\x8c"},  {"C-F2", "\xdf"},   {"KP5", "5"}};
  std::vector<std::string> key_codes;
  for (const Press& press : presses) key_codes.push_back(press.key_code);
  std::vector<std::string> lines = KeyQuestionLines(key_codes);
  lines.insert(lines.end(), {"#D60", "#X"});
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
  TmuxSession tmux(dir.path());
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const std::string n = std::to_string(i + 1);
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Plain().find("Press-" + n) != std::string::npos; }))
        << tmux.Plain();
    if (std::string(presses[i].tmux_key) == "KP5") {
      tmux.Tmux("send-keys -t play -H 1b 4f 75");  // ESC O u: the keypad's 5
    } else {
      tmux.Keys(presses[i].tmux_key);
    }
    EXPECT_TRUE(tmux.WaitFor([&] {
      const std::string plain = tmux.Plain();
      return plain.find("GOT-" + n) != std::string::npos ||
             plain.find("MISSED-" + n) != std::string::npos;
    })) << tmux.Plain();
    EXPECT_NE(tmux.Plain().find("GOT-" + n), std::string::npos) << presses[i].tmux_key << "\n"
                                                                << tmux.Plain();
  }
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
}

// The message for a terminal that is too small says how to leave.
TEST(Terminal, TheTooSmallMessageSaysHowToLeave) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"never shown", "#D60", "#X"}));
  TmuxSession tmux(dir.path(), "xterm-256color", 80, 24);
  ASSERT_TRUE(tmux.WaitFor([&] {
    return tmux.Plain().find("Ctrl+C leaves the course.") != std::string::npos;
  })) << tmux.Plain();
  EXPECT_NE(tmux.Plain().find("It is now 80 x 24."), std::string::npos) << tmux.Plain();
  tmux.Keys("C-c");
  ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
}

}  // namespace
}  // namespace docenta::testing
