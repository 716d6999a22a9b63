#include "host/web/web_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace docenta::host {
namespace {

// The most samples handed over at once: a long tone held by one pause is sent in pieces.
constexpr std::int64_t kBlockSamples = kSampleRateHz / 4;

double SamplesOf(std::int64_t t_ms) { return static_cast<double>(t_ms) * kSampleRateHz / 1000.0; }

}  // namespace

WebAudio::WebAudio(Output output) : output_(std::move(output)) {}

void WebAudio::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  if (idle_) {
    // After silence the timeline is moved so that this event starts just after what was
    // rendered, and the page is told to place the next block anew on its clock.
    offset_ =
        std::ceil(static_cast<double>(renderer_.position() + kStepHalfWidth) - SamplesOf(t_ms));
    idle_ = false;
    anchor_next_ = true;
  }
  renderer_.Add(SamplesOf(t_ms) + offset_, event);
}

void WebAudio::RenderUntil(std::int64_t t_ms) {
  if (idle_) return;
  const auto end =
      static_cast<std::int64_t>(std::floor(SamplesOf(t_ms) + offset_)) - kStepHalfWidth;
  std::vector<std::int16_t> block;
  while (renderer_.position() < end) {
    const std::int64_t count = std::min(kBlockSamples, end - renderer_.position());
    block.resize(static_cast<std::size_t>(count));
    const std::int64_t first = renderer_.position();
    renderer_.Render(block.data(), block.size());
    output_(first, block.data(), block.size(), anchor_next_);
    anchor_next_ = false;
    if (renderer_.Silent()) break;
  }
  if (renderer_.Silent()) idle_ = true;
}

}  // namespace docenta::host
