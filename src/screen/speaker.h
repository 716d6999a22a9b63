#pragma once
// The PC speaker: a tone at a frequency, silence, and runs of one-bit samples played at
// 1193182/72 Hz. Each goes to the host as an event on the clock's timeline; the host's sinks
// render that timeline into sound.
#include <cstdint>
#include <vector>

namespace docenta::screen {

class Machine;

// Two clocks of the PC's timer, one count apart on purpose: each is the number its sound was
// made with, and making them one would move every tone or every voice.
//
// A tone loads timer channel 2 with the divisor 1193181 div f, the dividend the music
// routine used; the speaker then sounds at 1193181 / divisor.
inline constexpr double kToneTimerClockHz = 1193181.0;
// Digitised voice reprograms channel 0 to interrupt every 72 counts of the timer's input of
// 1193182 Hz (14.31818 MHz / 12), one sample each time.
inline constexpr double kVoiceTimerClockHz = 1193182.0;
inline constexpr int kVoiceTimerCountsPerSample = 72;
inline constexpr double kVoiceSampleRateHz = kVoiceTimerClockHz / kVoiceTimerCountsPerSample;

class Speaker {
 public:
  explicit Speaker(Machine& pc) : pc_(pc) {}
  void Tone(int hz);  // 18 Hz and below are ignored
  void Off();
  // Plays the bits (most significant first) and returns when they have been played: the
  // clock moves on by their duration, to the nearest millisecond.
  void PlayVoice(const std::vector<std::uint8_t>& bytes);

 private:
  Machine& pc_;
};

}  // namespace docenta::screen
