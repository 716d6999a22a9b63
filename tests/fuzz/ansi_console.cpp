// The ANSI console: any bytes shown as an ANSI screen file is, in two pieces so that a sequence
// split between reads is completed later. The first byte chooses UTF-8 or code page 437 input
// and where the bytes are split.
#include "screen/ansi_console.h"

#include <cstdint>

#include "fuzz/fuzz_harness.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  return {
      std::string("\x01") + "\x1b[2J\x1b[1;33;44mTitle\x1b[0m\r\nplain text\x1b[5;20Hthere",
      std::string("\x20") + "\x1b[s\x1b[10;10H\x1b[7mreversed\x1b[u\x1b[K\x1b[3A\x1b[2C",
      std::string("\x03") + "caf\xc3\xa9 \xe2\x94\x80\xe2\x94\x80 \xf0\x9f\x98\x80 \xc3",
      std::string("\x40") + "\x1b[=7h\x1b[?7l\x1b[6n\x1b[8m\x1b[5;1;31;47m\x1b[99;99f!",
      std::string("\x11") + "\xb0\xb1\xb2\xdb tab\there bell\x07 back\x08space",
  };
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  const std::size_t split = std::min<std::size_t>(choice >> 1, bytes.size());
  fuzz::Course course;
  screen::AnsiConsole console(course.pc.console(), course.pc.kit(), (choice & 1) != 0);
  try {
    console.Feed(bytes.substr(0, split));
    console.Feed(bytes.substr(split));
  } catch (const ProgramStop&) {
  }
  return 0;
}
