#pragma once
// The speaker on the machine's sound device through SDL's audio subsystem: square waves for
// tones, the voice's bits as band-limited steps. With no device there is silence, not an error.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace docenta::host {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const SpeakerEvent& event);

 private:
  static void Callback(void* self, Uint8* stream, int length);
  void Fill(std::int16_t* out, int count);

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  // Shared with the device's thread; changed only with the device locked.
  int hz_ = 0;
  std::int64_t tone_sample_ = 0;
  std::vector<std::int16_t> voice_;
  std::size_t voice_pos_ = 0;
};

}  // namespace docenta::host
