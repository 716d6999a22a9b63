#pragma once
// Reading numbers and colour pairs from the front of the script line, centring, and the
// timed wait that a key or a mouse button ends.
#include <cstdint>

namespace docenta {

struct Player;

void TakeColours(Player& p, std::uint8_t default_fore, std::uint8_t default_back);
void TakeNumberPair(Player& p);  // FirstNumber, SecondNumber
void TakeNumber(Player& p);      // LastNumber
std::uint8_t VisibleLength(const Player& p);
void CentreScriptLine(Player& p, std::uint8_t width);
void TimedWait(Player& p, std::int32_t ms);

}  // namespace docenta
