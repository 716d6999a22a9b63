#pragma once
// The speaker in the browser: the one speaker renderer's samples, scheduled on the WebAudio
// clock. The program has one thread, so samples are worked out whenever the program is
// about to wait: up to where the wait ends when the wait is a pause (nothing can sound
// meanwhile but what is already playing), up to the present otherwise.
#include <cstdint>
#include <functional>

#include "host/speaker_render.h"
#include "screen/host.h"

namespace docenta::host {

class WebAudio {
 public:
  // Where the samples go: the first sample's place on the renderer's timeline and the block.
  // anchor: this block begins a new run of sound after silence.
  using Output = std::function<void(std::int64_t first_sample, const std::int16_t* samples,
                                    std::size_t count, bool anchor)>;
  explicit WebAudio(Output output);

  void Play(std::int64_t t_ms, const SpeakerEvent& event);
  // Works out every sample that is final once nothing new sounds before t_ms.
  void RenderUntil(std::int64_t t_ms);
  // Where an event played at t_ms sits on the renderer's timeline, in samples.
  double SampleAt(std::int64_t t_ms) const;
  // Something is still to be heard, so the program should come back soon to render it.
  bool Busy() const { return !idle_; }

 private:
  Output output_;
  SpeakerRenderer renderer_;
  bool idle_ = true;
  bool anchor_next_ = false;
  // Renderer sample = t_ms * 44.1 + offset_; whole samples, so the samples are the WAV file's.
  double offset_ = 0;
};

}  // namespace docenta::host
