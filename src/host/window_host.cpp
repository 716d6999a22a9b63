/*
 * Runs the course's screen, keyboard, mouse and speaker through one SDL window on a single
 * real-time clock. Present copies the course's changes into shown_, and Draw carries them through
 * the glyph renderer and a texture to the window, so a blink or an exposed window can be redrawn
 * without the course. Events are handled only inside Sleep and WaitForInput: both loop over Pump,
 * which passes each event to Handle, and keys and mouse actions end up in the caller's InputState.
 * The constructor opens the window before the sound sink, and Close undoes the window part once.
 */
#include "host/window_host.h"

#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

#include "host/pc_keys.h"
#include "host/png_file.h"
#include "host/screen_text.h"
#include "host/shell_runner.h"
#include "host/trace_log.h"
#include "host/window_keys.h"
#include "render/blink.h"

namespace docenta::host {
namespace {

using render::kScreenHeight;
using render::kScreenWidth;

// The monitor showed the 720 x 400 picture on a 4:3 tube.
constexpr int kAspectHeight = kScreenWidth * 3 / 4;  // 540

// The texture keeps kScreenHeight rows in both cases; with aspect set, the stretch to 540 happens
// when SDL copies it to the logical size.
int PictureHeight(bool aspect) { return aspect ? kAspectHeight : kScreenHeight; }

// The largest whole scale at which the window fits the display's usable area.
int FittingScale(bool aspect) {
  // Whole divisions keep the window inside the usable area: 1920 x 1040 with the stretch gives 2
  // across and 1 down, so scale 1. A smaller display, or a failed query, also gives 1.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int across = usable.w / kScreenWidth;
  const int down = usable.h / PictureHeight(aspect);
  return std::max(1, std::min(across, down));
}

// Any failure of stat counts as a free name, not just a missing file.
bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

WindowHost::WindowHost(const WindowSettings& settings)
    : settings_(settings),
      renderer_(settings.mono),
      sinks_(settings.trace_path, settings.wav_path) {
  // Nearest neighbour: the PC's pixels stay sharp at every scale.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Keeps an X11 desktop's compositor running while the window is open. SDL reads the hint when it
  // creates the window, so it has to be set before that.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::invalid_argument(std::string("cannot open a window: ") + SDL_GetError());
  }
  video_ = true;
  start_ms_ = SDL_GetTicks64();
  // A scale of 0 or less means choose one; the display's bounds can be asked for only once the
  // video subsystem is up.
  const int scale = settings_.scale > 0 ? settings_.scale : FittingScale(settings_.aspect);
  const std::string title = settings_.title.empty() ? "docplay" : settings_.title + " - docplay";
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, PictureHeight(settings_.aspect) * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (sdl_renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(sdl_renderer_, kScreenWidth, PictureHeight(settings_.aspect));
    // Without the 4:3 stretch the picture keeps whole multiples of its pixels.
    SDL_RenderSetIntegerScale(sdl_renderer_, settings_.aspect ? SDL_FALSE : SDL_TRUE);
    texture_ = SDL_CreateTexture(sdl_renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  // One test covers all three steps, since each is tried only if the one before succeeded. The
  // message is copied before Close, whose SDL calls could replace it, and Close is called here
  // because a constructor that throws never reaches the destructor.
  if (texture_ == nullptr) {
    const std::string why = SDL_GetError();
    Close();
    throw std::invalid_argument("cannot open a window: " + why);
  }
  // Printable keys reach the course as SDL_TEXTINPUT events, which SDL sends only while text input
  // is on.
  SDL_StartTextInput();
  // The sink's clock reads start_ms_ through this object. sinks_ is the last member declared, so
  // it is destroyed before the members that clock uses.
  sinks_.Add(std::make_unique<SdlAudio>(settings_.audio, [this] { return NowMs(); }));
  shown_.Fill({' ', 0x07});
  shape_ = screen::CursorShape{0x20, 0};
  Draw(true);
}

WindowHost::~WindowHost() { Close(); }

// Reached from a failed constructor, from Finish and from the destructor, so a second call does
// nothing. The texture goes before its renderer, which would free it as well, and only video is
// shut down, leaving SDL's audio alone.
void WindowHost::Close() {
  if (closed_) return;
  closed_ = true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (sdl_renderer_ != nullptr) SDL_DestroyRenderer(sdl_renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  sdl_renderer_ = nullptr;
  window_ = nullptr;
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_ = false;
}

std::int64_t WindowHost::NowMs() { return static_cast<std::int64_t>(SDL_GetTicks64() - start_ms_); }

// Only changed runs are uploaded, but the window is always repainted from the full texture,
// because SDL does not promise the back buffer's contents after a present. whole forces that
// repaint when no cell changed but the window itself needs it.
void WindowHost::Draw(bool whole) {
  const bool blink_on = render::BlinkOnAt(NowMs());
  const std::vector<render::CellRect> runs = renderer_.Update(shown_, shape_, blink_on);
  shown_.ClearChanges();
  const render::Image& image = renderer_.image();
  for (const render::CellRect& run : runs) {
    const SDL_Rect rect{run.pixel_x(), run.pixel_y(), run.pixel_width(), run.pixel_height()};
    // First byte of the run at four bytes a pixel: with a stride of 2880, a run at x 9, y 16
    // starts at 16 * 2880 + 36 = 46116.
    const std::uint8_t* first =
        image.rgba.data() + static_cast<std::size_t>(rect.y) * image.stride_bytes() + rect.x * 4;
    SDL_UpdateTexture(texture_, &rect, first, image.stride_bytes());
  }
  if (runs.empty() && !whole) return;
  SDL_SetRenderDrawColor(sdl_renderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_renderer_);
  SDL_RenderCopy(sdl_renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdl_renderer_);
}

void WindowHost::Present(screen::TextPage& visible, screen::CursorShape shape) {
  visible.TakeChangesInto(shown_);
  shape_ = shape;
  Draw(false);
}

bool WindowHost::Pump(std::int64_t timeout_ms, screen::InputState& input) {
  // The blink turns on its own clock while blinking text is shown; nothing else wakes us.
  std::int64_t wait_ms = timeout_ms;
  if (renderer_.ShowsBlinkingCells()) {
    const std::int64_t now = NowMs();
    const std::int64_t blink_ms = render::NextBlinkChangeMs(now) - now;
    wait_ms = wait_ms < 0 ? blink_ms : std::min(wait_ms, blink_ms);
  }
  SDL_Event event;
  // Sleeps until the first event, or at most until the next blink change: a timeout of 500 with a
  // change due in 120 waits 120 and may return false early, so callers loop. The cap keeps the
  // value within int.
  const int got =
      wait_ms < 0 ? SDL_WaitEvent(&event)
                  : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(
                                                     std::max<std::int64_t>(wait_ms, 0), 1 << 30)));
  bool delivered = false;
  if (got != 0) {
    delivered |= Handle(event, input);
    while (SDL_PollEvent(&event) != 0) delivered |= Handle(event, input);
  }
  if (renderer_.ShowsBlinkingCells()) Draw(false);
  return delivered;
}

bool WindowHost::Handle(const SDL_Event& event, screen::InputState& input) {
  switch (event.type) {
    // The exception leaves through Pump and the wait that called it, so events still queued are
    // not handled.
    case SDL_QUIT:
      // As Ctrl+C in the terminal: the course stops where it is.
      throw ProgramEnd{kWindowClosedStatus, StopReason::End};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_ENTER:
          // The window moved under the pointer, which did not move: no motion of the mouse.
          mouse_.Forget();
          [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
          Draw(true);
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYDOWN:
      return HandleKey(event.key, input);
    case SDL_TEXTINPUT: {
      // Ctrl and Alt combinations were already dealt with as key presses; taking their text too
      // would deliver them twice. The text event carries no modifiers, so the current state is
      // asked for.
      if (TextIsKey(static_cast<Uint16>(SDL_GetModState()))) return false;
      const std::vector<screen::KeyPress> keys = PcKeysOfText(event.text.text);
      for (const screen::KeyPress& key : keys) input.keys.Push(key);
      return !keys.empty();
    }
    case SDL_MOUSEMOTION: {
      // Logical coordinates: the renderer maps the window's pixels to the picture's.
      const int height = PictureHeight(settings_.aspect);
      // Clamping puts a pointer on the border beside the picture into the nearest edge cell. For
      // the row, multiplying before dividing keeps the precision, and y below height keeps the
      // result below kRows.
      const int x = std::clamp(event.motion.x, 0, kScreenWidth - 1) / render::kCellWidth;
      const int y = std::clamp(event.motion.y, 0, height - 1) * screen::TextPage::kRows / height;
      return mouse_.MoveTo(x, y, input);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
        return false;
      }
      const auto button =
          event.button.button == SDL_BUTTON_LEFT ? PcMouseFeed::kLeft : PcMouseFeed::kRight;
      return event.type == SDL_MOUSEBUTTONDOWN ? mouse_.Press(button, input)
                                               : mouse_.Release(button, input);
    }
    default:
      return false;
  }
}

bool WindowHost::HandleKey(const SDL_KeyboardEvent& key, screen::InputState& input) {
  if (const std::optional<WindowKey> own = WindowKeyOf(key.keysym)) {
    // Holding Alt+Enter must not flip the screen over and over. The repeat is still swallowed
    // here, while repeats of the course's own keys go through below.
    if (key.repeat != 0) return false;
    switch (*own) {
      case WindowKey::FullScreen:
        ToggleFullScreen();
        break;
      case WindowKey::CopyText:
        CopyText();
        break;
      case WindowKey::Screenshot:
        SaveScreenshot();
        break;
    }
    return false;
  }
  const std::optional<screen::KeyPress> pc = PcKeyOf(key.keysym);
  if (!pc) return false;
  input.keys.Push(*pc);
  return true;
}

void WindowHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  mouse_.Forget();
  Draw(true);
}

void WindowHost::CopyText() { SDL_SetClipboardText(ScreenText(shown_).c_str()); }

void WindowHost::SaveScreenshot() {
  // Beside the course, under the first free name; a picture that cannot be written is no
  // reason to stop the course.
  std::string path;
  // With the title "intro" the names run intro-screen-1.png, intro-screen-2.png and so on; the
  // counter lives as long as the host, so a later shot goes on from the last number.
  do {
    path = (settings_.title.empty() ? std::string("docplay") : settings_.title) + "-screen-" +
           std::to_string(++screenshots_) + ".png";
  } while (FileExists(path) && screenshots_ < 10000);
  try {
    WritePngFile(path, render::RenderPage(shown_, shape_, render::Look{settings_.mono, true}));
  } catch (const std::runtime_error&) {
    Bell();
  }
}

void WindowHost::Sleep(std::int64_t ms, WaitKind /*kind*/, screen::InputState& input) {
  const std::int64_t deadline = NowMs() + std::max<std::int64_t>(0, ms);
  mouse_.StartWait(input);
  // Input does not end a sleep: keys pressed meanwhile stay in input for later. Measuring against
  // a fixed deadline keeps early returns from Pump from lengthening the pause, and a zero or
  // negative ms never enters the loop.
  for (std::int64_t left = deadline - NowMs(); left > 0; left = deadline - NowMs()) {
    Pump(left, input);
  }
}

void WindowHost::WaitForInput(screen::InputState& input) {
  // A true result from StartWait already answers the wait, so no event is waited for.
  if (mouse_.StartWait(input)) return;
  while (!Pump(-1, input)) {
  }
}

void WindowHost::Bell() { sinks_.Bell(NowMs()); }

void WindowHost::Speaker(const SpeakerEvent& event) { sinks_.Play(NowMs(), event); }

void WindowHost::RunShell(const std::string& command, const ShellSession& session,
                          screen::InputState& /*input*/) {
  if (TraceLog* trace = sinks_.trace()) trace->Shell(NowMs(), command);
  // The window has no terminal to lend the command: it reads nothing, and what it writes
  // appears on the screen as it comes.
  ShellIo io;
  io.output = ShowOnSession(session);
  io.input_from_null = true;
  RunShellCommand(CommandLineForShell(command), io);
}

void WindowHost::Finish(const screen::TextPage& /*visible*/, screen::CursorShape /*shape*/,
                        int /*exit_code*/, StopReason /*reason*/) {
  // The window disappears before the sinks are finished; NowMs needs only SDL's tick counter and
  // still works.
  Close();
  sinks_.Finish(NowMs());
}

}  // namespace docenta::host
