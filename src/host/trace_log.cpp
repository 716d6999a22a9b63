#include "host/trace_log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "screen/cp437.h"

namespace docenta::host {
namespace {

nlohmann::ordered_json Event(std::int64_t t_ms, const char* ev) {
  nlohmann::ordered_json j;
  j["t"] = t_ms;
  j["ev"] = ev;
  return j;
}

}  // namespace

TraceLog::TraceLog(const std::string& path) {
  // Close-on-exec: shell commands started later must not inherit the trace.
  file_ = std::fopen(path.c_str(), "we");
  if (file_ == nullptr) throw std::invalid_argument("cannot write the trace file " + path);
}

TraceLog::~TraceLog() { std::fclose(file_); }

void TraceLog::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  switch (event.kind) {
    case SpeakerEvent::Kind::Tone: {
      auto j = Event(t_ms, "tone");
      j["hz"] = event.hz;
      Line(j.dump());
      break;
    }
    case SpeakerEvent::Kind::Off:
      Line(Event(t_ms, "off").dump());
      break;
    case SpeakerEvent::Kind::Voice: {
      auto j = Event(t_ms, "voice");
      j["bytes"] = event.bytes.size();
      Line(j.dump());
      break;
    }
  }
}

void TraceLog::Bell(std::int64_t t_ms) { Line(Event(t_ms, "bell").dump()); }

void TraceLog::Shell(std::int64_t t_ms, const std::string& command, bool run) {
  auto j = Event(t_ms, "shell");
  j["cmd"] = screen::Cp437ToUtf8(command);  // JSON text must be Unicode
  if (!run) j["run"] = false;
  Line(j.dump());
}

void TraceLog::Line(const std::string& text) {
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace docenta::host
