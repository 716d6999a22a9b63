#include "host/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "host/shell_runner.h"
#include "host/terminal_type.h"
#include "screen/cp437.h"

// Last: its macros would otherwise rewrite names in our own headers.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <ncursesw/ncurses.h>

namespace docenta::host {
namespace {

using screen::TextPage;

// The PC's colour numbers in curses' order (curses swaps red and blue, cyan and brown).
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

constexpr std::string_view kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

void WriteTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The terminal must read UTF-8 whatever the locale says; only the character type is
// changed, so numbers keep being read and written the C way.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr ||
      (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0)) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
  }
}

std::string ResetSequence() {
  std::string reset(kMouseOff);
  reset += "\x1b[0m\x1b[?25h";
  const char* leave = tigetstr(const_cast<char*>("rmcup"));
  if (leave != nullptr && leave != reinterpret_cast<char*>(-1)) {
    reset += leave;
  } else {
    reset += "\x1b[?1049l";
  }
  reset += "\r\n";
  return reset;
}

// The curses form of a cell in the colour mode the terminal allows (16, 8 or 0 colours).
cchar_t CursesCell(screen::Cell cell, int colour_mode, bool pair_zero_swapped) {
  char32_t glyph = screen::Cp437ToUnicode(cell.ch);
  if (glyph < 0x20 || glyph == 0x7F) glyph = U' ';
  const int fore = cell.attr & 0x0F;
  const int back = (cell.attr >> 4) & 0x07;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colour_mode == 16) {
    pair = static_cast<short>(1 + fore * 8 + back);
  } else if (colour_mode == 8) {
    int index = (fore & 7) * 8 + back;
    if (pair_zero_swapped) {
      if (index == 7 * 8) {
        index = 0;
      } else if (index == 0) {
        index = 7 * 8;
      }
    } else {
      ++index;
    }
    pair = static_cast<short>(index);
    if ((fore & 8) != 0) attrs |= A_BOLD;
  } else {
    if ((fore & 8) != 0) attrs |= A_BOLD;
    if (back != 0 && (fore & 7) == 0) attrs |= A_REVERSE;
  }
  if ((cell.attr & 0x80) != 0) attrs |= A_BLINK;
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, attrs, pair, nullptr);
  return cc;
}

}  // namespace

TerminalHost::TerminalHost(const TerminalFiles& files) : start_(std::chrono::steady_clock::now()) {
  if (!files.trace_path.empty()) trace_.emplace(files.trace_path);
  if (!files.wav_path.empty()) wav_.emplace(files.wav_path);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::invalid_argument(
        "docplay shows a course in a terminal; run it in one (or use --headless)");
  }
  if (auto problem = TerminalTypeProblem()) throw std::invalid_argument(*problem);
  UseUtf8Characters();
  // The sound device first: SDL may start threads, and they should find our signal
  // handlers already decided.
  audio_ = std::make_unique<SdlAudio>(files.audio, [this] { return NowMs(); });

  tcgetattr(STDIN_FILENO, &saved_);
  if (pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::invalid_argument("cannot set up the terminal");
  }
  term_ = newterm(nullptr, stdout, stdin);
  if (term_ == nullptr) {
    close(wake_[0]);
    close(wake_[1]);
    throw std::invalid_argument("cannot set up the terminal");
  }
  set_term(term_);
  signals_ = std::make_unique<TerminalSignals>(saved_, ResetSequence(), wake_[1]);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // we decode the bytes ourselves
  typeahead(-1);          // and curses must never read them
  scrollok(stdscr, FALSE);
  // Ctrl+S, Ctrl+Q and Ctrl+Z are keys of the course, not flow control or suspension (the
  // PC had neither); Ctrl+C stays the way out.
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR);
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();

  if (has_colors()) {
    start_color();
    // Without this curses takes the terminal's own colours for light grey on black and
    // sends "default" for them, which is wrong on a light-coloured terminal.
    use_default_colors();
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
      colour_mode_ = 16;
      for (int fore = 0; fore < 16; ++fore) {
        for (int back = 0; back < 8; ++back) {
          init_pair(static_cast<short>(1 + fore * 8 + back),
                    static_cast<short>(kCursesColour[fore & 7] + (fore & 8)), kCursesColour[back]);
        }
      }
    } else if (COLOR_PAIRS >= 64) {
      colour_mode_ = 8;
      // With only 64 pairs, pair 0 (the terminal's default) stands for light grey on black
      // and the pair that number would have taken holds black on black.
      pair_zero_swapped_ = COLOR_PAIRS <= 64;
      if (pair_zero_swapped_) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
      for (int fore = 0; fore < 8; ++fore) {
        for (int back = 0; back < 8; ++back) {
          int index = fore * 8 + back + (pair_zero_swapped_ ? 0 : 1);
          if (pair_zero_swapped_ && index == 7 * 8) continue;
          if (pair_zero_swapped_ && index == 0) index = 7 * 8;
          init_pair(static_cast<short>(index), kCursesColour[fore], kCursesColour[back]);
        }
      }
    }
  }
  shown_.Fill({' ', 0x07});
  DrawAll();
  WriteTerminal(kMouseOn);
}

TerminalHost::~TerminalHost() { Restore(); }

std::int64_t TerminalHost::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

bool TerminalHost::TooSmall() const {
  return getmaxx(stdscr) < TextPage::kColumns || getmaxy(stdscr) < TextPage::kRows;
}

void TerminalHost::DrawCell(int x, int y, screen::Cell cell) {
  const cchar_t cc = CursesCell(cell, colour_mode_, pair_zero_swapped_);
  // The bottom right cell cannot move the cursor on; curses still shows it and says ERR.
  mvwadd_wch(stdscr, origin_y_ + y - 1, origin_x_ + x - 1, &cc);
}

void TerminalHost::DrawAll() {
  // A larger terminal shows the PC's screen in its middle, the rest black as around a
  // monitor's picture.
  origin_x_ = std::max(0, (getmaxx(stdscr) - TextPage::kColumns) / 2);
  origin_y_ = std::max(0, (getmaxy(stdscr) - TextPage::kRows) / 2);
  const cchar_t black = CursesCell({' ', 0x00}, colour_mode_, pair_zero_swapped_);
  wbkgrndset(stdscr, &black);
  werase(stdscr);
  for (int y = 1; y <= TextPage::kRows; ++y) {
    for (int x = 1; x <= TextPage::kColumns; ++x) DrawCell(x, y, shown_.Get(x, y));
  }
  PlaceCursor();
  wrefresh(stdscr);
}

void TerminalHost::PlaceCursor() {
  if (shape_.visible() && TextPage::Contains(shown_.cursor_x, shown_.cursor_y)) {
    wmove(stdscr, origin_y_ + shown_.cursor_y - 1, origin_x_ + shown_.cursor_x - 1);
    // A cursor of most of a cell's height is the block one.
    curs_set(shape_.end - shape_.start >= 4 ? 2 : 1);
  } else {
    curs_set(0);
  }
}

void TerminalHost::Present(screen::TextPage& visible, screen::CursorShape shape) {
  if (TooSmall()) WaitUntilLargeEnough();
  for (int y = 1; y <= TextPage::kRows; ++y) {
    for (int x = 1; x <= TextPage::kColumns; ++x) {
      if (!visible.Changed(x, y)) continue;
      const screen::Cell cell = visible.Get(x, y);
      shown_.Set(x, y, cell);
      DrawCell(x, y, cell);
    }
  }
  visible.ClearChanges();
  shown_.cursor_x = visible.cursor_x;
  shown_.cursor_y = visible.cursor_y;
  shape_ = shape;
  PlaceCursor();
  wrefresh(stdscr);
}

void TerminalHost::ShowTooSmall() {
  const cchar_t plain = CursesCell({' ', 0x07}, colour_mode_, pair_zero_swapped_);
  wbkgrndset(stdscr, &plain);
  werase(stdscr);
  curs_set(0);
  const std::string size = "It is now " + std::to_string(getmaxx(stdscr)) + " x " +
                           std::to_string(getmaxy(stdscr)) + ".";
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, "Please make the terminal at least 80 x 25.", -1);
  mvwaddnstr(stdscr, 1, 0, size.c_str(), -1);
  wrefresh(stdscr);
}

void TerminalHost::WaitUntilLargeEnough() {
  ShowTooSmall();
  while (TooSmall()) {
    const Ready ready = Poll(-1);
    // Keys typed at the message are not meant for the course.
    if (ready.input && !ReadTerminal()) throw ProgramEnd{0, StopReason::End};
  }
  parser_ = TerminalKeyParser{};
  DrawAll();
}

TerminalHost::Ready TerminalHost::Poll(int timeout_ms) {
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
  Ready ready;
  const int n = poll(fds.data(), fds.size(), timeout_ms);
  if (n <= 0) return ready;
  ready.input = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  if ((fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(wake_[0], drain, sizeof drain) > 0) {
    }
    ready.resized = true;
    OnResize();
  }
  return ready;
}

void TerminalHost::OnResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);  // the terminal may have lost or moved what it showed
  if (TooSmall()) {
    ShowTooSmall();
  } else {
    DrawAll();
  }
}

std::optional<std::string> TerminalHost::ReadTerminal() {
  char buffer[1024];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return std::nullopt;
  if (n < 0) return std::string();
  last_byte_ms_ = NowMs();
  return std::string(buffer, static_cast<std::size_t>(n));
}

int TerminalHost::EscapeWaitMs() {
  if (!parser_.Waiting()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, last_byte_ms_ + kEscapeTimeoutMs - NowMs()));
}

bool TerminalHost::Apply(const TerminalInput& in, screen::InputState& input) {
  if (in.kind == TerminalInput::Kind::Key) {
    input.keys.Push(in.key);
    return true;
  }
  const TerminalMouse& m = in.mouse;
  bool changed = mouse_.MoveTo(m.x, m.y, input);
  if (m.kind == TerminalMouse::Kind::Press) {
    if (m.button == 0) changed |= mouse_.Press(PcMouseFeed::kLeft, input);
    if (m.button == 2) changed |= mouse_.Press(PcMouseFeed::kRight, input);
  } else if (m.kind == TerminalMouse::Kind::Release) {
    if (m.button == 0 || m.button == 3) changed |= mouse_.Release(PcMouseFeed::kLeft, input);
    if (m.button == 2 || m.button == 3) changed |= mouse_.Release(PcMouseFeed::kRight, input);
  }
  return changed;
}

bool TerminalHost::Pump(int timeout_ms, screen::InputState& input) {
  const int escape = EscapeWaitMs();
  const bool escape_first = escape >= 0 && (timeout_ms < 0 || escape <= timeout_ms);
  const Ready ready = Poll(escape_first ? escape : timeout_ms);
  bool delivered = false;
  if (ready.input) {
    const std::optional<std::string> bytes = ReadTerminal();
    // The terminal has gone: nobody is left to take the course.
    if (!bytes) throw ProgramEnd{0, StopReason::End};
    if (TooSmall()) {
      // Typed at the message that asks for a larger terminal: not meant for the course.
      parser_ = TerminalKeyParser{};
      return false;
    }
    for (const TerminalInput& in : parser_.Feed(*bytes)) delivered |= Apply(in, input);
  }
  if (parser_.Waiting() && EscapeWaitMs() == 0) {
    for (const TerminalInput& in : parser_.Expire()) delivered |= Apply(in, input);
  }
  return delivered;
}

void TerminalHost::Sleep(std::int64_t ms, WaitKind /*kind*/, screen::InputState& input) {
  const std::int64_t deadline = NowMs() + std::max<std::int64_t>(0, ms);
  mouse_.StartWait(input);
  for (std::int64_t left = deadline - NowMs(); left > 0; left = deadline - NowMs()) {
    Pump(static_cast<int>(std::min<std::int64_t>(left, 1 << 30)), input);
  }
}

void TerminalHost::WaitForInput(screen::InputState& input) {
  if (mouse_.StartWait(input)) return;
  while (!Pump(-1, input)) {
  }
}

void TerminalHost::Bell() {
  if (trace_) trace_->Bell(NowMs());
  beep();
  wrefresh(stdscr);
}

void TerminalHost::Speaker(const SpeakerEvent& event) {
  const std::int64_t now = NowMs();
  if (trace_) trace_->Speaker(now, event);
  if (wav_) wav_->Record(now, event);
  if (audio_) audio_->Play(now, event);
}

void TerminalHost::RunShell(const std::string& command, const ShellSession& session,
                            screen::InputState& /*input*/) {
  if (trace_) trace_->Shell(NowMs(), command);
  ShellIo io;
  io.output = [&](std::string_view bytes) {
    if (session.output) session.output(bytes);
    if (session.redraw) session.redraw();
  };
  io.input_fd = STDIN_FILENO;
  // Keys typed meanwhile are the command's: decoded as always, then sent the way a
  // terminal would send them.
  io.input = [&](bool readable) -> std::optional<std::string> {
    const std::optional<std::string> read = readable ? ReadTerminal() : std::string();
    if (!read) return std::nullopt;
    const std::vector<TerminalInput> inputs = readable ? parser_.Feed(*read) : parser_.Expire();
    std::string bytes;
    for (const TerminalInput& in : inputs) {
      if (in.kind == TerminalInput::Kind::Key) bytes += TerminalBytesOfKey(in.key);
    }
    return bytes;
  };
  io.input_wait_ms = [&] { return EscapeWaitMs(); };
  RunShellCommand(CommandLineForShell(command), io);
}

void TerminalHost::Finish(const screen::TextPage& /*visible*/, screen::CursorShape /*shape*/,
                          int /*exit_code*/, StopReason /*reason*/) {
  Restore();
  audio_.reset();
  if (wav_) wav_->Write(NowMs());
}

void TerminalHost::Restore() {
  if (restored_ || term_ == nullptr) return;
  restored_ = true;
  curs_set(1);
  endwin();
  WriteTerminal(kMouseOff);
  signals_.reset();
  delscreen(term_);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  close(wake_[0]);
  close(wake_[1]);
}

}  // namespace docenta::host
