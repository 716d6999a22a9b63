#pragma once
// The terminal host: the text page in any UTF-8 terminal through ncursesw, keys and the mouse
// read from the terminal by our own decoder, the speaker on the sound device, real time.
#include <termios.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "host/audio_settings.h"
#include "host/pc_mouse.h"
#include "host/speaker_sink.h"
#include "host/terminal_charset.h"
#include "host/terminal_keys.h"
#include "host/terminal_signals.h"
#include "screen/host.h"

struct screen;  // ncurses' SCREEN

namespace docenta::host {

struct TerminalFiles {
  std::string trace_path;
  std::string wav_path;
  AudioSettings audio;  // --mute, --volume
};

class TerminalHost : public Host {
 public:
  // Throws std::invalid_argument when there is no terminal to run in or a file cannot be
  // written.
  explicit TerminalHost(const TerminalFiles& files);
  ~TerminalHost() override;

  void Present(screen::TextPage& visible, screen::CursorShape shape) override;
  std::int64_t NowMs() override;
  void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) override;
  void WaitForInput(screen::InputState& input) override;
  void Bell() override;
  void Speaker(const SpeakerEvent& event) override;
  void RunShell(const std::string& command, const ShellSession& session,
                screen::InputState& input) override;
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override;

 private:
  // Waits at most timeout_ms (-1: no limit) for the terminal; a resize meanwhile is redrawn
  // here. True when the terminal has input (or has gone).
  bool Poll(int timeout_ms);
  // Waits at most timeout_ms (-1: no limit) and puts what arrives into input; true when
  // something did.
  bool Pump(int timeout_ms, screen::InputState& input);
  bool Apply(const TerminalInput& in, screen::InputState& input);
  std::optional<std::string> ReadTerminal();  // nothing once the terminal has gone
  int EscapeWaitMs();
  void OnResize();
  bool TooSmall() const;
  void ShowTooSmall();
  void WaitUntilLargeEnough();  // showing why, until the terminal is resized
  void DrawCell(int x, int y, screen::Cell cell);
  void DrawAll();
  void PlaceCursor();
  void Restore();

  std::chrono::steady_clock::time_point start_;
  termios saved_{};
  ::screen* term_ = nullptr;
  std::array<int, 2> wake_{-1, -1};  // a resize is reported on this pipe
  std::unique_ptr<TerminalSignals> signals_;
  bool restored_ = false;

  int colour_mode_ = 0;  // 16, 8 or 0 colours
  TerminalCharacters characters_;
  std::array<TerminalGlyph, 256> glyphs_{};  // where the terminal is not UTF-8
  EscapeTimeouts timeouts_;
  std::string clear_after_course_;  // for a terminal without an alternate screen
  screen::TextPage shown_;          // what the terminal shows, to redraw after a resize
  int origin_x_ = 0;                // where column 1, row 1 is in the terminal (0-based)
  int origin_y_ = 0;
  screen::CursorShape shape_;

  TerminalKeyParser parser_;
  std::int64_t last_byte_ms_ = 0;
  PcMouseFeed mouse_;

  SpeakerSinks sinks_;  // the trace, the WAV file and the sound device
};

}  // namespace docenta::host
