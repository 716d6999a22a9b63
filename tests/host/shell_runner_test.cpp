/*
 * Runs real shell commands through RunShellCommand and compares the bytes they write to their
 * terminal. RunCommand collects the output, while each test chooses the input side of ShellIo.
 * Expected lines end in \r\n because the terminal expands each newline.
 */
#include "host/shell_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace docenta::host {
namespace {

std::string RunCommand(const std::string& command, ShellIo io = {}) {
  std::string output;
  // Replaces any output callback the caller set; it refers to the local string, so it is valid
  // only during this call.
  io.output = [&](std::string_view bytes) { output += bytes; };
  EXPECT_TRUE(RunShellCommand(command, io));
  return output;
}

TEST(ShellRunner, RunsOnAnEightyByTwentyFiveAnsiTerminal) {
  ShellIo io;
  io.input_from_null = true;
  // stty reports on its standard input, hence the redirection from the terminal; it prints rows
  // before columns.
  EXPECT_EQ(RunCommand("echo \"$TERM\"; stty size </dev/tty", io), "ansi\r\n25 80\r\n");
}

TEST(ShellRunner, TheCommandKeepsTheRestOfTheEnvironment) {
  setenv("DOCENTA_PROBE", "kept", 1);
  // A deliberately different height: the command must see 25, not this 60.
  setenv("LINES", "60", 1);
  ShellIo io;
  io.input_from_null = true;
  EXPECT_EQ(RunCommand("echo \"$DOCENTA_PROBE $LINES $COLUMNS\"", io), "kept 25 80\r\n");
  unsetenv("DOCENTA_PROBE");
  unsetenv("LINES");
}

TEST(ShellRunner, TakesAllOutputOfACommandThatEndsAtOnce) {
  const std::string out = RunCommand("seq 1 20000");
  EXPECT_EQ(out.substr(out.size() - 7), "20000\r\n");
  std::size_t lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, 20000u);
}

TEST(ShellRunner, DoesNotWaitForAChildThatKeepsTheTerminalOpen) {
  const auto start = std::chrono::steady_clock::now();
  // The background sleep holds the terminal open for 20 seconds, so a runner waiting for it to
  // close would break the five-second limit below.
  const std::string out = RunCommand("sleep 20 & echo started");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(out, "started\r\n");
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(ShellRunner, WritesWhatTheInputGivesToTheCommand) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Sent before the command starts, so the pipe holds it until it is read; \r is what the Enter
  // key sends.
  ASSERT_EQ(write(fds[1], "hello\r", 6), 6);
  ShellIo io;
  io.input_fd = fds[0];
  int calls = 0;
  io.input = [&](bool readable) -> std::optional<std::string> {
    ++calls;
    // Reading now could block, so an empty string reports that there is nothing yet; nullopt below
    // reports end or error.
    if (!readable) return std::string();
    char buffer[64];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
  };
  const std::string out = RunCommand("read line; echo \"[$line]\"", io);
  close(fds[0]);
  close(fds[1]);
  // A search, not an equality, since the terminal may also echo the typed line.
  EXPECT_NE(out.find("[hello]\r\n"), std::string::npos) << out;
  EXPECT_GE(calls, 1);
}

TEST(ShellRunner, CommandLineGoesToTheShellInUtf8) {
  // 0x82 is é and 0xDB the full block in code page 437.
  EXPECT_EQ(CommandLineForShell("echo caf\x82 \xDB"), "echo caf\xC3\xA9 \xE2\x96\x88");
  ShellIo io;
  io.input_from_null = true;
  EXPECT_EQ(RunCommand(CommandLineForShell("printf '%s' caf\x82"), io), "caf\xC3\xA9");
}

}  // namespace
}  // namespace docenta::host
