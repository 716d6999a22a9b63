// Starts docplay in a real terminal (a detached tmux session of 80 x 25), presses keys and
// reads the pane back with its colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/course_builder.h"

namespace docenta::testing {
namespace {

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

bool HaveTmux() { return Run("command -v tmux").find("tmux") != std::string::npos; }

class TmuxSession {
 public:
  // One server per session: a server being killed must not take the next session with it.
  static std::string SocketName() {
    static int sessions = 0;
    return "docenta-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  }

  // The player runs under a shell that records its exit status and the terminal's modes in
  // files and then stays, so the pane keeps showing what the player left behind. The shell
  // catches SIGINT, so that Ctrl+C ends only the player.
  explicit TmuxSession(const std::string& dir, const std::string& term = "xterm-256color",
                       int columns = 80, int rows = 25)
      : socket_(SocketName()), status_file_(dir + "/status"), stty_file_(dir + "/stty-after") {
    Tmux("-f /dev/null new-session -d -s play -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " -c " + dir + " 'trap : INT; env TERM=" + term + " " +
         std::string(DOCPLAY_PATH) + " course 2>" + dir + "/stderr; echo $? > " + status_file_ +
         "; stty -a > " + dir + "/stty-after; exec sleep 600'");
  }
  ~TmuxSession() { Tmux("kill-server"); }

  std::string Tmux(const std::string& args) const { return Run("tmux -L " + socket_ + " " + args); }
  std::string Plain() const { return Tmux("capture-pane -p -t play"); }
  std::string WithColours() const { return Tmux("capture-pane -p -e -t play"); }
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

TEST(Terminal, ATerminalThatCannotPlaceTheCursorIsRefused) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string term : {"dumb", "no-such-terminal-type"}) {
    SCOPED_TRACE(term);
    CourseDir dir;
    dir.Write("course.cnf", ConfigBytes({}));
    dir.Write("START.chp", TextChapter({"never shown", "#D60", "#X"}));
    TmuxSession tmux(dir.path(), term);
    ASSERT_TRUE(tmux.WaitFor([&] { return !tmux.ExitStatus().empty(); })) << tmux.Plain();
    EXPECT_EQ(tmux.ExitStatus(), "2");
    const std::string err = dir.Read("stderr");
    EXPECT_NE(err.find("docplay: the terminal type '" + term + "'"), std::string::npos) << err;
    EXPECT_NE(err.find("(or use --headless)"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace docenta::testing
