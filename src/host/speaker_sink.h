#pragma once
// Where the speaker's events go once a host has them: the trace, a WAV file, the sound device
// (and, in a browser, WebAudio). Every host owns one SpeakerSinks and hands each event to it,
// so that every output hears the same events at the same times.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/host.h"

namespace docenta::host {

class TraceLog;

class SpeakerSink {
 public:
  virtual ~SpeakerSink() = default;
  // Events come in time order, on the program's thread; a sink never blocks for long.
  virtual void Play(std::int64_t t_ms, const SpeakerEvent& event) = 0;
  // The console's bell.
  virtual void Bell(std::int64_t /*t_ms*/) {}
  // The run is over at end_ms: render what is left and close. Throws std::runtime_error when
  // a file cannot be finished.
  virtual void Finish(std::int64_t /*end_ms*/) {}
};

class SpeakerSinks {
 public:
  // Opens the trace and the WAV file the paths name (empty: none), in that order. Throws
  // std::invalid_argument when one cannot be written.
  SpeakerSinks(const std::string& trace_path, const std::string& wav_path);

  void Add(std::unique_ptr<SpeakerSink> sink);

  void Play(std::int64_t t_ms, const SpeakerEvent& event);
  void Bell(std::int64_t t_ms);
  // Finishes every sink, in the order they were added, even when one fails; then throws the
  // first failure. Later calls do nothing.
  void Finish(std::int64_t end_ms);

  // The trace, which also notes shell commands; nullptr when there is none.
  TraceLog* trace() { return trace_; }

 private:
  std::vector<std::unique_ptr<SpeakerSink>> sinks_;
  TraceLog* trace_ = nullptr;
  bool finished_ = false;
};

}  // namespace docenta::host
