// The audio device's side of the timeline, its callback rendered into memory: short sounds
// reach the device whole, at their own spacing, as they reach the WAV file.
#include "host/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace docenta::host {
namespace {

SpeakerEvent Tone(int hz) { return {SpeakerEvent::Kind::Tone, hz, {}}; }
SpeakerEvent Off() { return {SpeakerEvent::Kind::Off, 0, {}}; }

// A typing click at 20 ms, then the wrong-answer buzz from 100 ms: forty 2 ms pulses of
// 200 Hz, 22 ms apart.
std::vector<TimedSpeakerEvent> ClickAndBuzz() {
  std::vector<TimedSpeakerEvent> events = {{20, Tone(100)}, {21, Off()}};
  for (int i = 0; i < 40; ++i) {
    events.push_back({100 + 22 * i, Tone(200)});
    events.push_back({102 + 22 * i, Off()});
  }
  return events;
}

// What the device plays: the program makes each event when its clock reaches it, and the
// device asks for a block every 512 samples of its own clock, which runs a little fast.
std::vector<std::int16_t> DeviceOutput(const std::vector<TimedSpeakerEvent>& events,
                                       double device_speed) {
  constexpr int kBlock = 512;
  DeviceSpeakerStream stream(1.0, kBlock);
  std::vector<std::int16_t> out;
  std::size_t next = 0;
  for (int block = 0; block < 200; ++block) {
    const auto now_ms = static_cast<std::int64_t>(block * kBlock * 1000.0 / 44100 / device_speed);
    while (next < events.size() && events[next].t_ms <= now_ms) {
      stream.Push(events[next].t_ms, events[next].event);
      ++next;
    }
    std::vector<std::int16_t> buffer(kBlock);
    stream.Fill(buffer.data(), kBlock, now_ms);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  return out;
}

struct Pulse {
  std::size_t start, length;
};

// Runs of samples above half the level.
std::vector<Pulse> Pulses(const std::vector<std::int16_t>& s) {
  std::vector<Pulse> out;
  for (std::size_t n = 0; n < s.size(); ++n) {
    if (s[n] <= kSpeakerAmplitude / 2) continue;
    std::size_t end = n;
    while (end < s.size() && s[end] > kSpeakerAmplitude / 2) ++end;
    out.push_back({n, end - n});
    n = end;
  }
  return out;
}

TEST(DeviceStream, HoldsTheClickAndEveryBuzzPulse) {
  const auto pulses = Pulses(DeviceOutput(ClickAndBuzz(), 1.0));
  ASSERT_EQ(pulses.size(), 41u);
  EXPECT_NEAR(pulses[0].length, 44, 3);  // 1 ms
  for (std::size_t i = 1; i < pulses.size(); ++i) {
    EXPECT_NEAR(pulses[i].length, 88, 3) << "pulse " << i;  // 2 ms
    if (i > 1) {
      EXPECT_NEAR(pulses[i].start - pulses[i - 1].start, 970, 1) << "pulse " << i;
    }
  }
  // The click and the buzz keep their distance too: 80 ms.
  EXPECT_NEAR(pulses[1].start - pulses[0].start, 3528, 1);
}

TEST(DeviceStream, PlaysTheSameSamplesAsTheWavFile) {
  const auto events = ClickAndBuzz();
  const std::vector<std::int16_t> device = DeviceOutput(events, 1.0);
  const std::vector<std::int16_t> wav = RenderSpeaker(events, 1000);
  auto first_sound = [](const std::vector<std::int16_t>& s) {
    return static_cast<std::size_t>(
        std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; }) - s.begin());
  };
  const std::size_t shift = first_sound(device) - first_sound(wav);
  // Sounding later than the clock by less than 50 ms.
  EXPECT_LT(static_cast<double>(shift) - static_cast<double>(host::SampleAt(0)), 0.050 * 44100);
  int worst = 0;
  for (std::size_t n = 0; n + shift < device.size() && n < wav.size(); ++n) {
    worst = std::max(worst, std::abs(device[n + shift] - wav[n]));
  }
  EXPECT_LE(worst, 1);
}

TEST(DeviceStream, AFastDeviceClockLosesNoPulse) {
  // A device that asks 2% faster than the program's clock runs ahead of the events; they are
  // late, yet each keeps its length and the pulses their count.
  const auto pulses = Pulses(DeviceOutput(ClickAndBuzz(), 1.02));
  ASSERT_EQ(pulses.size(), 41u);
  for (std::size_t i = 1; i < pulses.size(); ++i) EXPECT_NEAR(pulses[i].length, 88, 3);
}

// The audio stack costs nothing until the course sounds: a course without sound, or a muted
// player, never starts it. SDL's dummy driver stands in for a sound device.
TEST(SdlAudio, StartsTheAudioSubsystemOnlyWithTheFirstSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    SdlAudio muted({true, 100}, [] { return std::int64_t{0}; });
    muted.Play(0, Tone(440));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "muted";
  }
  {
    SdlAudio audio({false, 100}, [] { return std::int64_t{0}; });
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "before any sound";
    audio.Play(0, Tone(440));
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "at the first sound";
    audio.Play(10, Off());
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "after the player";
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace docenta::host
