#pragma once
// Reads a PNG file back through libpng's own reader, as RGBA, for tests that compare pictures.
// Kept in the header: only the tests that read pictures link libpng.
#include <png.h>

#include <optional>
#include <string>

#include "render/image.h"

namespace docenta::testing {

// Nothing when the file is missing or is not a PNG libpng can read.
inline std::optional<render::Image> ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  render::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  return image;
}

}  // namespace docenta::testing
