#pragma once
#include <cstdint>

namespace docenta {

// A foreground (0..15, 128..143 blinking) and a background (0..7) of the PC text palette.
struct ColourPair {
  std::uint8_t fore = 7;
  std::uint8_t back = 0;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The attribute byte of a cell: foreground in bits 0..3, background in bits 4..6, blink in 7.
constexpr std::uint8_t AttrOf(std::uint8_t fore, std::uint8_t back) {
  const bool blink = (fore & 0xF0) != 0;
  return static_cast<std::uint8_t>((fore & 0x0F) | ((back & 0x07) << 4) | (blink ? 0x80 : 0));
}
constexpr std::uint8_t AttrOf(ColourPair c) { return AttrOf(c.fore, c.back); }

}  // namespace docenta
