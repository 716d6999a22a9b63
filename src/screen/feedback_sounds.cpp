/*
 * Builds each sound from two steps, a tone held on the clock and a silence held on the clock, so
 * every call returns only after its sound's time has passed. All sounds leave the speaker off.
 */
#include "screen/feedback_sounds.h"

#include <cstdint>
#include <random>

#include "screen/machine.h"
#include "screen/uniform_draw.h"

namespace docenta::screen {
namespace {

void Beep(Machine& pc, int hz, std::uint16_t ms) {
  pc.speaker().Tone(hz);
  pc.clock().DelayMs(ms);
}

void Silence(Machine& pc, std::uint16_t ms) {
  pc.speaker().Off();
  pc.clock().DelayMs(ms);
}

}  // namespace

void TypingClick(Machine& pc) {
  constexpr int kHz = 100;
  constexpr std::uint16_t kClickMs = 1, kPauseMs = 30;
  Beep(pc, kHz, kClickMs);
  Silence(pc, kPauseMs);
}

void ChirpBeep(Machine& pc) {
  Beep(pc, 800, 150);
  // The second tone replaces the first with no gap between them.
  Beep(pc, 600, 100);
  pc.speaker().Off();
}

void WrongBuzz(Machine& pc) {
  constexpr int kPulses = 40, kHz = 200;
  constexpr std::uint16_t kPulseMs = 2, kGapMs = 20;
  // Each pulse takes 2 + 20 ms, so the caller waits 40 * 22 = 880 ms.
  for (int i = 0; i < kPulses; ++i) {
    Beep(pc, kHz, kPulseMs);
    Silence(pc, kGapMs);
  }
}

void CorrectTune(Machine& pc) {
  constexpr int kTones = 10, kLowestHz = 300, kHighestHz = 499;
  constexpr std::uint16_t kToneMs = 80, kGapMs = 50;
  // Seeded from the clock, so a headless run (virtual time) plays the same tune every time.
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(pc.clock().NowMs() + 1));
  // Ten rounds of 80 + 50 ms take 1300 ms.
  for (int i = 0; i < kTones; ++i) {
    Beep(pc, DrawUniform(random, kLowestHz, kHighestHz), kToneMs);
    Silence(pc, kGapMs);
  }
}

}  // namespace docenta::screen
