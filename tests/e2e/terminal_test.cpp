// Starts docplay in a real terminal (a detached tmux session of 80 x 25), presses keys and
// reads the pane back with its colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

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
  // The player runs under a shell that records its exit status in a file and then stays, so
  // the pane keeps showing what the player left behind.
  explicit TmuxSession(const std::string& dir)
      : socket_("docenta-e2e-" + std::to_string(getpid())), status_file_(dir + "/status") {
    Tmux("-f /dev/null new-session -d -s play -x 80 -y 25 -c " + dir +
         " 'env TERM=xterm-256color " + std::string(DOCPLAY_PATH) + " course; echo $? > " +
         status_file_ + "; exec sleep 600'");
  }
  ~TmuxSession() { Tmux("kill-server"); }

  std::string Tmux(const std::string& args) const { return Run("tmux -L " + socket_ + " " + args); }
  std::string Plain() const { return Tmux("capture-pane -p -t play"); }
  std::string WithColours() const { return Tmux("capture-pane -p -e -t play"); }
  void Keys(const std::string& keys) const { Tmux("send-keys -t play " + keys); }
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

}  // namespace
}  // namespace docenta::testing
