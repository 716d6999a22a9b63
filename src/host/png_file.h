#pragma once
// Writing a picture as a PNG file, through libpng.
#include <cstdio>
#include <string>

#include "render/image.h"

namespace docenta::host {

// Writes image to an open file; false when libpng or the file reports a failure.
bool WritePng(std::FILE* file, const render::Image& image);

// Throws std::runtime_error naming path when it cannot be written.
void WritePngFile(const std::string& path, const render::Image& image);

}  // namespace docenta::host
