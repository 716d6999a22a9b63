/*
 * Encodes an RGBA image as an 8-bit PNG. WritePngFile opens and closes the file around WritePng,
 * which prepares the libpng structures and row pointers and leaves the calls that may jump to
 * WriteRows. Failures travel up as false and become an exception only in WritePngFile.
 */
#include "host/png_file.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <vector>

namespace docenta::host {
namespace {

// libpng reports errors by longjmp back into WritePng; everything it owns is freed there.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const render::Image& image,
               std::vector<png_bytep>& rows) {
  // Nothing with a destructor is created below this line: a longjmp would skip it. The row vector
  // therefore belongs to the caller.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(std::FILE* file, const render::Image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  // Row y starts y * stride_bytes() into the pixels; the pointers borrow from image, which must
  // outlive the write.
  for (int y = 0; y < image.height; ++y) {
    // libpng takes the rows as non-const pointers but only reads them when writing.
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        image.rgba.data() + static_cast<std::size_t>(y) * image.stride_bytes());
  }
  const bool written = WriteRows(png, info, file, image, rows);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out errors of still buffered bytes, such as a full disk.
  return written && std::fflush(file) == 0 && std::ferror(file) == 0;
}

void WritePngFile(const std::string& path, const render::Image& image) {
  std::FILE* file = std::fopen(path.c_str(), "wbe");
  if (file == nullptr) throw std::runtime_error("cannot write the picture file " + path);
  const bool written = WritePng(file, image);
  // Closed before the check, so that a failed write does not leak the file.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write the picture file " + path);
}

}  // namespace docenta::host
