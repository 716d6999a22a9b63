/*
 * Turns speaker events, bells and shell commands into JSON objects and appends them to a file, one
 * a line. Everything goes through Line, which counts the bytes against the room left and, at the
 * first text that does not fit, writes the "full" event and drops all that follows.
 */
#include "host/trace_log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "screen/cp437.h"

namespace docenta::host {
namespace {

// The ordered type keeps insertion order, so each line starts with its time and event name.
nlohmann::ordered_json Event(std::int64_t t_ms, const char* ev) {
  nlohmann::ordered_json j;
  j["t"] = t_ms;
  j["ev"] = ev;
  return j;
}

}  // namespace

// Room kept back for the "full" line: its time takes at most 19 digits.
constexpr std::int64_t kFullLineBytes = 48;

TraceLog::TraceLog(const std::string& path, std::int64_t max_bytes)
    : room_bytes_(max_bytes - kFullLineBytes) {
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
      Line(t_ms, j.dump());
      break;
    }
    case SpeakerEvent::Kind::Off:
      Line(t_ms, Event(t_ms, "off").dump());
      break;
    case SpeakerEvent::Kind::Voice: {
      auto j = Event(t_ms, "voice");
      // Only the length of the voice data is recorded, which keeps the line short.
      j["bytes"] = event.bytes.size();
      Line(t_ms, j.dump());
      break;
    }
  }
}

void TraceLog::Bell(std::int64_t t_ms) { Line(t_ms, Event(t_ms, "bell").dump()); }

void TraceLog::Shell(std::int64_t t_ms, const std::string& command, bool run) {
  auto j = Event(t_ms, "shell");
  j["cmd"] = screen::Cp437ToUtf8(command);  // JSON text must be Unicode
  if (!run) j["run"] = false;
  Line(t_ms, j.dump());
}

void TraceLog::Line(std::int64_t t_ms, const std::string& text) {
  if (full_) return;
  // The newline that Put adds counts too: {"t":5,"ev":"off"} is 18 characters and takes 19 bytes.
  const auto bytes = static_cast<std::int64_t>(text.size()) + 1;
  if (bytes <= room_bytes_) {
    room_bytes_ -= bytes;
    Put(text);
    return;
  }
  // Set for good, so a shorter line that would still fit cannot follow the "full" event.
  full_ = true;
  Put(Event(t_ms, "full").dump());
}

void TraceLog::Put(const std::string& text) {
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace docenta::host
