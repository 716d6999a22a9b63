#pragma once
// The window host: the text page drawn as the VGA text mode by the glyph renderer in an SDL
// window at an integer scale, keys and the mouse from the window's events, the speaker on the
// sound device, real time. Waits sleep in SDL's event wait; while blinking text is on the
// screen the blink's timer is the only thing that wakes the program.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/pc_mouse.h"
#include "host/sdl_audio.h"
#include "host/speaker_sink.h"
#include "host/window_settings.h"
#include "render/page_renderer.h"
#include "screen/host.h"

namespace docenta::host {

class WindowHost : public Host {
 public:
  // Throws std::invalid_argument when no window can be opened or a file cannot be written.
  explicit WindowHost(const WindowSettings& settings);
  ~WindowHost() override;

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
  // Waits at most timeout_ms (-1: no limit) for events and handles them; true when something
  // was put into input.
  bool Pump(std::int64_t timeout_ms, screen::InputState& input);
  bool Handle(const SDL_Event& event, screen::InputState& input);
  bool HandleKey(const SDL_KeyboardEvent& key, screen::InputState& input);
  void Draw(bool whole);  // the renderer's changes to the texture, then on the window
  void ToggleFullScreen();
  void CopyText();
  void SaveScreenshot();
  void Close();

  WindowSettings settings_;
  std::uint64_t start_ms_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_ = false;
  bool closed_ = false;

  render::PageRenderer renderer_;
  screen::TextPage shown_;  // the page as last presented
  screen::CursorShape shape_;
  PcMouseFeed mouse_;
  int screenshots_ = 0;

  SpeakerSinks sinks_;  // the trace, the WAV file and the sound device
};

}  // namespace docenta::host
