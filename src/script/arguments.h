#pragma once
// Reading numbers and colour pairs from the front of the script line, centring, and the
// timed wait that a key or a mouse button ends.
#include <cstdint>
#include <optional>
#include <string_view>

namespace docenta {

struct Player;

// A number is read as a signed 16-bit integer and kept as its low byte; nothing when the field
// is not a number.
std::optional<std::uint8_t> ByteOfNumber(std::string_view field);
void TakeColours(Player& p, std::uint8_t default_fore, std::uint8_t default_back);
void TakeNumberPair(Player& p);  // FirstNumber, SecondNumber
void TakeNumber(Player& p);      // LastNumber
std::uint8_t VisibleLength(const Player& p);
void CentreScriptLine(Player& p, std::uint8_t width);
void TimedWait(Player& p, std::int32_t ms);

}  // namespace docenta
