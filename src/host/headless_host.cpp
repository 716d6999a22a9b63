#include "host/headless_host.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "host/screen_dump.h"
#include "host/trace_log.h"

namespace docenta::host {
namespace {

// A scripted pointer move goes this far, past either horizontal threshold of the kit.
constexpr int kMouseStep = 3;

// Virtual time stops at the end of its range instead of wrapping round.
std::int64_t Later(std::int64_t now_ms, std::int64_t wait_ms) {
  constexpr std::int64_t kEnd = std::numeric_limits<std::int64_t>::max();
  return wait_ms > kEnd - now_ms ? kEnd : now_ms + wait_ms;
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<KeyToken> tokens, const HeadlessFiles& files,
                           HeadlessShell shell)
    : tokens_(tokens.begin(), tokens.end()),
      sinks_(files.trace_path, files.wav_path),
      shell_(std::move(shell)) {
  if (!files.dump_path.empty()) {
    // Opened now so that a dump that cannot be written is reported before the run.
    dump_ = std::fopen(files.dump_path.c_str(), "we");
    dump_path_ = files.dump_path;
    if (dump_ == nullptr) {
      throw std::invalid_argument("cannot write the dump file " + files.dump_path);
    }
  }
}

HeadlessHost::~HeadlessHost() {
  if (dump_ != nullptr) std::fclose(dump_);
}

void HeadlessHost::Present(screen::TextPage& visible, screen::CursorShape /*shape*/) {
  visible.ClearChanges();
}

bool HeadlessHost::StartWait(screen::InputState& input) {
  bool delivered = false;
  if (held_left_ || held_right_) {
    if (held_left_) input.mouse.left = false;
    if (held_right_) input.mouse.right = false;
    held_left_ = held_right_ = false;
    ++input.mouse_events;
    delivered = true;
  }
  TakeHeadTokens(input, delivered);
  return delivered;
}

void HeadlessHost::TakeHeadTokens(screen::InputState& input, bool& delivered) {
  while (!tokens_.empty() && !Quiet()) {
    const KeyToken token = tokens_.front();
    if (token.ahead) {
      TakeToken();
      Press(token, input);
      delivered = true;
    } else if (token.kind == KeyToken::Kind::Stop) {
      throw ProgramEnd{75, StopReason::Stop};
    } else if (token.kind == KeyToken::Kind::Wait) {
      TakeToken();
      quiet_until_ = Later(now_, token.wait_ms);
    } else {
      break;
    }
  }
}

void HeadlessHost::Press(const KeyToken& token, screen::InputState& input) {
  if (token.kind == KeyToken::Kind::Key) {
    input.keys.Push(token.key);
    return;
  }
  screen::MouseDevice& mouse = input.mouse;
  switch (token.mouse) {
    case MouseAction::Up:
      mouse.y = std::max(1, mouse.y - kMouseStep);
      break;
    case MouseAction::Down:
      mouse.y = std::min(screen::TextPage::kRows, mouse.y + kMouseStep);
      break;
    case MouseAction::Left:
      mouse.x = std::max(1, mouse.x - kMouseStep);
      break;
    case MouseAction::Right:
      mouse.x = std::min(screen::TextPage::kColumns, mouse.x + kMouseStep);
      break;
    case MouseAction::ClickLeft:
      mouse.left = true;
      held_left_ = true;
      break;
    case MouseAction::ClickRight:
      mouse.right = true;
      held_right_ = true;
      break;
  }
  ++input.mouse_events;
}

void HeadlessHost::ContinueQuiet(std::int64_t until) {
  while (!tokens_.empty() && tokens_.front().kind == KeyToken::Kind::Wait &&
         quiet_until_ <= until) {
    quiet_until_ = Later(quiet_until_, tokens_.front().wait_ms);
    TakeToken();
  }
}

void HeadlessHost::TakeToken() {
  tokens_.pop_front();
  last_token_ms_ = now_;
}

void HeadlessHost::BoundTimeWithoutTokens(std::int64_t end) {
  const std::int64_t bound = Later(std::max(last_token_ms_, quiet_until_), kMsWithoutTokens);
  if (end <= bound) return;
  now_ = std::max(now_, bound);
  throw ProgramEnd{kBudgetExitStatus, StopReason::Budget};
}

void HeadlessHost::Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) {
  ms = std::max<std::int64_t>(0, ms);
  // Scripts were written against the course's own waits; an effect's steps leave their
  // tokens (stop, ahead:) for the next of those.
  bool waited = false;
  if (kind != WaitKind::Effect) waited = StartWait(input) || ms > 0;
  const std::int64_t end = Later(now_, ms);
  ContinueQuiet(end);
  // A key already waiting ends this wait by itself; the next scripted key is for a later one.
  if (kind == WaitKind::Timed && !tokens_.empty() && input.keys.Empty()) {
    const KeyToken token = tokens_.front();
    const bool press = token.kind == KeyToken::Kind::Key || token.kind == KeyToken::Kind::Mouse;
    if (press && quiet_until_ <= end) {
      TakeToken();
      Press(token, input);
      waited = true;
    }
  }
  BoundTimeWithoutTokens(end);
  now_ = end;
  // A wait of no time that brought nothing does not count: a loop of them would never end.
  if (waited) budget_.Refill();
}

void HeadlessHost::WaitForInput(screen::InputState& input) {
  bool delivered = StartWait(input);
  while (!delivered) {
    if (Quiet()) {
      now_ = quiet_until_;
      TakeHeadTokens(input, delivered);
      continue;
    }
    if (tokens_.empty()) throw ProgramEnd{75, StopReason::Input};
    const KeyToken token = tokens_.front();
    TakeToken();
    Press(token, input);
    delivered = true;
  }
  budget_.Refill();
}

void HeadlessHost::Bell() { sinks_.Bell(now_); }

void HeadlessHost::Speaker(const SpeakerEvent& event) { sinks_.Play(now_, event); }

void HeadlessHost::RunShell(const std::string& command, const ShellSession& session,
                            screen::InputState& /*input*/) {
  if (TraceLog* trace = sinks_.trace()) trace->Shell(now_, command);
  if (shell_) shell_(command, session.output);
}

void HeadlessHost::ShellRefused(const std::string& command) {
  if (TraceLog* trace = sinks_.trace()) trace->Shell(now_, command, /*run=*/false);
}

void HeadlessHost::KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) {
  kept_ = KeptScreen{visible, shape};
}

void HeadlessHost::Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
                          StopReason reason) {
  if (finished_) return;
  finished_ = true;
  if (dump_ != nullptr) {
    const screen::TextPage& page = kept_ ? kept_->page : visible;
    const screen::CursorShape kept_shape = kept_ ? kept_->shape : shape;
    const std::string json = ScreenDumpJson(page, kept_shape, {now_, exit_code, reason});
    const bool written = std::fwrite(json.data(), 1, json.size(), dump_) == json.size();
    const bool closed = std::fclose(dump_) == 0;
    dump_ = nullptr;
    // A program driving the run reads the dump: a short one must not pass for a result.
    if (!written || !closed) throw std::runtime_error("cannot write the dump file " + dump_path_);
  }
  sinks_.Finish(now_);
}

}  // namespace docenta::host
