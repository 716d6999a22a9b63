#pragma once
// How an attribute byte looks: the VGA's 16 colours, or the monochrome adapter's
// grey with its underline, bright and reverse attributes. Bit 7 blinks the foreground.
#include <cstdint>

#include "render/image.h"

namespace docenta::render {

// The standard VGA text palette, 0 black .. 15 white (6 is brown, not dark yellow).
Rgb VgaColour(int index);

struct CellLook {
  Rgb fore;
  Rgb back;
  bool underline = false;  // monochrome attributes with foreground 1
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// blink_on: the phase of the blink, true in the half where blinking text shows.
CellLook LookOf(std::uint8_t attr, bool mono, bool blink_on);

}  // namespace docenta::render
