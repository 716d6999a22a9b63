#pragma once
// Keeps what the speaker played with its times and writes it as a WAV file at the end.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/speaker_render.h"

namespace docenta::host {

class WavRecorder {
 public:
  // Opens the file now so that a path that cannot be written is reported at start-up;
  // throws std::invalid_argument then.
  explicit WavRecorder(const std::string& path);
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool active() const { return file_ != nullptr; }
  void Record(std::int64_t t_ms, const SpeakerEvent& event);
  // Renders everything up to end_ms into the file and closes it; later calls do nothing.
  void Write(std::int64_t end_ms);

 private:
  std::FILE* file_ = nullptr;
  std::vector<TimedSpeakerEvent> events_;
};

}  // namespace docenta::host
