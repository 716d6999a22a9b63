/*
 * Writes a reset string and the saved settings back to the terminal when a signal ends the
 * process, and reports window resizes as bytes on a descriptor. The constructor fills one static
 * record, then installs the handlers and keeps each earlier action; the destructor disarms the
 * record and puts those actions back. The record and the kept actions belong to the whole process,
 * so only one object may exist at a time.
 */
#include "host/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace docenta::host {
namespace {

// A signal handler can reach nothing but static storage, so this one record is file-wide.
// It is filled before the handlers are installed and only read by them.
struct RestoreRecord {
  termios saved{};
  std::array<char, 512> reset{};
  std::size_t reset_length = 0;
  int wake_fd = -1;
  // Taken with exchange, so that of several signals arriving together only the first restores the
  // terminal.
  std::atomic<bool> armed{false};
};
RestoreRecord g_restore;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What was installed before us (the sanitizers' handlers, say), put back when we go.
struct PreviousActions {
  std::array<struct sigaction, kEndingSignals.size()> ending{};
  std::array<struct sigaction, kCrashSignals.size()> crash{};
  struct sigaction resize {};
};
PreviousActions g_previous;

void RestoreFromHandler() {
  if (!g_restore.armed.exchange(false)) return;
  const int saved_errno = errno;
  std::size_t done = 0;
  while (done < g_restore.reset_length) {
    const ssize_t n =
        write(STDOUT_FILENO, g_restore.reset.data() + done, g_restore.reset_length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // TCSAFLUSH waits until the reset text has been sent and drops unread input, so that leftover
  // keys do not reach the shell.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_restore.saved);
  errno = saved_errno;
}

void OnEndingSignal(int sig) {
  RestoreFromHandler();
  signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs, so raise leaves it pending; the default
  // action then ends the process on return, with the status a parent expects.
  raise(sig);
}

void OnResize(int /*sig*/) {
  const int saved_errno = errno;
  if (g_restore.wake_fd >= 0) {
    const char byte = 'w';
    [[maybe_unused]] const ssize_t n = write(g_restore.wake_fd, &byte, 1);
  }
  errno = saved_errno;
}

void Install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, previous);
}

// Hands the crash on to whoever handled it before (the default: a core dump).
void OnCrash(int sig) {
  RestoreFromHandler();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] == sig) sigaction(sig, &g_previous.crash[i], nullptr);
  }
  raise(sig);
}

}  // namespace

TerminalSignals::TerminalSignals(const termios& saved, std::string reset, int wake_fd) {
  g_restore.saved = saved;
  g_restore.reset_length = std::min(reset.size(), g_restore.reset.size());
  std::memcpy(g_restore.reset.data(), reset.data(), g_restore.reset_length);
  g_restore.wake_fd = wake_fd;
  g_restore.armed = true;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    Install(kEndingSignals[i], OnEndingSignal, 0, &g_previous.ending[i]);
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    Install(kCrashSignals[i], OnCrash, SA_RESETHAND, &g_previous.crash[i]);
  }
  Install(SIGWINCH, OnResize, SA_RESTART, &g_previous.resize);
}

TerminalSignals::~TerminalSignals() {
  // Disarmed first, so that a signal arriving while the handlers are being taken down leaves the
  // terminal alone.
  g_restore.armed = false;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &g_previous.ending[i], nullptr);
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &g_previous.crash[i], nullptr);
  }
  sigaction(SIGWINCH, &g_previous.resize, nullptr);
  g_restore.wake_fd = -1;
}

}  // namespace docenta::host
