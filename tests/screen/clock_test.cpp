/*
 * Runs delays and voice playback against a fake host, then checks its clock, its presents and the
 * keys left waiting.
 */
#include "screen/clock.h"

#include <gtest/gtest.h>

#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;

TEST(Clock, DelaySleepsOnTheHostAfterPresenting) {
  FakeHost host;
  Machine pc(host, true);
  pc.clock().CalibrateDelay();
  EXPECT_GT(pc.clock().PollsPerMs(), 0);
  // A zero delay must return without sleeping or presenting.
  pc.clock().DelayMs(0);
  EXPECT_EQ(host.now, 0);
  EXPECT_EQ(host.presents, 0);
  pc.clock().DelayMs(1000);
  EXPECT_EQ(host.now, 1000);
  EXPECT_EQ(host.presents, 1);
  EXPECT_EQ(pc.clock().NowMs(), 1000);
}

TEST(Clock, KeysDuringATimedDelayGoToTheTypeAhead) {
  FakeHost host;
  Machine pc(host, true);
  host.Key('k', 37, 50);
  // The key must not cut the wait short: the clock still reaches 100.
  pc.clock().DelayMs(100, host::WaitKind::Timed);
  EXPECT_TRUE(pc.keyboard().KeyWaiting());
  EXPECT_EQ(host.now, 100);
}

TEST(Speaker, VoicePlaysForItsLengthAsAPause) {
  FakeHost host;
  Machine pc(host, true);
  host.Key('k', 0, 0);
  pc.speaker().PlayVoice(std::vector<std::uint8_t>(16572 / 8 * 2, 0xAA));  // two seconds
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_EQ(host.sounds[0].kind, host::SpeakerEvent::Kind::Voice);
  EXPECT_EQ(host.sounds[0].t, 0);
  // The integer division drops half a byte a second: 4142 bytes are 33136 bits, which at 16572 a
  // second last 1999.5 ms.
  EXPECT_NEAR(static_cast<double>(host.now), 2000.0, 1.0);
  EXPECT_FALSE(pc.keyboard().KeyWaiting());  // a pause is not ended by a scripted key
}

}  // namespace
}  // namespace docenta::screen
