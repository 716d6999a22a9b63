#pragma once
// The PC speaker: a tone at a frequency, silence, and runs of one-bit samples played at
// 1193182/72 Hz. Each goes to the host as an event on the clock's timeline; the host's sinks
// render that timeline into sound.
#include <cstdint>
#include <vector>

namespace docenta::screen {

class Machine;

inline constexpr double kVoiceSampleRate = 1193182.0 / 72.0;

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
