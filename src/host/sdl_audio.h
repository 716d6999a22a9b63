#pragma once
// The speaker on the machine's sound device through SDL's audio subsystem. The device thread
// renders the same timeline as the WAV file, each event at its own sample, a little behind
// the program's clock. With no device there is silence, not an error.
//
// A course without sound never starts the audio subsystem: it starts with the first sound.
// After a while of silence the device is closed and the subsystem shut down again, so that a
// player waiting at a menu has no audio thread waking (the device's callback, the sound
// system's hot-plug watch).
#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/audio_settings.h"
#include "host/speaker_render.h"
#include "host/speaker_sink.h"
#include "screen/host.h"

namespace docenta::host {

// The device's side of the timeline: events stamped with the program's clock go in from the
// program's thread, blocks of samples come out on the device's thread.
class DeviceSpeakerStream {
 public:
  // gain: 0..1; block_samples: the device's buffer.
  DeviceSpeakerStream(double gain, int block_samples);

  void Push(std::int64_t t_ms, const SpeakerEvent& event);
  // Fills the next count samples, now_ms being the program's clock as the device asks.
  void Fill(std::int16_t* out, int count, std::int64_t now_ms);

  // How far behind the clock an event sounds, in samples, once the stream has started.
  double LeadSamples() const { return lead_; }
  // Nothing waits to be played and the last block was silence (the device's thread).
  bool Idle();

 private:
  std::mutex mutex_;
  std::vector<TimedSpeakerEvent> incoming_;  // guarded by mutex_
  std::vector<TimedSpeakerEvent> taken_;     // the device thread's own
  SpeakerRenderer renderer_;
  double lead_;
  bool anchored_ = false;
  double offset_ = 0;  // device sample = t_ms * 44.1 + offset_
};

class SdlAudio : public SpeakerSink {
 public:
  // now_ms is the program's clock; the device thread reads it.
  SdlAudio(const AudioSettings& settings, std::function<std::int64_t()> now_ms);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(std::int64_t t_ms, const SpeakerEvent& event) override;
  // Closes the device: nothing sounds after the run.
  void Finish(std::int64_t end_ms) override;

 private:
  static void Callback(void* self, Uint8* stream, int length);
  // Under device_mutex_: starts the subsystem and opens the device; false when there is none.
  bool Open();
  void Close();
  // The closer's thread: sleeps until the device has gone silent, and closes it after a while
  // of silence.
  void CloseWhenSilent();

  AudioSettings settings_;
  std::function<std::int64_t()> now_ms_;
  std::mutex device_mutex_;  // the device, its stream and the subsystem
  std::unique_ptr<DeviceSpeakerStream> stream_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  bool no_device_ = false;  // opening failed once: not tried again

  std::mutex idle_mutex_;
  std::condition_variable idle_changed_;
  bool idle_ = false;  // guarded by idle_mutex_
  bool stopping_ = false;
  std::thread closer_;
};

}  // namespace docenta::host
