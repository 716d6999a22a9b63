#pragma once
// Turning what the speaker played into samples: square waves for tones, the one-bit voice
// as band-limited steps (a plain resample of the 16572 Hz bit stream aliases badly). Pure
// functions, shared by the audio device and the WAV file so that both sound the same.
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace docenta::host {

inline constexpr int kSampleRate = 44100;
inline constexpr std::int16_t kSpeakerAmplitude = 8000;

struct TimedSpeakerEvent {
  std::int64_t t_ms = 0;
  SpeakerEvent event;
};

// The sample at which something that happens at t ms starts: round(t * 44.1).
std::int64_t SampleAt(std::int64_t t_ms);

// Sample n (counted from the tone's start) of a square wave at hz, high first.
std::int16_t SquareSample(int hz, std::int64_t n);

// The bits (most significant first, 1 out, 0 in) at 1193182/72 Hz, resampled to 44100 Hz.
std::vector<std::int16_t> RenderVoice(const std::vector<std::uint8_t>& bytes);

// Everything played, on one timeline from 0 to end_ms (longer when a voice runs past it).
// A tone sounds until the next event; a voice plays its bits and leaves the speaker silent.
std::vector<std::int16_t> RenderSpeaker(const std::vector<TimedSpeakerEvent>& events,
                                        std::int64_t end_ms);

// A 16-bit mono PCM WAV file of the samples.
std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate = kSampleRate);

}  // namespace docenta::host
