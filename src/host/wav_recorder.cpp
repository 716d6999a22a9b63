#include "host/wav_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace docenta::host {
namespace {

constexpr std::size_t kBlockSamples = 8192;

}  // namespace

WavRecorder::WavRecorder(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wbe");
  if (file_ == nullptr) throw std::invalid_argument("cannot write the sound file " + path);
  // A header for no samples, so that even a run cut short leaves a file that plays.
  const std::string header = WavHeader(0);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
}

WavRecorder::~WavRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

void WavRecorder::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  if (!active()) return;
  // Nothing later can come before t_ms: the samples whose steps cannot reach it are final.
  const auto final_end =
      static_cast<std::int64_t>(std::floor(TimelinePointAt(t_ms))) - kStepHalfWidth - 1;
  WriteUntil(final_end);
  renderer_.Add(t_ms, event);
}

void WavRecorder::WriteUntil(std::int64_t end) {
  end = std::min<std::int64_t>(end, kWavMaxSamples);
  std::array<std::int16_t, kBlockSamples> block{};
  std::array<unsigned char, kBlockSamples * 2> bytes{};
  while (renderer_.position() < end) {
    const auto n =
        static_cast<std::size_t>(std::min<std::int64_t>(end - renderer_.position(), kBlockSamples));
    renderer_.Render(block.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto v = static_cast<std::uint16_t>(block[i]);
      bytes[2 * i] = static_cast<unsigned char>(v & 0xFF);
      bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    if (!failed_ && std::fwrite(bytes.data(), 1, 2 * n, file_) != 2 * n) failed_ = true;
    written_ += static_cast<std::uint32_t>(n);
  }
}

void WavRecorder::Finish(std::int64_t end_ms) {
  if (!active()) return;
  WriteUntil(SampleAt(end_ms));
  // A voice's end is known once the renderer has reached its start.
  WriteUntil(static_cast<std::int64_t>(std::ceil(renderer_.VoiceEnd())));
  const std::string header = WavHeader(written_);
  if (std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
    failed_ = true;
  }
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) throw std::runtime_error("cannot write the sound file " + path_);
}

}  // namespace docenta::host
