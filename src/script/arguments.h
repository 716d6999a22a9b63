#pragma once
// Reading numbers and colour pairs from the front of the script line, centring, and the
// timed wait that a key or a mouse button ends.
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/colour.h"

namespace docenta {

struct Player;

// A number is read as a signed 16-bit integer and kept as its low byte; nothing when the field
// is not a number.
std::optional<std::uint8_t> ByteOfNumber(std::string_view field);
struct NumberPair {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
};

// Sets CurrentColours (and the text colours) and returns them.
ColourPair TakeColours(Player& p, std::uint8_t default_fore, std::uint8_t default_back);
// Two numbers; a missing or bad one reads as 0, unreported.
NumberPair TakeNumberPair(Player& p);
// One number; a bad one is reported and the previous LastNumber is returned unchanged (it
// outlives the command, as the chapter language has it).
std::uint8_t TakeNumber(Player& p);
std::uint8_t VisibleLength(const Player& p);
void CentreScriptLine(Player& p, std::uint8_t width);
void TimedWait(Player& p, std::int32_t ms);

}  // namespace docenta
