#pragma once
// --png FILE: any host, with the final screen (the one the dump keeps, or the visible page when
// the run ends without a shutdown) written as a PNG picture when the run is finished.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"

namespace docenta::host {

struct PngSettings {
  std::string path;
  int scale = 1;  // each pixel as a scale x scale square
  bool mono = false;
};

class PngScreenshotHost : public Host {
 public:
  // Throws std::invalid_argument when the file cannot be written, before the run starts.
  PngScreenshotHost(std::unique_ptr<Host> inner, const PngSettings& settings);
  ~PngScreenshotHost() override;

  void Present(screen::TextPage& visible, screen::CursorShape shape) override {
    inner_->Present(visible, shape);
  }
  std::int64_t NowMs() override { return inner_->NowMs(); }
  void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) override {
    inner_->Sleep(ms, kind, input);
  }
  void WaitForInput(screen::InputState& input) override { inner_->WaitForInput(input); }
  void CommandRun() override { inner_->CommandRun(); }
  void Bell() override { inner_->Bell(); }
  void Speaker(const SpeakerEvent& event) override { inner_->Speaker(event); }
  bool InWindowsEnhancedMode() override { return inner_->InWindowsEnhancedMode(); }
  void RunShell(const std::string& command, const ShellSession& session,
                screen::InputState& input) override {
    inner_->RunShell(command, session, input);
  }
  void ShellRefused(const std::string& command) override { inner_->ShellRefused(command); }
  void KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) override;
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override;

 private:
  std::unique_ptr<Host> inner_;
  PngSettings settings_;
  std::FILE* file_ = nullptr;
  struct KeptScreen {
    screen::TextPage page;
    screen::CursorShape shape;
  };
  std::optional<KeptScreen> kept_;
};

}  // namespace docenta::host
