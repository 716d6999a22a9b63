#pragma once
// The trace of a run: one JSON line per speaker event, bell and shell command, each written
// and flushed as it happens so that a crash keeps what came before. A course that sounds for
// ever must not fill the disk: the file stops at a fixed size with a last "full" event.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/speaker_sink.h"

namespace docenta::host {

// The most bytes a trace file holds, its "full" line included.
inline constexpr std::int64_t kTraceMaxBytes = 32 * 1024 * 1024;

class TraceLog : public SpeakerSink {
 public:
  // Throws std::invalid_argument when the file cannot be written.
  explicit TraceLog(const std::string& path, std::int64_t max_bytes = kTraceMaxBytes);
  ~TraceLog() override;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  void Play(std::int64_t t_ms, const SpeakerEvent& event) override;
  void Bell(std::int64_t t_ms) override;
  // A command the course ran, or (run false) asked for when commands were not allowed.
  void Shell(std::int64_t t_ms, const std::string& command, bool run = true);

 private:
  void Line(std::int64_t t_ms, const std::string& text);
  void Put(const std::string& text);
  std::FILE* file_ = nullptr;
  std::int64_t room_bytes_;  // left for lines before the "full" line
  bool full_ = false;
};

}  // namespace docenta::host
