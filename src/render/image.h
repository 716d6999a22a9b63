#pragma once
// An RGBA picture, four bytes per pixel in the order red, green, blue, alpha, rows from the top.
#include <cstdint>
#include <vector>

namespace docenta::render {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
  Image() = default;
  Image(int width, int height)
      : width(width), height(height), rgba(static_cast<std::size_t>(width) * height * 4) {}

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  int stride_bytes() const { return width * 4; }
  Rgb At(int x, int y) const;  // 0-based
  void Put(int x, int y, Rgb colour);
};

// Each pixel becomes a factor x factor square (factor 1 or more).
Image ScaleNearest(const Image& image, int factor);

}  // namespace docenta::render
