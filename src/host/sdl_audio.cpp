#include "host/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace docenta::host {
namespace {

// About 12 ms: with the lead below, an event sounds some 25 ms after the program made it.
constexpr int kBlockSamples = 512;
// Silence this long closes the device: the rests of a tune and the pauses between the
// sounds of one page keep it open.
constexpr auto kSilenceBeforeClosing = std::chrono::seconds(3);

// Sound libraries report a missing device on standard error, which is the learner's screen;
// while the device is looked for, that goes nowhere.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

}  // namespace

DeviceSpeakerStream::DeviceSpeakerStream(double gain, int block_samples)
    : renderer_(gain), lead_(block_samples * 2.0 + kStepHalfWidth) {}

void DeviceSpeakerStream::Push(std::int64_t t_ms, const SpeakerEvent& event) {
  TimedSpeakerEvent timed{t_ms, event};  // copied before the lock: the device never waits long
  const std::lock_guard<std::mutex> lock(mutex_);
  incoming_.push_back(std::move(timed));
}

bool DeviceSpeakerStream::Idle() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return incoming_.empty() && renderer_.Silent();
}

void DeviceSpeakerStream::Fill(std::int16_t* out, int count, std::int64_t now_ms) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    taken_.swap(incoming_);
  }
  const double now = TimelinePointAt(now_ms);
  // The offset at which an event made now sounds lead_ samples after this block begins.
  // Whole samples, so that the device's samples are the WAV file's, only later.
  const double wanted = std::round(static_cast<double>(renderer_.position()) + lead_ - now);
  if (!anchored_) {
    offset_ = wanted;
    anchored_ = true;
  } else if (taken_.empty() && renderer_.Silent() && std::abs(offset_ - wanted) > count) {
    // The device's clock and the program's drift apart; they are brought together again
    // while nothing sounds, where the move cannot be heard.
    offset_ = wanted;
  }
  for (TimedSpeakerEvent& e : taken_) {
    double at = TimelinePointAt(e.t_ms) + offset_;
    const double earliest = renderer_.Earliest();
    if (at < earliest) {
      // Late (the device ran ahead of the clock): the timeline moves, so that this event
      // and the ones after it keep their spacing.
      offset_ += std::ceil(earliest - at);
      at = TimelinePointAt(e.t_ms) + offset_;
    }
    renderer_.Add(at, std::move(e.event));
  }
  taken_.clear();
  renderer_.Render(out, static_cast<std::size_t>(std::max(0, count)));
}

SdlAudio::SdlAudio(const AudioSettings& settings, std::function<std::int64_t()> now_ms)
    : settings_(settings), now_ms_(std::move(now_ms)) {}

SdlAudio::~SdlAudio() { Finish(0); }

void SdlAudio::Finish(std::int64_t /*end_ms*/) {
  {
    const std::lock_guard<std::mutex> lock(idle_mutex_);
    stopping_ = true;
  }
  idle_changed_.notify_all();
  if (closer_.joinable()) closer_.join();
  const std::lock_guard<std::mutex> lock(device_mutex_);
  Close();
}

bool SdlAudio::Open() {
  if (device_ != 0) return true;
  if (settings_.mute || no_device_) return false;
  const QuietErrors quiet;
  // Our own signal handlers restore the terminal; SDL's would turn Ctrl+C into an event
  // nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "docplay");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_device_ = true;
    return false;
  }
  subsystem_ = true;
  stream_ = std::make_unique<DeviceSpeakerStream>(std::clamp(settings_.volume, 0, 100) / 100.0,
                                                  kBlockSamples);
  SDL_AudioSpec want{};
  want.freq = kSampleRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // No device: the subsystem's threads would watch for one for the rest of the run.
    Close();
    no_device_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  if (!closer_.joinable()) closer_ = std::thread([this] { CloseWhenSilent(); });
  return true;
}

void SdlAudio::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  const std::lock_guard<std::mutex> lock(device_mutex_);
  if (!Open()) return;
  stream_->Push(t_ms, event);
  {
    const std::lock_guard<std::mutex> idle_lock(idle_mutex_);
    idle_ = false;
  }
  idle_changed_.notify_all();
}

void SdlAudio::CloseWhenSilent() {
  std::unique_lock<std::mutex> lock(idle_mutex_);
  while (!stopping_) {
    idle_changed_.wait(lock, [this] { return idle_ || stopping_; });
    // A sound within the time makes idle_ false: the wait starts again from the top.
    if (idle_changed_.wait_for(lock, kSilenceBeforeClosing, [this] { return !idle_ || stopping_; }))
      continue;
    lock.unlock();
    {
      const std::lock_guard<std::mutex> device_lock(device_mutex_);
      // Play holds device_mutex_ while it pushes: what the stream holds now is all there is.
      if (device_ != 0 && stream_->Idle()) Close();
    }
    lock.lock();
    idle_ = false;  // closed, or sounding again: either way nothing to close until it is silent
  }
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.stream_->Fill(reinterpret_cast<std::int16_t*>(stream),
                      length / static_cast<int>(sizeof(std::int16_t)), audio.now_ms_());
  // Told once when the device goes silent, not at every block.
  const bool idle = audio.stream_->Idle();
  bool became_idle = false;
  {
    const std::lock_guard<std::mutex> lock(audio.idle_mutex_);
    became_idle = idle && !audio.idle_;
    audio.idle_ = idle;
  }
  if (became_idle) audio.idle_changed_.notify_all();
}

}  // namespace docenta::host
