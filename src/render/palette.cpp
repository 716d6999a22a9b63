/*
 * Turns an attribute byte into the two colours and the underline flag that a cell is drawn with.
 * LookOf takes them from the colour table or from MonoLook, then applies the blink phase to either
 * in the same way.
 */
#include "render/palette.h"

#include <array>

namespace docenta::render {
namespace {

constexpr std::array<Rgb, 16> kVga = {{{0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0xAA},
                                       {0x00, 0xAA, 0x00},
                                       {0x00, 0xAA, 0xAA},
                                       {0xAA, 0x00, 0x00},
                                       {0xAA, 0x00, 0xAA},
                                       {0xAA, 0x55, 0x00},
                                       {0xAA, 0xAA, 0xAA},
                                       {0x55, 0x55, 0x55},
                                       {0x55, 0x55, 0xFF},
                                       {0x55, 0xFF, 0x55},
                                       {0x55, 0xFF, 0xFF},
                                       {0xFF, 0x55, 0x55},
                                       {0xFF, 0x55, 0xFF},
                                       {0xFF, 0xFF, 0x55},
                                       {0xFF, 0xFF, 0xFF}}};

constexpr Rgb kMonoBlack{0x00, 0x00, 0x00};
constexpr Rgb kMonoNormal{0xAA, 0xAA, 0xAA};
constexpr Rgb kMonoBright{0xFF, 0xFF, 0xFF};

// The monochrome adapter knows only these attributes: no picture (foreground and background
// both 0), reverse (background 7 with foreground 0), and everything else as light on black,
// underlined when the foreground's colour bits are 1.
CellLook MonoLook(std::uint8_t attr) {
  const int fore = attr & 0x07;
  const int back = (attr >> 4) & 0x07;
  const bool bright = (attr & 0x08) != 0;
  // Must come before the next test, which would otherwise blank reversed text such as 0x70.
  if (fore == 0 && back == 7) return {kMonoBlack, kMonoNormal, false};
  if (fore == 0) return {kMonoBlack, kMonoBlack, false};
  return {bright ? kMonoBright : kMonoNormal, kMonoBlack, fore == 1};
}

}  // namespace

// The mask keeps the index inside the table: 17 reads as 1.
Rgb VgaColour(int index) { return kVga[static_cast<std::size_t>(index & 0x0F)]; }

CellLook LookOf(std::uint8_t attr, bool mono, bool blink_on) {
  // Bit 7 is kept out of the background, so 0x9E is yellow (14) on blue (1), blinking.
  CellLook look = mono ? MonoLook(attr)
                       : CellLook{VgaColour(attr & 0x0F), VgaColour((attr >> 4) & 0x07), false};
  if ((attr & 0x80) != 0 && !blink_on) {
    // With both colours equal the glyph vanishes while the background stays.
    look.fore = look.back;
    look.underline = false;
  }
  return look;
}

}  // namespace docenta::render
