#include "host/web/web_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace docenta::host {
namespace {

// The most samples handed over at once: a long tone held by one pause is sent in pieces.
constexpr std::int64_t kBlockSamples = kSampleRateHz / 4;
// The longest silence across which the timeline keeps its place on the course's clock.
constexpr double kKeepTimelineSamples = kSampleRateHz;

}  // namespace

WebAudio::WebAudio(Output output) : output_(std::move(output)) {}

void WebAudio::Play(std::int64_t t_ms, const SpeakerEvent& event) {
  if (idle_) {
    // After a short silence (the gap between two notes) the timeline runs on, so that the
    // page keeps placing the samples where the course's clock puts them. After a long one,
    // or when the event would fall inside what was rendered, the timeline is moved so that
    // this event starts just after what was rendered, and the page is told to place the next
    // block anew on its clock.
    const double earliest = static_cast<double>(renderer_.position() + kStepHalfWidth);
    const double continued = SampleAt(t_ms);
    if (continued < earliest || continued - earliest > kKeepTimelineSamples) {
      offset_ = std::ceil(earliest - TimelinePointAt(t_ms));
      anchor_next_ = true;
    }
    idle_ = false;
  }
  renderer_.Add(SampleAt(t_ms), event);
}

double WebAudio::SampleAt(std::int64_t t_ms) const { return TimelinePointAt(t_ms) + offset_; }

void WebAudio::RenderUntil(std::int64_t t_ms) {
  if (idle_) return;
  const auto end =
      static_cast<std::int64_t>(std::floor(TimelinePointAt(t_ms) + offset_)) - kStepHalfWidth;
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
