#include "host/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string_view>

#include "host/sdl_module.h"
#include "host/shell_runner.h"
#include "host/terminal_charset.h"
#include "host/terminal_type.h"
#include "host/trace_log.h"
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

bool HasCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

std::string Capability(const char* name, std::string_view otherwise) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string(otherwise);
  return value;
}

// What the terminal needs once the course has ended: back from the alternate screen where
// it has one; where it has none (the Linux console, vt100, vt220) the course's last screen
// would stay, so it is cleared and the cursor left at the top left.
std::string AfterTheCourse() {
  if (HasCapability("rmcup")) return Capability("rmcup", "") + "\r\n";
  return "\x1b[0m" + Capability("clear", "\x1b[H\x1b[2J");
}

long LineBitsPerSecond(const termios& mode) {
  switch (cfgetispeed(&mode)) {
    case B50:
      return 50;
    case B75:
      return 75;
    case B110:
      return 110;
    case B134:
      return 134;
    case B150:
      return 150;
    case B200:
      return 200;
    case B300:
      return 300;
    case B600:
      return 600;
    case B1200:
      return 1200;
    case B1800:
      return 1800;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    default:
      return 0;  // faster, or not said
  }
}

std::string ResetSequence() {
  std::string reset(kMouseOff);
  reset += "\x1b[0m\x1b[?25h";
  reset += AfterTheCourse();
  return reset;
}

// How a cell is shown in the colour mode the terminal allows (16, 8 or 0 colours).
struct CellLook {
  std::uint8_t ch;
  attr_t attrs;
  short pair;
};

CellLook LookOf(screen::Cell cell, int colour_mode) {
  const int fore = cell.attr & 0x0F;
  const int back = (cell.attr >> 4) & 0x07;
  CellLook look{cell.ch, A_NORMAL, 0};
  if (colour_mode == 16) {
    look.pair = static_cast<short>(1 + fore * 8 + back);
  } else if (colour_mode == 8) {
    // Bright foregrounds are bold, bright backgrounds their dark colour. Text never takes
    // its own background colour: a bright one on its dark self (dark grey on black) gets
    // another foreground, and text the PC did not show (blue on blue) is a blank.
    int shown = fore & 7;
    if ((fore & 8) != 0) look.attrs |= A_BOLD;
    if (shown == back) {
      if (fore == 8 && back == 0) {
        shown = 7;
        look.attrs &= ~A_BOLD;
      } else if ((fore & 8) != 0) {
        shown = back == 7 ? 0 : 7;
      } else {
        look.ch = ' ';
        shown = back == 0 ? 7 : 0;
      }
    }
    look.pair = static_cast<short>(1 + shown * 8 + back);
  } else {
    if ((fore & 8) != 0) look.attrs |= A_BOLD;
    if (back != 0 && (fore & 7) == 0) look.attrs |= A_REVERSE;
  }
  if ((cell.attr & 0x80) != 0) look.attrs |= A_BLINK;
  return look;
}

cchar_t CursesCharacter(char32_t glyph, const CellLook& look) {
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, look.attrs, look.pair, nullptr);
  return cc;
}

cchar_t Blank(std::uint8_t attr, int colour_mode) {
  return CursesCharacter(U' ', LookOf({' ', attr}, colour_mode));
}

}  // namespace

TerminalHost::TerminalHost(const TerminalFiles& files)
    : start_(std::chrono::steady_clock::now()), sinks_(files.trace_path, files.wav_path) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::invalid_argument(
        "docplay shows a course in a terminal; run it in one (or use --headless)");
  }
  if (auto problem = TerminalTypeProblem()) throw std::invalid_argument(*problem);
  characters_ = UseTerminalCharacters();
  if (!characters_.note.empty()) std::fprintf(stderr, "docplay: %s\n", characters_.note.c_str());
  const char* term = std::getenv("TERM");
  const std::string_view term_name = term != nullptr ? term : "";
  parser_ = TerminalKeyParser(KeyDialectOfTerminal(term_name), characters_.high_bytes);
  // The sound device, which loads SDL with the first sound.
  sinks_.Add(MakeDeviceAudio(files.audio, [this] { return NowMs(); }));

  tcgetattr(STDIN_FILENO, &saved_);
  timeouts_ = EscapeTimeoutsFor(std::getenv("ESCDELAY"), LineBitsPerSecond(saved_));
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
  if (!HasCapability("rmcup")) clear_after_course_ = AfterTheCourse();
  if (!characters_.utf8) {
    const auto held = [](char32_t c) {
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
    };
    for (int ch = 0; ch < 256; ++ch)
      glyphs_[ch] = NonUnicodeGlyph(static_cast<std::uint8_t>(ch), held);
  }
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
    // sends "default" for them, which is wrong on a light-coloured terminal. No cell uses
    // pair 0 (the terminal's default): curses would give such cells the window's background
    // pair.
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
      // 63 pairs beside pair 0: enough for every foreground on another background.
      colour_mode_ = 8;
      for (int fore = 0; fore < 8; ++fore) {
        for (int back = 0; back < 8; ++back) {
          if (fore == back) continue;
          init_pair(static_cast<short>(1 + fore * 8 + back), kCursesColour[fore],
                    kCursesColour[back]);
        }
      }
    }
  }
  shown_.Fill({' ', 0x07});
  DrawAll();
  WriteTerminal(kMouseOn);
  // Most terminals open at 80 x 24, one row short: those that take xterm's window-size
  // request grow to fit (the others ignore it, and the learner is asked to resize).
  const bool takes_size_request = !term_name.starts_with("linux") && !term_name.starts_with("vt");
  if (getmaxy(stdscr) < TextPage::kRows && takes_size_request) {
    WriteTerminal("\x1b[8;" + std::to_string(TextPage::kRows) + ";" +
                  std::to_string(std::max(getmaxx(stdscr), TextPage::kColumns)) + "t");
  }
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
  const CellLook look = LookOf(cell, colour_mode_);
  const int row = origin_y_ + y - 1;
  const int column = origin_x_ + x - 1;
  char32_t glyph = U' ';
  if (characters_.utf8) {
    glyph = screen::Cp437ToUnicode(look.ch);
    if (glyph < 0x20 || glyph == 0x7F) glyph = U' ';
  } else {
    const TerminalGlyph& shown = glyphs_[look.ch];
    if (shown.kind == TerminalGlyph::Kind::LineDrawing) {
      const chtype line = NCURSES_ACS(shown.line_drawing);
      mvwaddch(stdscr, row, column, line | look.attrs | COLOR_PAIR(look.pair));
      return;
    }
    glyph = shown.character;
  }
  const cchar_t cc = CursesCharacter(glyph, look);
  // The bottom right cell cannot move the cursor on; curses still shows it and says ERR.
  mvwadd_wch(stdscr, row, column, &cc);
}

void TerminalHost::DrawAll() {
  // A larger terminal shows the PC's screen in its middle, the rest black as around a
  // monitor's picture.
  origin_x_ = std::max(0, (getmaxx(stdscr) - TextPage::kColumns) / 2);
  origin_y_ = std::max(0, (getmaxy(stdscr) - TextPage::kRows) / 2);
  const cchar_t black = Blank(0x00, colour_mode_);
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
  const cchar_t plain = Blank(0x07, colour_mode_);
  wbkgrndset(stdscr, &plain);
  werase(stdscr);
  curs_set(0);
  const std::string size = "It is now " + std::to_string(getmaxx(stdscr)) + " x " +
                           std::to_string(getmaxy(stdscr)) + ".";
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, "Please make the terminal at least 80 x 25.", -1);
  mvwaddnstr(stdscr, 1, 0, size.c_str(), -1);
  mvwaddnstr(stdscr, 2, 0, "Ctrl+C leaves the course.", -1);
  wrefresh(stdscr);
}

void TerminalHost::WaitUntilLargeEnough() {
  ShowTooSmall();
  while (TooSmall()) {
    // Keys typed at the message are not meant for the course.
    if (Poll(-1) && !ReadTerminal()) throw ProgramEnd{0, StopReason::End};
  }
  parser_ = TerminalKeyParser{};
  DrawAll();
}

bool TerminalHost::Poll(int timeout_ms) {
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
  const int n = poll(fds.data(), fds.size(), timeout_ms);
  if (n <= 0) return false;
  if ((fds[1].revents & POLLIN) != 0) {
    char drain[64];
    while (read(wake_[0], drain, sizeof drain) > 0) {
    }
    OnResize();
  }
  return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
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
  const int wait_ms =
      parser_.WaitingForSequence() ? timeouts_.sequence_ms : timeouts_.lone_escape_ms;
  return static_cast<int>(std::max<std::int64_t>(0, last_byte_ms_ + wait_ms - NowMs()));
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
  const bool readable = Poll(escape_first ? escape : timeout_ms);
  bool delivered = false;
  if (readable) {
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
  sinks_.Bell(NowMs());
  beep();
  wrefresh(stdscr);
}

void TerminalHost::Speaker(const SpeakerEvent& event) { sinks_.Play(NowMs(), event); }

void TerminalHost::RunShell(const std::string& command, const ShellSession& session,
                            screen::InputState& /*input*/) {
  if (TraceLog* trace = sinks_.trace()) trace->Shell(NowMs(), command);
  ShellIo io;
  io.output = ShowOnSession(session);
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
  sinks_.Finish(NowMs());
}

void TerminalHost::Restore() {
  if (restored_ || term_ == nullptr) return;
  restored_ = true;
  curs_set(1);
  endwin();
  WriteTerminal(kMouseOff);
  WriteTerminal(clear_after_course_);
  signals_.reset();
  delscreen(term_);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  close(wake_[0]);
  close(wake_[1]);
}

}  // namespace docenta::host
