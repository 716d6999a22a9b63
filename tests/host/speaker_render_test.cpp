#include "host/speaker_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace docenta::host {
namespace {

SpeakerEvent Tone(int hz) { return {SpeakerEvent::Kind::Tone, hz, {}}; }
SpeakerEvent Off() { return {SpeakerEvent::Kind::Off, 0, {}}; }
SpeakerEvent Voice(std::vector<std::uint8_t> bytes) {
  return {SpeakerEvent::Kind::Voice, 0, std::move(bytes)};
}

bool AllZero(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  return std::all_of(s.begin() + from, s.begin() + to, [](std::int16_t v) { return v == 0; });
}

TEST(SpeakerRender, EventsStartAtTheRoundedSampleOfTheirTime) {
  EXPECT_EQ(SampleAt(0), 0);
  EXPECT_EQ(SampleAt(10), 441);
  EXPECT_EQ(SampleAt(1), 44);   // 44.1
  EXPECT_EQ(SampleAt(7), 309);  // 308.7
  EXPECT_EQ(SampleAt(1000), 44100);
}

TEST(SpeakerRender, ToneSoundsExactlyFromItsSampleToTheNextEvent) {
  const auto s = RenderSpeaker({{10, Tone(441)}, {20, Off()}}, 30);
  ASSERT_EQ(s.size(), 1323u);
  EXPECT_TRUE(AllZero(s, 0, 441));
  EXPECT_EQ(s[441], kSpeakerAmplitude);  // high first
  // 441 Hz is 100 samples a period: 50 high, 50 low.
  EXPECT_EQ(s[441 + 49], kSpeakerAmplitude);
  EXPECT_EQ(s[441 + 50], -kSpeakerAmplitude);
  EXPECT_EQ(s[441 + 99], -kSpeakerAmplitude);
  EXPECT_EQ(s[441 + 100], kSpeakerAmplitude);
  EXPECT_NE(s[881], 0);
  EXPECT_TRUE(AllZero(s, 882, s.size()));
}

TEST(SpeakerRender, NewToneRestartsItsWaveAndALastToneRunsToTheEnd) {
  const auto s = RenderSpeaker({{0, Tone(882)}, {1, Tone(441)}}, 2);
  ASSERT_EQ(s.size(), 88u);
  EXPECT_EQ(s[43], -kSpeakerAmplitude);  // the first tone in its second low half
  EXPECT_EQ(s[44], kSpeakerAmplitude);   // the second starts high at sample 44
  EXPECT_EQ(s[87], kSpeakerAmplitude);   // and is still in its first half at the end
}

TEST(SpeakerRender, SquareWaveKeepsItsFrequencyOverLongTones) {
  // 440 Hz over ten seconds: 4400 periods, so 8800 changes of level.
  int changes = 0;
  for (std::int64_t n = 1; n < 441000; ++n) {
    if (SquareSample(440, n) != SquareSample(440, n - 1)) ++changes;
  }
  EXPECT_EQ(changes, 8799);
}

TEST(SpeakerRender, VoiceLastsItsBitsAtTheVoiceRate) {
  EXPECT_TRUE(RenderVoice({}).empty());
  // 1000 bytes are 8000 bits at 1193182 / 72 Hz: 0.48272 s, 21288.6 samples.
  EXPECT_EQ(RenderVoice(std::vector<std::uint8_t>(1000, 0x55)).size(), 21289u);
  const auto s = RenderSpeaker({{100, Voice(std::vector<std::uint8_t>(1000, 0xFF))}}, 0);
  ASSERT_EQ(s.size(), 4410u + 21289u);  // the file runs on to the voice's end
  EXPECT_TRUE(AllZero(s, 0, 4410));
  EXPECT_TRUE(std::all_of(s.begin() + 4410, s.end(),
                          [](std::int16_t v) { return v == kSpeakerAmplitude; }));
}

TEST(SpeakerRender, VoiceBitsGoMostSignificantFirst) {
  // 80h: one sample out, seven in; 01h: seven in, one out. A bit is about 2.66 samples.
  const auto high_first = RenderVoice(std::vector<std::uint8_t>(4, 0x80));
  const auto low_last = RenderVoice(std::vector<std::uint8_t>(4, 0x01));
  ASSERT_EQ(high_first.size(), low_last.size());
  EXPECT_GT(high_first[1], 0);
  EXPECT_LT(high_first[10], 0);
  EXPECT_LT(low_last[1], 0);
  EXPECT_GT(low_last[20], 0);  // bit 7 of the first byte: 2.66 * 7.5 samples in
}

TEST(SpeakerRender, VoiceStepsAreBandLimited) {
  // The fastest pattern the bits can make is at the filter's edge: a plain resample would
  // give full-scale samples; the band-limited steps stay well inside them and average out.
  const auto s = RenderVoice(std::vector<std::uint8_t>(200, 0xAA));
  double sum = 0;
  int peak = 0;
  for (std::size_t n = 100; n + 100 < s.size(); ++n) {
    sum += s[n];
    peak = std::max(peak, std::abs(static_cast<int>(s[n])));
  }
  EXPECT_LT(peak, kSpeakerAmplitude * 3 / 4);
  EXPECT_LT(std::abs(sum / static_cast<double>(s.size() - 200)), kSpeakerAmplitude / 20.0);
  // A single long step settles on both sides to the levels of the bits.
  const auto step = RenderVoice({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(step.front(), -kSpeakerAmplitude);
  EXPECT_EQ(step.back(), kSpeakerAmplitude);
  EXPECT_GT(step[step.size() / 2 + 2], 0);
  EXPECT_LT(step[step.size() / 2 - 3], 0);
}

TEST(SpeakerRender, LaterEventCutsAVoiceShort) {
  const auto s = RenderSpeaker({{0, Voice(std::vector<std::uint8_t>(100, 0xFF))}, {5, Off()}}, 10);
  ASSERT_EQ(s.size(), 441u);
  EXPECT_EQ(s[219], kSpeakerAmplitude);
  EXPECT_TRUE(AllZero(s, 221, s.size()));  // 5 ms is sample 220.5, rounded up
}

TEST(WavFile, HasAPcmHeaderForSixteenBitMono44100) {
  const std::string wav = WavFileBytes({1, -2, 0x1234});
  ASSERT_EQ(wav.size(), 44u + 6u);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(wav[at + i]);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(wav[at]) |
                                      (static_cast<std::uint8_t>(wav[at + 1]) << 8));
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 6u);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(28), 88200u);
  EXPECT_EQ(u16(32), 2);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(u16(44), 1);
  EXPECT_EQ(u16(46), 0xFFFE);
  EXPECT_EQ(u16(48), 0x1234);
}

}  // namespace
}  // namespace docenta::host
