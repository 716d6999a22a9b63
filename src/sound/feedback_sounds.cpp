/*
 * Builds short sound effects by switching the player's speaker and waiting on its clock between
 * changes; each effect ends with the speaker off.
 */
#include "sound/feedback_sounds.h"

#include <cstdint>
#include <random>

#include "script/player.h"

namespace docenta {
namespace {

// Leaves the tone on after the delay, so the caller must follow with another tone or switch the
// speaker off.
void Beep(Player& p, int hz, std::uint16_t ms) {
  p.pc.speaker().Tone(hz);
  p.pc.clock().DelayMs(ms);
}

void Silence(Player& p, std::uint16_t ms) {
  p.pc.speaker().Off();
  p.pc.clock().DelayMs(ms);
}

}  // namespace

void TypingClick(Player& p) {
  constexpr int kHz = 100;
  constexpr std::uint16_t kClickMs = 1, kPauseMs = 30;
  Beep(p, kHz, kClickMs);
  Silence(p, kPauseMs);
}

void ChirpBeep(Player& p) {
  Beep(p, 800, 150);
  Beep(p, 600, 100);
  p.pc.speaker().Off();
}

void WrongBuzz(Player& p) {
  constexpr int kPulses = 40, kHz = 200;
  constexpr std::uint16_t kPulseMs = 2, kGapMs = 20;
  // Each pulse takes 2 + 20 ms, so the 40 pulses ask for 880 ms of delay.
  for (int i = 0; i < kPulses; ++i) {
    Beep(p, kHz, kPulseMs);
    Silence(p, kGapMs);
  }
}

void CorrectTune(Player& p) {
  constexpr int kTones = 10, kLowestHz = 300, kHighestHz = 499;
  constexpr std::uint16_t kToneMs = 80, kGapMs = 50;
  // Seeded from the clock, so a headless run (virtual time) plays the same tune every time.
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(p.pc.clock().NowMs() + 1));
  // Both bounds are inclusive: 300 and 499 Hz can each be drawn.
  std::uniform_int_distribution<int> pitch(kLowestHz, kHighestHz);
  for (int i = 0; i < kTones; ++i) {
    Beep(p, pitch(random), kToneMs);
    Silence(p, kGapMs);
  }
}

}  // namespace docenta
