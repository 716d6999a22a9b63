#pragma once
// The trace of a run: one JSON line per speaker event, bell and shell command, each written
// and flushed as it happens so that a crash keeps what came before.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/speaker_sink.h"

namespace docenta::host {

class TraceLog : public SpeakerSink {
 public:
  // Throws std::invalid_argument when the file cannot be written.
  explicit TraceLog(const std::string& path);
  ~TraceLog() override;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  void Play(std::int64_t t_ms, const SpeakerEvent& event) override;
  void Bell(std::int64_t t_ms) override;
  // A command the course ran, or (run false) asked for when commands were not allowed.
  void Shell(std::int64_t t_ms, const std::string& command, bool run = true);

 private:
  void Line(const std::string& text);
  std::FILE* file_ = nullptr;
};

}  // namespace docenta::host
