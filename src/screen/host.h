#pragma once
// What the PC layer asks of a host: the one place that says what a host must do. A host shows
// the visible text page, keeps the clock, delivers keys and mouse changes into the input
// state, sounds the speaker and runs shell commands. The core calls it from its one thread
// and never blocks anywhere else; everything it needs of the world comes through here, the
// course folder or the options.
//
// Ending the run: any call that waits (Sleep, WaitForInput, RunShell), and CommandRun, may
// end the run by throwing ProgramEnd (screen/program_end.h) with the exit status and the
// reason, for instance when a headless key script has run out or says stop, when a course
// loops without waiting, or when the terminal has gone. The core lets it pass up to
// PlayCourse, which then calls Finish. No other exception is part of the contract.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/input_state.h"
#include "screen/program_end.h"
#include "screen/text_page.h"

namespace docenta::host {

// What a timed sleep is part of, so that a host that scripts or records input knows what a
// key may do there:
enum class WaitKind {
  // A plain pause (a delay, a tone held, a voice playing): keys typed meanwhile go into the
  // type-ahead buffer, but nothing the course reads ends it. A headless host takes its
  // script's waits, stops and ahead: keys here, never a plain key.
  Pause,
  // A wait that a key or a mouse button may end (the course looks at input once it
  // returns): a headless host may deliver the script's next key or click inside it.
  Timed,
  // A moment of a screen effect (the steps of a growing box): it takes time but is no wait
  // of the course's, so a key script's tokens are not taken there at all.
  Effect,
};

struct SpeakerEvent {
  enum class Kind { Tone, Off, Voice };
  Kind kind = Kind::Off;
  int hz = 0;                       // Tone: the frequency asked for; the timer gives its own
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

  // Shows the visible page and the cursor; sends only cells marked changed, then clears the
  // marks. The core calls it before every wait and at the end, never per character.
  virtual void Present(screen::TextPage& visible, screen::CursorShape shape) = 0;

  // Milliseconds since the host started: real time in a terminal, virtual time when headless
  // (which only waits advance). Never goes back.
  virtual std::int64_t NowMs() = 0;

  // Lets ms milliseconds pass without using the processor (a host sleeps on its clock, it
  // never spins). Keys and mouse changes that arrive meanwhile go into input; kind says what
  // they may do (above). May throw ProgramEnd.
  virtual void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) = 0;

  // Blocks until a key or a mouse change has been put into input. May throw ProgramEnd
  // (a headless script with no keys left ends the run here).
  virtual void WaitForInput(screen::InputState& input) = 0;

  // A chapter command is about to run. A host that must end in bounded time counts them
  // between its waits and ends the run (ProgramEnd) when the course loops without waiting.
  virtual void CommandRun() {}

  // The console's bell character. Never blocks: a host that sounds it does so on its own.
  virtual void Bell() = 0;
  // A change of the speaker, at NowMs(). Never blocks and takes no time of the course's: the
  // core holds a tone or waits out a voice with Sleep. A host hands the event to its speaker
  // sinks (the trace, a WAV file, the sound device).
  virtual void Speaker(const SpeakerEvent& event) = 0;

  // Runs a command line through the system's command interpreter and waits until it ends.
  // Keys typed meanwhile go to the command. A command that cannot run has no effect. May
  // throw ProgramEnd.
  virtual void RunShell(const std::string& command, const ShellSession& session,
                        screen::InputState& input) = 0;
  // A command the options did not let run: a host may note that the course asked for it.
  virtual void ShellRefused(const std::string& /*command*/) {}

  // The screen a dump keeps: shutdown calls it just before it clears the screen, so the dump
  // shows the course's last screen rather than the empty one. When it was never called (the
  // run ended some other way), the dump keeps the page Finish is given.
  virtual void KeepFinalScreen(const screen::TextPage& /*visible*/, screen::CursorShape /*shape*/) {
  }

  // The run is over: restore the terminal, close the sinks, write the dump. Called once, by
  // PlayCourse, on every way out. Throws std::runtime_error when a file cannot be finished.
  virtual void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
                      StopReason reason) = 0;
};

}  // namespace docenta::host
