#pragma once
// Builders of screen files and screen images for tests: readable descriptions in, the bytes
// of the course's screen file out (as strings, for CourseDir::Write).
#include <cstdint>
#include <string>
#include <vector>

#include "formats/screen_file.h"

namespace docenta::testing {

// Every cell the same.
formats::ScreenImage UniformScreen(std::uint8_t ch, std::uint8_t attr);
// Row y's text from column 1 (code page 437), the rest blank; every cell in attr.
formats::ScreenImage TextScreen(const std::vector<std::string>& rows, std::uint8_t attr);
// No two neighbouring cells alike: character and attribute follow the cell's index from seed,
// so a shifted or partly shown screen is told apart from the whole.
formats::ScreenImage PatternScreen(std::uint8_t seed);
formats::ScreenImage WithCell(formats::ScreenImage image, int x, int y, std::uint8_t ch,
                              std::uint8_t attr);

std::string PlainScreenFile(const std::vector<formats::NamedScreen>& screens);
std::string CompressedScreenFile(const std::vector<formats::NamedScreen>& screens);

// A compressed file from streams written out by hand (runs included), for the cases a writer
// never makes: each screen's attribute stream and character stream as given.
struct RawCompressedScreen {
  std::string name;
  std::vector<std::uint8_t> attributes;
  std::vector<std::uint8_t> characters;
  int attribute_length = -1;  // the stored A; -1: the attribute stream's size
  int data_length = -1;       // the stored S; -1: the two streams' size
};
std::string RawCompressedScreenFile(const std::vector<RawCompressedScreen>& screens);

// The bytes of a file of the given form with count names (no screens behind them).
std::string ScreenFileWithCount(formats::ScreenFileForm form, std::uint8_t count);

std::string AsString(const std::vector<std::uint8_t>& bytes);

}  // namespace docenta::testing
