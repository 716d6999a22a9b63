#pragma once
// The host under the PC layer: it shows the visible text page, keeps the clock, delivers keys
// and mouse changes into the input state, sounds the speaker and runs shell commands.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/input_state.h"
#include "screen/program_end.h"
#include "screen/text_page.h"

namespace docenta::host {

// What a timed sleep is part of: a plain pause (no scripted key ends it), a wait that a key
// or mouse button may end, or a moment of a screen effect (the steps of a growing box), which
// takes time but is no wait of the course's: a key script's tokens are not taken there.
enum class WaitKind { Pause, Timed, Effect };

struct SpeakerEvent {
  enum class Kind { Tone, Off, Voice };
  Kind kind = Kind::Off;
  int hz = 0;                       // Tone
  std::vector<std::uint8_t> bytes;  // Voice: one-bit samples, most significant bit first
};

// Callbacks the shell runner gives a host while a command runs.
struct ShellSession {
  std::function<void(std::string_view bytes)> output;  // what the command wrote
  std::function<void()> redraw;                        // show the page now
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows the visible page and the cursor; sends only cells marked changed, then clears the marks.
  virtual void Present(screen::TextPage& visible, screen::CursorShape shape) = 0;

  // Milliseconds since the host started (virtual time when headless).
  virtual std::int64_t NowMs() = 0;

  // Lets ms milliseconds pass without using the processor. Keys and mouse changes that arrive
  // meanwhile go into input.
  virtual void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) = 0;

  // Blocks until a key or a mouse change has been put into input.
  virtual void WaitForInput(screen::InputState& input) = 0;

  // A chapter command is about to run. A host that must end in bounded time counts them
  // between its waits and ends the run (ProgramEnd) when the course loops without waiting.
  virtual void CommandRun() {}

  virtual void Bell() = 0;
  virtual void Speaker(const SpeakerEvent& event) = 0;
  // Whether the program runs where one-bit voice playback does not work (Windows in 386
  // enhanced mode): never on the hosts of this system; a test's host may say yes.
  virtual bool InWindowsEnhancedMode() { return false; }

  // Runs a command line through the system's command interpreter and waits until it ends.
  // Keys typed meanwhile go to the command. A command that cannot run has no effect.
  virtual void RunShell(const std::string& command, const ShellSession& session,
                        screen::InputState& input) = 0;
  // A command the options did not let run: a host may note that the course asked for it.
  virtual void ShellRefused(const std::string& /*command*/) {}

  // The screen to keep for the dump: called just before shutdown clears it.
  virtual void KeepFinalScreen(const screen::TextPage& /*visible*/, screen::CursorShape /*shape*/) {
  }

  // The run is over: restore the terminal, close the sinks, write the dump. Called once, by
  // main, on every way out. Throws std::runtime_error when a file cannot be finished.
  virtual void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
                      StopReason reason) = 0;
};

}  // namespace docenta::host
