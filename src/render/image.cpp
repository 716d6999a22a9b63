/*
 * Reads and writes single pixels of a packed four-byte buffer and enlarges whole pictures; callers
 * must keep coordinates inside the picture, as nothing here checks them.
 */
#include "render/image.h"

#include <algorithm>

namespace docenta::render {

Rgb Image::At(int x, int y) const {
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2]};
}

void Image::Put(int x, int y, Rgb colour) {
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = 0xFF;
}

Image ScaleNearest(const Image& image, int factor) {
  factor = std::max(1, factor);
  if (factor == 1) return image;
  Image out(image.width * factor, image.height * factor);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = &out.rgba[static_cast<std::size_t>(y) * factor * out.stride_bytes()];
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* from = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      for (int i = 0; i < factor; ++i) std::copy_n(from, 4, row + (x * factor + i) * 4);
    }
    // Only the first output row is built pixel by pixel; the other factor - 1 rows are copies of
    // it. With factor 3, source row 2 fills output rows 6, 7 and 8.
    for (int i = 1; i < factor; ++i) {
      std::copy_n(row, out.stride_bytes(), row + static_cast<std::size_t>(i) * out.stride_bytes());
    }
  }
  return out;
}

}  // namespace docenta::render
