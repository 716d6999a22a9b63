#pragma once
// The headless host: no terminal, virtual time from 0 that only waits advance, keys from a
// token script, a JSON dump of the screen at the end and a JSON-lines trace of the sounds.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/command_budget.h"
#include "host/key_tokens.h"
#include "host/speaker_sink.h"
#include "screen/host.h"

namespace docenta::host {

struct HeadlessFiles {
  std::string dump_path;   // empty: no dump
  std::string trace_path;  // empty: no trace
  std::string wav_path;    // empty: no sound file
};

// Runs a command with its input from nothing, handing what it writes to output; where the
// platform has no way to run commands, there is none and a command has no effect.
using HeadlessShell = std::function<void(const std::string& command,
                                         const std::function<void(std::string_view)>& output)>;

class HeadlessHost : public Host {
 public:
  // Throws std::invalid_argument when one of the files cannot be written.
  HeadlessHost(std::vector<KeyToken> tokens, const HeadlessFiles& files, HeadlessShell shell = {});
  ~HeadlessHost() override;

  void Present(screen::TextPage& visible, screen::CursorShape shape) override;
  std::int64_t NowMs() override { return now_; }
  void Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) override;
  void WaitForInput(screen::InputState& input) override;
  void CommandRun() override { budget_.Spend(); }
  void Bell() override;
  void Speaker(const SpeakerEvent& event) override;
  void RunShell(const std::string& command, const ShellSession& session,
                screen::InputState& input) override;
  void ShellRefused(const std::string& command) override;
  void KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) override;
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override;

 private:
  bool Quiet() const { return now_ < quiet_until_; }
  // What every wait does first; true when it put something into input.
  bool StartWait(screen::InputState& input);
  // Takes the ahead, wait and stop tokens at the head of the script while keys are not quiet.
  void TakeHeadTokens(screen::InputState& input, bool& delivered);
  void Press(const KeyToken& token, screen::InputState& input);
  // Wait tokens in a row: each one's quiet time starts where the one before ran out, when
  // that happens before until (inside the sleep now under way).
  void ContinueQuiet(std::int64_t until);
  void TakeToken();
  // Ends the run, at the bound, when a wait until end would go on for kMsWithoutTokens after
  // the script last gave something (a token taken, or the quiet time of its wait:N).
  void BoundTimeWithoutTokens(std::int64_t end);

  std::deque<KeyToken> tokens_;
  CommandBudget budget_;
  std::int64_t now_ = 0;
  std::int64_t quiet_until_ = 0;
  std::int64_t last_token_ms_ = 0;
  bool held_left_ = false;  // pressed by a click, released at the next wait
  bool held_right_ = false;

  std::FILE* dump_ = nullptr;
  std::string dump_path_;
  SpeakerSinks sinks_;
  HeadlessShell shell_;
  struct KeptScreen {
    screen::TextPage page;
    screen::CursorShape shape;
  };
  std::optional<KeptScreen> kept_;
  bool finished_ = false;
};

}  // namespace docenta::host
