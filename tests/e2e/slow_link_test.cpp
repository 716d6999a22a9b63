// docplay on a pseudo-terminal whose bytes arrive one every 30 ms, as over a slow serial
// line or a laggy link: a cursor key, a function key and Esc must each still be one key.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "e2e/key_question_course.h"
#include "support/case_names.h"
#include "support/course_builder.h"

namespace docenta::testing {
namespace {

using namespace std::chrono_literals;

class PtyPlayer {
 public:
  // speed: the line's speed as the terminal reports it; escdelay: ESCDELAY, or none.
  PtyPlayer(const std::string& dir, speed_t speed, const char* escdelay) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      termios mode{};
      tcgetattr(STDIN_FILENO, &mode);
      cfsetispeed(&mode, speed);
      cfsetospeed(&mode, speed);
      tcsetattr(STDIN_FILENO, TCSANOW, &mode);
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      if (escdelay != nullptr) {
        setenv("ESCDELAY", escdelay, 1);
      } else {
        unsetenv("ESCDELAY");
      }
      execl(DOCPLAY_PATH, DOCPLAY_PATH, "--mute", "course", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyPlayer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the player sends until text appears in it (from the mark on) or time is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (output_.find(text, mark_) != std::string::npos) return true;
      Read(50);
    }
    return output_.find(text, mark_) != std::string::npos;
  }
  void Mark() { mark_ = output_.size(); }
  std::string Since() const { return output_.substr(mark_); }
  bool Seen(const std::string& text) const {
    return output_.find(text, mark_) != std::string::npos;
  }

  // Each byte on its own, gap apart, reading the player's output meanwhile.
  void SendSlowly(const std::string& bytes, std::chrono::milliseconds gap = 30ms) {
    for (char byte : bytes) {
      ASSERT_EQ(write(master_, &byte, 1), 1);
      const auto next = std::chrono::steady_clock::now() + gap;
      while (std::chrono::steady_clock::now() < next) Read(5);
    }
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int Wait() {
    int status = 0;
    for (int i = 0; i < 600 && waitpid(pid_, &status, WNOHANG) == 0; ++i) Read(50);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  void Read(int timeout_ms) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  std::size_t mark_ = 0;
};

struct Press {
  std::string bytes;
  std::string key_code;  // the byte the course accepts: the key's KeyCode
};

// The questions of the presses, then All-done.
void WriteKeyCourse(const CourseDir& dir, const std::vector<Press>& presses) {
  std::vector<std::string> key_codes;
  for (const Press& press : presses) key_codes.push_back(press.key_code);
  std::vector<std::string> lines = KeyQuestionLines(key_codes);
  lines.insert(lines.end(), {"#C1,R24", "All-done", "#D60", "#X"});
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
}

// Down (208), F2 (188), Shift+F1 (212), Esc (27 cannot be listed in a chapter line, so Esc
// is checked by the key after it: Esc then 'x' must be Esc, then x), Ctrl+Left (243).
const std::vector<Press> kPresses = {{"\x1b[B", "\xd0"},    {"\x1bOQ", "\xbc"},
                                     {"\x1b[1;2P", "\xd4"}, {"\x1b[1;5D", "\xf3"},
                                     {"\x1b", "q"},         {"x", "x"}};

void PlayEveryKeySlowly(speed_t speed, const char* escdelay) {
  CourseDir dir;
  WriteKeyCourse(dir, kPresses);
  PtyPlayer player(dir.path(), speed, escdelay);
  for (std::size_t i = 0; i < kPresses.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    ASSERT_TRUE(player.WaitFor("Press-" + n)) << "question " << n;
    player.Mark();
    player.SendSlowly(kPresses[i].bytes);
    if (kPresses[i].bytes == "\x1b") {
      // Esc is a key of its own: it answers this question wrongly (it is not q) and the
      // next byte is the next key.
      EXPECT_TRUE(player.WaitFor("MISSED-" + n)) << "Esc";
      continue;
    }
    EXPECT_TRUE(player.WaitFor("GOT-" + n, 5s)) << "key " << n << ": " << Quoted(player.Since());
    EXPECT_FALSE(player.Seen("MISSED-" + n)) << "key " << n;
  }
  ASSERT_TRUE(player.WaitFor("All-done"));
  player.Send("\x1b");
  EXPECT_EQ(player.Wait(), 0);
}

// A serial line says its speed: at 300 bits a second a byte takes 33 ms, and a lone Esc
// waits for two bytes' time more.
TEST(SlowLink, ASerialLineAt300BaudGivesEachKeyWhole) { PlayEveryKeySlowly(B300, nullptr); }

// A laggy link looks fast; ESCDELAY says how long a lone Esc waits.
TEST(SlowLink, EscdelayGivesEachKeyWholeOnALaggyLink) { PlayEveryKeySlowly(B38400, "100"); }

// Without either, a begun sequence still waits long for its rest: ESC [ arriving together
// and the rest a byte at a time is one key.
TEST(SlowLink, TheRestOfABegunSequenceMayComeLate) {
  CourseDir dir;
  WriteKeyCourse(dir, {{"\x1b[B", "\xd0"}, {"\x1b[1;2P", "\xd4"}});
  PtyPlayer player(dir.path(), B38400, nullptr);
  for (const auto& [n, rest] : {std::pair<std::string, std::string>{"1", "B"}, {"2", "1;2P"}}) {
    ASSERT_TRUE(player.WaitFor("Press-" + n));
    player.Mark();
    player.Send("\x1b[");
    player.SendSlowly(rest, 120ms);
    EXPECT_TRUE(player.WaitFor("GOT-" + n, 5s)) << n;
    EXPECT_FALSE(player.Seen("MISSED-" + n)) << n;
  }
  ASSERT_TRUE(player.WaitFor("All-done"));
  player.Send("\x1b");
  EXPECT_EQ(player.Wait(), 0);
}

}  // namespace
}  // namespace docenta::testing
