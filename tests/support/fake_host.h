#pragma once
// An in-process host for unit tests: virtual time, keys queued by the test, speaker events
// recorded. When the queued keys are used up, a wait for input ends the run (ProgramEnd 75).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "screen/host.h"
#include "screen/input_state.h"

namespace docenta::testing {

class FakeHost : public host::Host {
 public:
  struct Sound {
    std::int64_t t;
    host::SpeakerEvent::Kind kind;
    int hz;
  };

  void Present(screen::TextPage& visible, screen::CursorShape /*shape*/) override {
    ++presents;
    visible.ClearChanges();
  }
  std::int64_t NowMs() override { return now; }
  void Sleep(std::int64_t ms, host::WaitKind kind, screen::InputState& input) override {
    if (kind == host::WaitKind::Timed && !keys.empty() && keys.front().at <= now + ms) {
      input.keys.Push(keys.front().key);
      keys.pop_front();
    }
    now += ms;
  }
  void WaitForInput(screen::InputState& input) override {
    if (keys.empty()) throw ProgramEnd{75, StopReason::Input};
    now = std::max(now, keys.front().at);
    input.keys.Push(keys.front().key);
    keys.pop_front();
  }
  void Bell() override { ++bells; }
  void Speaker(const host::SpeakerEvent& e) override { sounds.push_back({now, e.kind, e.hz}); }
  void RunShell(const std::string& command, const host::ShellSession& /*session*/,
                screen::InputState& /*input*/) override {
    shell_commands.push_back(command);
  }
  void Finish(const screen::TextPage&, screen::CursorShape, int, StopReason) override {}

  // Queues a key that arrives at virtual time at (0: whenever the program next waits).
  void Key(std::uint8_t ch, std::uint8_t scan = 0, std::int64_t at = 0) {
    keys.push_back({screen::KeyPress{ch, scan}, at});
  }
  void Type(const std::string& text) {
    for (char c : text) Key(static_cast<std::uint8_t>(c));
  }

  struct QueuedKey {
    screen::KeyPress key;
    std::int64_t at;
  };
  std::deque<QueuedKey> keys;
  std::int64_t now = 0;
  int presents = 0;
  int bells = 0;
  std::vector<Sound> sounds;
  std::vector<std::string> shell_commands;
};

}  // namespace docenta::testing
