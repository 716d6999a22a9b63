#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <vector>

#include "host/pc_keys.h"
#include "host/screen_dump.h"
#include "host/web/web_keys.h"
#include "render/blink.h"
#include "screen/cp437.h"

// What the page gives the program (web/docplay_library.js).
extern "C" {
// Puts the rectangles (x, y, width, height in pixels, four ints each) of the picture on the
// canvas.
void docplay_js_draw(const std::uint8_t* rgba, int stride_bytes, const int* rects, int count);
// Hands the browser its thread until an event is queued or timeout_ms passes (-1: none).
// wait_kind tells the page's test hook what the program waits for; begins: this is the first
// hand-over of one of the program's waits (a wait may hand over several times, for the blink).
void docplay_js_wait(int timeout_ms, int wait_kind, int begins);
// The oldest queued event: its type (0 when there is none), its text and two numbers.
int docplay_js_next_event(char* text, int text_capacity, int* numbers);
// Samples for the speaker at their place on the renderer's timeline.
void docplay_js_audio(double first_sample, const std::int16_t* samples, int count, int anchor);
// Where a speaker event (0 tone, 1 off, 2 voice) sits on the renderer's timeline, for the
// page's record of what it scheduled when.
void docplay_js_speaker_event(double sample, int kind, int hz);
void docplay_js_bell();
void docplay_js_shell_refused(const char* command_utf8);
// The run is over; dump_json is the final screen as the headless dump gives it.
void docplay_js_finished(int exit_code, const char* dump_json);
}

namespace docenta::host {
namespace {

// The event types of the page's queue.
enum EventType {
  kNoEvent = 0,
  kKey = 1,
  kText = 2,
  kPointer = 3,
  kPress = 4,
  kRelease = 5,
  kPointerLost = 6
};
// What docplay_js_wait is told: a key read, or a sleep of WaitKind.
enum WaitCode { kWaitKey = 0, kWaitTimed = 1, kWaitPause = 2, kWaitEffect = 3 };

// How far the course's clock may fall behind the real one before it is pulled along. A pause
// ends a few milliseconds after its time, as the browser's timers go; the sounds that follow
// keep their spacing because the course's clock runs on from the pause's end, not from when
// the browser woke the program. A busy machine wakes the program late by tens of
// milliseconds; the slack stays below the page's audio lead (100 ms), so sound made after a late
// wake still goes on the clock ahead of what is playing, at its own time.
constexpr double kClockSlackMs = 80;
// While sound is still to be rendered the program comes back this often.
constexpr std::int64_t kSoundWakeMs = 30;

int WaitCodeOf(WaitKind kind) {
  switch (kind) {
    case WaitKind::Timed:
      return kWaitTimed;
    case WaitKind::Effect:
      return kWaitEffect;
    case WaitKind::Pause:
      break;
  }
  return kWaitPause;
}

}  // namespace

WebHost::WebHost(bool mono)
    : renderer_(mono),
      audio_([](std::int64_t first, const std::int16_t* samples, std::size_t count, bool anchor) {
        docplay_js_audio(static_cast<double>(first), samples, static_cast<int>(count),
                         anchor ? 1 : 0);
      }) {
  start_ms_ = emscripten_get_now();
  shown_.Fill({' ', 0x07});
  shape_ = screen::CursorShape{0x20, 0};
  Draw();
}

double WebHost::RealMs() const { return emscripten_get_now() - start_ms_; }

// The course's clock moves only when the course waits, as a headless run's virtual clock
// does, so that what the course does between two waits (a tone and the pause after it)
// happens at one instant; at the end of each wait it is pulled along when it has fallen
// behind the real clock.
std::int64_t WebHost::NowMs() { return course_ms_; }

void WebHost::CatchUp() {
  const auto behind = static_cast<std::int64_t>(RealMs() - kClockSlackMs);
  course_ms_ = std::max(course_ms_, behind);
}

void WebHost::Draw() {
  const bool blink_on = render::BlinkOnAt(static_cast<std::int64_t>(RealMs()));
  const std::vector<render::CellRect> runs = renderer_.Update(shown_, shape_, blink_on);
  shown_.ClearChanges();
  if (runs.empty()) return;
  std::vector<int> rects;
  rects.reserve(runs.size() * 4);
  for (const render::CellRect& run : runs) {
    rects.insert(rects.end(),
                 {run.pixel_x(), run.pixel_y(), run.pixel_width(), run.pixel_height()});
  }
  const render::Image& image = renderer_.image();
  docplay_js_draw(image.rgba.data(), image.stride_bytes(), rects.data(),
                  static_cast<int>(runs.size()));
}

void WebHost::Present(screen::TextPage& visible, screen::CursorShape shape) {
  visible.TakeChangesInto(shown_);
  shape_ = shape;
  Draw();
}

bool WebHost::TakeEvents(screen::InputState& input) {
  bool delivered = false;
  std::array<char, 256> text{};
  std::array<int, 2> numbers{};
  for (;;) {
    const int type =
        docplay_js_next_event(text.data(), static_cast<int>(text.size()), numbers.data());
    if (type == kNoEvent) break;
    const std::string_view value(text.data());
    switch (type) {
      case kKey: {
        const WebModifiers modifiers{(numbers[0] & 1) != 0, (numbers[0] & 2) != 0,
                                     (numbers[0] & 4) != 0};
        if (const auto key = PcKeyOfWebKey(value, modifiers)) {
          input.keys.Push(*key);
          delivered = true;
        }
        break;
      }
      case kText:
        for (const screen::KeyPress& key : PcKeysOfText(value)) {
          input.keys.Push(key);
          delivered = true;
        }
        break;
      case kPointer:
        delivered |= mouse_.MoveTo(numbers[0], numbers[1], input);
        break;
      case kPress:
      case kRelease: {
        const auto button = numbers[0] == 0 ? PcMouseFeed::kLeft : PcMouseFeed::kRight;
        delivered |= type == kPress ? mouse_.Press(button, input) : mouse_.Release(button, input);
        break;
      }
      case kPointerLost:
        mouse_.Forget();
        break;
      default:
        break;
    }
  }
  return delivered;
}

std::int64_t WebHost::WakeLimit(std::int64_t timeout_ms) {
  std::int64_t limit = timeout_ms;
  auto bound = [&limit](std::int64_t ms) {
    ms = std::max<std::int64_t>(ms, 0);
    limit = limit < 0 ? ms : std::min(limit, ms);
  };
  if (renderer_.ShowsBlinkingCells()) {
    const auto now = static_cast<std::int64_t>(RealMs());
    bound(render::NextBlinkChangeMs(now) - now);
  }
  if (audio_.Busy()) bound(kSoundWakeMs);
  return limit;
}

bool WebHost::WaitForEvents(std::int64_t timeout_ms, WaitKind kind, bool key_wait, bool begins,
                            screen::InputState& input) {
  const std::int64_t limit = WakeLimit(timeout_ms);
  docplay_js_wait(static_cast<int>(std::min<std::int64_t>(limit, 1 << 30)),
                  key_wait ? kWaitKey : WaitCodeOf(kind), begins ? 1 : 0);
  const bool delivered = TakeEvents(input);
  if (renderer_.ShowsBlinkingCells()) Draw();
  return delivered;
}

void WebHost::Sleep(std::int64_t ms, WaitKind kind, screen::InputState& input) {
  const std::int64_t deadline = NowMs() + std::max<std::int64_t>(0, ms);
  mouse_.StartWait(input);
  TakeEvents(input);
  // Nothing new can sound before the pause ends: what sounds until then is known now.
  audio_.RenderUntil(deadline);
  for (bool begins = true;; begins = false) {
    const auto left = static_cast<std::int64_t>(static_cast<double>(deadline) - RealMs());
    if (left <= 0) break;
    WaitForEvents(left, kind, false, begins, input);
    audio_.RenderUntil(deadline);
  }
  course_ms_ = std::max(course_ms_, deadline);
  CatchUp();
}

void WebHost::WaitForInput(screen::InputState& input) {
  WaitForInputEvents(input);
  CatchUp();
}

void WebHost::WaitForInputEvents(screen::InputState& input) {
  if (mouse_.StartWait(input)) return;
  if (TakeEvents(input)) return;
  for (bool begins = true;; begins = false) {
    CatchUp();
    audio_.RenderUntil(NowMs());
    if (WaitForEvents(-1, WaitKind::Timed, true, begins, input)) return;
  }
}

void WebHost::Bell() { docplay_js_bell(); }

void WebHost::Speaker(const SpeakerEvent& event) {
  const std::int64_t now = NowMs();
  audio_.RenderUntil(now);
  audio_.Play(now, event);
  docplay_js_speaker_event(audio_.SampleAt(now), static_cast<int>(event.kind), event.hz);
}

void WebHost::RunShell(const std::string& command, const ShellSession& /*session*/,
                       screen::InputState& /*input*/) {
  ShellRefused(command);
}

void WebHost::ShellRefused(const std::string& command) {
  docplay_js_shell_refused(screen::Cp437ToUtf8(command).c_str());
}

void WebHost::KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) {
  kept_ = visible;
  kept_shape_ = shape;
}

std::string WebHost::ScreenJson() {
  if (final_json_) return *final_json_;
  return ScreenDumpJson(shown_, shape_, DumpEnd{NowMs(), 0, StopReason::End});
}

void WebHost::Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
                     StopReason reason) {
  // The sound that is still playing is heard out; the screen stays as the course left it.
  audio_.RenderUntil(NowMs() + 1000);
  screen::TextPage page = visible;
  Present(page, shape);
  final_json_ = kept_ ? ScreenDumpJson(*kept_, kept_shape_, DumpEnd{NowMs(), exit_code, reason})
                      : ScreenDumpJson(visible, shape, DumpEnd{NowMs(), exit_code, reason});
  docplay_js_finished(exit_code, final_json_->c_str());
}

}  // namespace docenta::host
