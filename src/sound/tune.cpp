#include "sound/tune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "screen/machine.h"

namespace docenta {
namespace {

constexpr std::size_t kNoteStringCapacity = 255;
constexpr double kOctaveOneC = 32.70319566;  // Hz
constexpr double kNormal = 0.875, kStaccato = 0.75;

struct Tables {
  std::array<double, 12> semitone{};
  std::array<double, 9> octave{};  // 1..8
  Tables() {
    const double ratio = std::pow(2.0, 1.0 / 12.0);
    semitone[0] = 1;
    for (int s = 1; s < 12; ++s) semitone[s] = semitone[s - 1] * ratio;
    octave[1] = kOctaveOneC;
    for (int o = 2; o <= 8; ++o) octave[o] = octave[o - 1] * 2;
  }
};

// Milliseconds of beats * (part of a beat) at the tempo, cut to whole milliseconds. Computed
// as one division of exact values, so that a length that comes out whole is not cut to the
// millisecond below by a rounding error.
std::int64_t CutMs(double beats_times_part, int tempo) {
  return static_cast<std::int64_t>(60000.0 * beats_times_part / tempo);
}

class TuneReader {
 public:
  explicit TuneReader(std::string_view notes) {
    notes_ = std::string(notes.substr(0, kNoteStringCapacity)) + "~~";
    notes_.resize(std::min(notes_.size(), kNoteStringCapacity));
  }

  std::vector<TuneStep> Read() {
    std::vector<TuneStep> steps;
    while (position_ < notes_.size() - 1) {  // 1-based: position < length - 1
      const char c = Upper(At(position_));
      if (c >= 'A' && c <= 'G') {
        steps.push_back(Note(c));
      } else if (c == 'O') {
        Octave();
      } else if (c == 'P') {
        ++position_;
        steps.push_back({0, CutMs(articulation_ * Multiplier(), tempo_), 0});
      } else if (c == 'T') {
        Tempo();
      } else if (c == 'S') {
        Articulation();
      } else {
        break;  // "~", a blank, a digit or anything else ends the tune
      }
    }
    return steps;
  }

 private:
  static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // The character at a 1-based position; nothing past the end is part of the language.
  char At(std::size_t position) const {
    return position >= 1 && position <= notes_.size() ? notes_[position - 1] : '\0';
  }

  double Multiplier() {
    double m = 0;
    for (;; ++position_) {
      const char c = At(position_);
      if (c >= '1' && c <= '9') {
        m = c - '0';
      } else if (c == '*') {
        m += 0.5;
      } else if (c == '@') {
        m += 0.25;
      } else {
        break;
      }
    }
    return m == 0 ? 1 : m;
  }

  TuneStep Note(char letter) {
    static const Tables tables;
    ++position_;
    char sign = 0;
    if (At(position_) == '-' || At(position_) == '+') sign = At(position_++);
    const double m = Multiplier();
    int s = static_cast<int>(std::string_view("C D EF G A B").find(letter));
    if (sign == '+' && letter != 'E' && letter != 'B') ++s;
    if (sign == '-' && letter != 'F' && letter != 'C') --s;
    const int hz = static_cast<int>(std::lround(tables.semitone[s] * tables.octave[octave_]));
    // The note lasts 60000 / T * m in all: the part f of it sounds, the rest is silent.
    return {hz, CutMs(articulation_ * m, tempo_), CutMs((1 - articulation_) * m, tempo_)};
  }

  void Octave() {
    ++position_;
    const char c = At(position_);
    if (c == '-') {
      if (octave_ > 1) --octave_;
    } else if (c == '+') {
      if (octave_ < 8) ++octave_;
    } else if (c >= '1' && c <= '8') {
      octave_ = c - '0';
    } else {
      return;
    }
    ++position_;
  }

  void Tempo() {
    ++position_;
    const char a = At(position_), b = At(position_ + 1), c = At(position_ + 2);
    if (!IsDigit(a) || !IsDigit(b)) return;
    if (IsDigit(c)) {
      const int t = (a - '0') * 100 + (b - '0') * 10 + (c - '0');
      // A tempo of 0 has no beat length: it leaves the tempo as it was.
      if (t > 0) tempo_ = std::min(t, 255);
      position_ += 3;
    } else {
      tempo_ = std::max((a - '0') * 10 + (b - '0'), 32);
      position_ += 2;
    }
  }

  void Articulation() {
    ++position_;
    const char c = Upper(At(position_));
    if (c == 'N') {
      articulation_ = kNormal;
      ++position_;
    } else if (c == 'S') {
      articulation_ = kStaccato;
      ++position_;
    }
  }

  std::string notes_;
  std::size_t position_ = 1;
  int octave_ = 4;
  int tempo_ = 120;  // beats per minute; the note length is 60000 / tempo * articulation
  double articulation_ = kNormal;
};

// Delays of any length: the clock's delay counts 16 bits of milliseconds at a time.
void DelayLongMs(screen::Machine& pc, std::int64_t ms) {
  constexpr std::int64_t kMostMs = 0xFFFF;
  while (ms > 0) {
    const std::int64_t part = std::min(ms, kMostMs);
    pc.clock().DelayMs(static_cast<std::uint16_t>(part));
    ms -= part;
  }
}

}  // namespace

std::vector<TuneStep> ReadTune(std::string_view notes) { return TuneReader(notes).Read(); }

void PlayTune(screen::Machine& pc, std::string_view notes) {
  for (const TuneStep& step : ReadTune(notes)) {
    if (step.hz == 0) {
      DelayLongMs(pc, step.sound_ms);
      continue;
    }
    pc.speaker().Tone(step.hz);
    DelayLongMs(pc, step.sound_ms);
    pc.speaker().Off();
    DelayLongMs(pc, step.silence_ms);
  }
}

}  // namespace docenta
