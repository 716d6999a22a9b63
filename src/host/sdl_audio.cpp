#include "host/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include "host/speaker_render.h"

namespace docenta::host {
namespace {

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

SdlAudio::SdlAudio() {
  const QuietErrors quiet;
  // Our own signal handlers restore the terminal; SDL's would turn Ctrl+C into an event
  // nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "docplay");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms, so a tone starts and stops when the course says
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(const SpeakerEvent& event) {
  if (device_ == 0) return;
  // Rendered before locking so that the device thread never waits for it.
  std::vector<std::int16_t> voice;
  if (event.kind == SpeakerEvent::Kind::Voice) voice = RenderVoice(event.bytes);
  SDL_LockAudioDevice(device_);
  hz_ = event.kind == SpeakerEvent::Kind::Tone ? event.hz : 0;
  tone_sample_ = 0;
  voice_.swap(voice);
  voice_pos_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  static_cast<SdlAudio*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                     length / static_cast<int>(sizeof(std::int16_t)));
}

void SdlAudio::Fill(std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    if (voice_pos_ < voice_.size()) {
      out[i] = voice_[voice_pos_++];
    } else if (hz_ > 0) {
      out[i] = SquareSample(hz_, tone_sample_++);
    } else {
      out[i] = 0;
    }
  }
}

}  // namespace docenta::host
