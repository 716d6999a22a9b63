#include "host/shell_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screen/cp437.h"

namespace docenta::host {
namespace {

// How long output may keep coming after the command ended (a background child can hold
// the terminal open for ever; we do not wait for it).
constexpr int kDrainMs = 100;
// Without a process descriptor the exit is noticed by looking this often.
constexpr int kExitCheckMs = 50;

int OpenProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#endif
  (void)pid;
  return -1;
}

// What the child needs, made before the fork: after forkpty the child may only call what is
// safe between fork and exec (another thread, the sound device's, can hold the allocator's
// lock at the fork).
struct ChildPlan {
  std::vector<std::string> environment;
  std::vector<char*> envp;
  std::string command;
  std::array<char*, 4> argv{};
};

bool Overridden(const char* entry) {
  for (const char* name : {"TERM=", "COLUMNS=", "LINES="}) {
    if (std::strncmp(entry, name, std::strlen(name)) == 0) return true;
  }
  return false;
}

void PlanChild(const std::string& command, ChildPlan& plan) {
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (!Overridden(*e)) plan.environment.emplace_back(*e);
  }
  plan.environment.emplace_back("TERM=ansi");
  plan.environment.emplace_back("COLUMNS=80");
  plan.environment.emplace_back("LINES=25");
  for (std::string& entry : plan.environment) plan.envp.push_back(entry.data());
  plan.envp.push_back(nullptr);
  plan.command = command;
  static char sh[] = "sh";
  static char dash_c[] = "-c";
  plan.argv = {sh, dash_c, plan.command.data(), nullptr};
}

[[noreturn]] void RunChild(const ChildPlan& plan, bool input_from_null) {
  if (input_from_null) {
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      if (null != STDIN_FILENO) close(null);
    }
  }
  // Signals our terminal host catches must not reach the command as handled ones.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGWINCH}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve("/bin/sh", plan.argv.data(), plan.envp.data());
  _exit(127);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads what is there; false at the end of the output (the terminal closed).
bool ReadOutput(int master, const ShellIo& io) {
  std::array<char, 4096> buffer{};
  const ssize_t n = read(master, buffer.data(), buffer.size());
  if (n > 0) {
    if (io.output) io.output(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;  // EIO once no process holds the terminal open
}

}  // namespace

bool RunShellCommand(const std::string& command, const ShellIo& io) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ChildPlan plan;
  PlanChild(command, plan);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return false;
  if (pid == 0) RunChild(plan, io.input_from_null);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  const int process_fd = OpenProcessFd(pid);
  bool watch_input = io.input_fd >= 0 && io.input;
  bool exited = false;
  bool output_open = true;
  while (output_open && !exited) {
    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    fds[count++] = {master, POLLIN, 0};
    const int process_slot = process_fd >= 0 ? static_cast<int>(count) : -1;
    if (process_fd >= 0) fds[count++] = {process_fd, POLLIN, 0};
    const int input_slot = watch_input ? static_cast<int>(count) : -1;
    if (input_slot >= 0) fds[count++] = {io.input_fd, POLLIN, 0};

    int timeout = process_fd >= 0 ? -1 : kExitCheckMs;
    const int input_wait = input_slot >= 0 && io.input_wait_ms ? io.input_wait_ms() : -1;
    if (input_wait >= 0) timeout = timeout < 0 ? input_wait : std::min(timeout, input_wait);

    const int ready = poll(fds.data(), count, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      output_open = ReadOutput(master, io);
    }
    if (input_slot >= 0) {
      const bool readable = ready > 0 && (fds[input_slot].revents & POLLIN) != 0;
      const bool waited_out = ready == 0 && input_wait >= 0 && timeout == input_wait;
      if (readable || waited_out) {
        const std::optional<std::string> bytes = io.input(readable);
        if (bytes) {
          WriteAll(master, *bytes);
        } else {
          watch_input = false;
        }
      }
    }
    if (process_slot < 0 || (ready > 0 && fds[process_slot].revents != 0)) {
      int status = 0;
      exited = waitpid(pid, &status, WNOHANG) == pid;
    }
  }
  // The command has ended, or closed its output: take what is left, but not for ever.
  while (output_open) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, kDrainMs) <= 0) break;
    output_open = ReadOutput(master, io);
  }
  close(master);
  if (!exited) {
    int status = 0;
    // Closing the terminal hangs up the command's session; wait for the command itself.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (process_fd >= 0) close(process_fd);
  return true;
}

std::function<void(std::string_view bytes)> ShowOnSession(const ShellSession& session) {
  return [&session](std::string_view bytes) {
    if (session.output) session.output(bytes);
    if (session.redraw) session.redraw();
  };
}

std::string CommandLineForShell(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      screen::AppendUtf8(out, screen::Cp437ToUnicode(byte));
    }
  }
  return out;
}

}  // namespace docenta::host
