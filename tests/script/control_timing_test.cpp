/*
 * Measures pauses and sounds on the fake host's clock, so exact milliseconds can be compared
 * without real waiting. Handlers advance host.now and leave timed tone and off events in
 * host.sounds; Notes turns those events into lengths and gaps. Keys are queued with an arrival
 * time to test how a pause is cut short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/machine.h"
#include "script/control_commands.h"
#include "script/player.h"
#include "support/case_names.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

using Kind = host::SpeakerEvent::Kind;

class TimingTest : public PlayerBench {
 protected:
  void Pause(const std::string& arguments) {
    p.script_line = arguments;
    HandlePause(p);
  }
  void Sound(const std::string& sub_letter) {
    p.script_line = sub_letter;
    HandleSound(p);
  }
  // Each tone with the time it sounded and the silence after it.
  struct Note {
    int hz;
    std::int64_t held, gap;
  };
  // Pairs a tone with the next Off event and measures the silence up to the event after that. The
  // last gap runs to host.now, so call this before anything else moves the clock.
  std::vector<Note> Notes() const {
    std::vector<Note> notes;
    const auto& s = host.sounds;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i].kind != Kind::Tone) continue;
      std::size_t off = i + 1;
      while (off < s.size() && s[off].kind != Kind::Off) ++off;
      if (off == s.size()) {
        ADD_FAILURE() << "a tone that never stops";
        break;
      }
      const std::int64_t next = off + 1 < s.size() ? s[off + 1].t : host.now;
      notes.push_back({s[i].hz, s[off].t - s[i].t, next - s[off].t});
      // Continues after the Off event, so a second tone before it would be passed over. The chirp
      // is such a case and is checked on the raw events instead.
      i = off;
    }
    return notes;
  }
};

struct PauseCase {
  const char* arguments;
  std::int64_t ms;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << "#D" << testing::Quoted(c.arguments) << " lasts " << c.ms << " ms";
}

class PauseLength : public TimingTest, public ::testing::WithParamInterface<PauseCase> {};

// Parts of a step are dropped, so "2.55" lasts 2500 ms. Rounding finer than a step comes first:
// "1.9996" gives 2000, where plain truncation would give 1900. Text that is no number, and
// negative values, give no pause.
TEST_P(PauseLength, RunsInWholeStepsOfOneHundredMilliseconds) {
  Pause(GetParam().arguments);
  EXPECT_EQ(host.now, GetParam().ms) << GetParam().arguments;
}

INSTANTIATE_TEST_SUITE_P(Seconds, PauseLength,
                         ::testing::Values(PauseCase{"2", 2000}, PauseCase{"2.55", 2500},
                                           PauseCase{"0.05", 0}, PauseCase{".5", 500},
                                           PauseCase{"0.15", 100}, PauseCase{"", 0},
                                           PauseCase{"soon", 0}, PauseCase{"-3", 0},
                                           PauseCase{"1.9996", 2000}),
                         testing::NameBy(&PauseCase::arguments));

TEST_F(TimingTest, AKeyTypedBeforeThePauseDoesNotEndIt) {
  // The key is in the queue before the pause starts. It must be thrown away, or the pause would
  // end early.
  pc.input().keys.Push({'a', 0x1E});
  Pause("1");
  EXPECT_EQ(host.now, 1000);
  EXPECT_TRUE(pc.input().keys.Empty());
}

TEST_F(TimingTest, AKeyDuringThePauseEndsItAtTheNextStepAndIsUsedUp) {
  // The key arrives at 450 ms but is noticed only at the step boundary, 500 ms.
  host.Key('a', 0x1E, 450);
  Pause("10");
  EXPECT_EQ(host.now, 500);
  EXPECT_TRUE(pc.input().keys.Empty());
}

TEST_F(TimingTest, CorrectTuneIsTenTonesOfRandomPitch) {
  Sound("E");
  const auto notes = Notes();
  ASSERT_EQ(notes.size(), 10u);
  // Pitches are random, so only their range and the presence of some difference can be checked.
  // The total is fixed: 10 × (80 + 50) = 1300 ms.
  bool varied = false;
  for (const Note& n : notes) {
    EXPECT_GE(n.hz, 300);
    EXPECT_LE(n.hz, 499);
    EXPECT_EQ(n.held, 80);
    EXPECT_EQ(n.gap, 50);
    varied = varied || n.hz != notes[0].hz;
  }
  EXPECT_TRUE(varied);
  EXPECT_EQ(host.now, 1300);
}

TEST_F(TimingTest, WrongBuzzIsFortyShortPulses) {
  Sound("D");
  const auto notes = Notes();
  ASSERT_EQ(notes.size(), 40u);
  for (const Note& n : notes) {
    EXPECT_EQ(n.hz, 200);
    EXPECT_EQ(n.held, 2);
    EXPECT_EQ(n.gap, 20);
  }
  // Forty pulses of 2 ms sound and 20 ms silence make 40 × 22 = 880 ms.
  EXPECT_EQ(host.now, 880);
}

TEST_F(TimingTest, ChirpFallsFromEightHundredToSixHundredHertz) {
  Sound("C");
  ASSERT_EQ(host.sounds.size(), 3u);
  EXPECT_EQ(host.sounds[0].kind, Kind::Tone);
  EXPECT_EQ(host.sounds[0].hz, 800);
  EXPECT_EQ(host.sounds[0].t, 0);
  EXPECT_EQ(host.sounds[1].kind, Kind::Tone);
  EXPECT_EQ(host.sounds[1].hz, 600);
  EXPECT_EQ(host.sounds[1].t, 150);
  EXPECT_EQ(host.sounds[2].kind, Kind::Off);
  EXPECT_EQ(host.sounds[2].t, 250);
}

TEST_F(TimingTest, BellIsTheConsoleBellAndOtherLettersAreSilent) {
  pc.kit().ScreenGotoXY(5, 5);
  Sound("B");
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(pc.kit().ScreenWhereX(), 5);  // the bell character is not printed
  EXPECT_EQ(CellAt(5, 5).ch, ' ');
  // The count must stay at 1 from the bell above: an unknown letter and an empty line add neither
  // a bell nor a tone.
  Sound("Q");
  Sound("");
  EXPECT_EQ(host.bells, 1);
  EXPECT_TRUE(host.sounds.empty());
}

}  // namespace
}  // namespace docenta
