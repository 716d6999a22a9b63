/*
 * Passes each speaker event to a list of owned sinks in the order they were added, the trace ahead
 * of the WAV file.
 */
#include "host/speaker_sink.h"

#include <exception>
#include <utility>

#include "host/trace_log.h"
#include "host/wav_recorder.h"

namespace docenta::host {

SpeakerSinks::SpeakerSinks(const std::string& trace_path, const std::string& wav_path) {
  if (!trace_path.empty()) {
    auto trace = std::make_unique<TraceLog>(trace_path);
    // Taken before the move empties trace; it stays valid because sinks_ keeps the object and
    // never drops one.
    trace_ = trace.get();
    Add(std::move(trace));
  }
  if (!wav_path.empty()) Add(std::make_unique<WavRecorder>(wav_path));
}

void SpeakerSinks::Add(std::unique_ptr<SpeakerSink> sink) { sinks_.push_back(std::move(sink)); }

void SpeakerSinks::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  for (auto& sink : sinks_) sink->Play(t_ms, event);
}

void SpeakerSinks::Bell(std::int64_t t_ms) {
  for (auto& sink : sinks_) sink->Bell(t_ms);
}

void SpeakerSinks::Finish(std::int64_t end_ms) {
  if (finished_) return;
  // Set before the loop, so a call after one that threw finishes no sink twice.
  finished_ = true;
  std::exception_ptr first_failure;
  for (auto& sink : sinks_) {
    try {
      sink->Finish(end_ms);
    } catch (...) {
      // If sinks 1 and 3 throw, 2 still finishes and only 1's exception is kept.
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace docenta::host
