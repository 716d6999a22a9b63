#include "host/wav_recorder.h"

#include <stdexcept>

namespace docenta::host {

WavRecorder::WavRecorder(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wbe");
  if (file_ == nullptr) throw std::invalid_argument("cannot write the sound file " + path);
}

WavRecorder::~WavRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

void WavRecorder::Record(std::int64_t t_ms, const SpeakerEvent& event) {
  if (active()) events_.push_back({t_ms, event});
}

void WavRecorder::Write(std::int64_t end_ms) {
  if (!active()) return;
  const std::string bytes = WavFileBytes(RenderSpeaker(events_, end_ms));
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace docenta::host
