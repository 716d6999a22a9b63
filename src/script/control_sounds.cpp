#include <random>

#include "script/chapter_loop.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {
namespace {

void Beep(Player& p, int hz, std::uint16_t ms) {
  p.pc.speaker().Tone(hz);
  p.pc.clock().DelayMs(ms);
}

void Silence(Player& p, std::uint16_t ms) {
  p.pc.speaker().Off();
  p.pc.clock().DelayMs(ms);
}

constexpr char kBell = 7;

}  // namespace

void CorrectTune(Player& p) {
  constexpr int kTones = 10, kLowestHz = 300, kHighestHz = 499;
  constexpr std::uint16_t kToneMs = 80, kGapMs = 50;
  // Seeded from the clock, so a headless run (virtual time) plays the same tune every time.
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(p.pc.clock().NowMs() + 1));
  std::uniform_int_distribution<int> pitch(kLowestHz, kHighestHz);
  for (int i = 0; i < kTones; ++i) {
    Beep(p, pitch(random), kToneMs);
    Silence(p, kGapMs);
  }
}

void WrongBuzz(Player& p) {
  constexpr int kPulses = 40, kHz = 200;
  constexpr std::uint16_t kPulseMs = 2, kGapMs = 20;
  for (int i = 0; i < kPulses; ++i) {
    Beep(p, kHz, kPulseMs);
    Silence(p, kGapMs);
  }
}

void ChirpBeep(Player& p) {
  Beep(p, 800, 150);
  Beep(p, 600, 100);
  p.pc.speaker().Off();
}

void HandleSound(Player& p) {
  switch (TakeSubLetter(p)) {
    case 'B':
      p.pc.console().Write(std::string_view(&kBell, 1));
      break;
    case 'C':
      ChirpBeep(p);
      break;
    case 'D':
      WrongBuzz(p);
      break;
    case 'E':
      CorrectTune(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
