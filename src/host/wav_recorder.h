#pragma once
// Writes what the speaker played to a WAV file as the run goes: each stretch of the timeline
// is rendered and written once nothing can change it any more, so a long run needs no more
// memory than a short one. The header is put right at the end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/speaker_render.h"
#include "host/speaker_sink.h"

namespace docenta::host {

class WavRecorder : public SpeakerSink {
 public:
  // Opens the file now so that a path that cannot be written is reported at start-up;
  // throws std::invalid_argument then.
  explicit WavRecorder(const std::string& path);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool active() const { return file_ != nullptr; }
  // Events come in time order.
  void Play(std::int64_t t_ms, const SpeakerEvent& event) override;
  // Renders everything up to end_ms (or to the end of a voice still playing), writes the
  // header and closes the file; later calls do nothing. Throws std::runtime_error when the
  // file could not be written. A file longer than a WAV header can count (about 13.5 hours)
  // ends there.
  void Finish(std::int64_t end_ms) override;

 private:
  // Renders and writes the timeline up to sample end.
  void WriteUntil(std::int64_t end);

  std::string path_;
  std::FILE* file_ = nullptr;
  SpeakerRenderer renderer_;
  std::uint32_t written_ = 0;  // samples in the file
  bool failed_ = false;
};

}  // namespace docenta::host
