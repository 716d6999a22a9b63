#pragma once
// The music language of tunes: notes A..G with sharps, flats and lengths, octaves, pauses,
// tempo and articulation. Reading a tune is a pure function; playing it sounds its steps.
#include <cstdint>
#include <string_view>
#include <vector>

namespace docenta {

namespace screen {
class Machine;
}

// One thing a tune does: a tone of hz for sound_ms followed by silence_ms, or (hz 0) a pause
// of sound_ms.
struct TuneStep {
  int hz = 0;
  std::int64_t sound_ms = 0;
  std::int64_t silence_ms = 0;
  bool operator==(const TuneStep&) const = default;
};

// The steps of a note string (at most 255 characters are read). Every tune starts at octave 4,
// tempo 120 and normal articulation. A character outside the language ends the tune.
std::vector<TuneStep> ReadTune(std::string_view notes);

// Plays the tune and returns when it has ended; keys typed meanwhile stay in the type-ahead
// buffer.
void PlayTune(screen::Machine& pc, std::string_view notes);

}  // namespace docenta
