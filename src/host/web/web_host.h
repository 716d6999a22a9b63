#pragma once
// The browser host: the core runs as an ordinary blocking program under emscripten's
// ASYNCIFY, and every wait hands the browser back its thread until an input event or the
// wait's time arrives. The page (web/docplay_page.js) keeps the canvas, the input queue and
// the WebAudio clock; this side draws with the glyph renderer, turns the page's events into
// the PC's keys and mouse, and sends the speaker's samples.
#include <cstdint>
#include <optional>
#include <string>

#include "host/pc_mouse.h"
#include "host/web/web_audio.h"
#include "render/page_renderer.h"
#include "screen/host.h"

namespace docenta::host {

class WebHost : public Host {
 public:
  explicit WebHost(bool mono);

  void Present(screen::TextPage& visible, screen::CursorShape shape) override;
  std::int64_t NowMs() override;
  void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) override;
  void WaitForInput(screen::InputState& input) override;
  void Bell() override;
  void Speaker(const SpeakerEvent& event) override;
  // A web page runs no commands: #U changes nothing, as in a headless run.
  void RunShell(const std::string& command, const ShellSession& session,
                screen::InputState& input) override;
  void ShellRefused(const std::string& command) override;
  void KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) override;
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override;

  // The screen as the headless dump gives it: the shown page while the course runs, the
  // final one once it has ended.
  std::string ScreenJson();

 private:
  // Blocks until an event arrives or timeout_ms passes (-1: no limit), then takes every
  // event the page has queued. True when something reached input. begins: the first
  // hand-over of a wait of the course's.
  bool WaitForEvents(std::int64_t timeout_ms, WaitKind kind, bool key_wait, bool begins,
                     screen::InputState& input);
  bool TakeEvents(screen::InputState& input);
  void WaitForInputEvents(screen::InputState& input);
  // Pulls the course's clock along when it has fallen behind the real one.
  void CatchUp();
  // The timeout a wait may use at most, for the blink and the sound.
  std::int64_t WakeLimit(std::int64_t timeout_ms);
  void Draw();
  double RealMs() const;

  render::PageRenderer renderer_;
  screen::TextPage shown_;
  screen::CursorShape shape_;
  PcMouseFeed mouse_;
  WebAudio audio_;
  double start_ms_ = 0;
  std::int64_t course_ms_ = 0;  // see NowMs and CatchUp
  std::optional<std::string> final_json_;
  std::optional<screen::TextPage> kept_;
  screen::CursorShape kept_shape_;
};

}  // namespace docenta::host
