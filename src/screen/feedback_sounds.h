#pragma once
// The short sounds that other commands make: the typing click, the chirp, the buzz for a
// wrong answer and the tune for a right one. Each is the speaker and the clock only, timed on
// the clock.
namespace docenta::screen {

class Machine;

// 100 Hz for 1 ms, then 30 ms of silence: one typed character with the click effect.
void TypingClick(Machine& pc);
// 800 Hz for 150 ms, 600 Hz for 100 ms, then silence.
void ChirpBeep(Machine& pc);
// Forty pulses of 200 Hz held 2 ms, each followed by 20 ms of silence.
void WrongBuzz(Machine& pc);
// Ten tones of a random pitch from 300 to 499 Hz, each held 80 ms and followed by 50 ms of
// silence.
void CorrectTune(Machine& pc);

}  // namespace docenta::screen
