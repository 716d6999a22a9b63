// The terminal key parser: any bytes from a terminal. The first byte chooses the terminal's
// dialect, UTF-8 or a one-byte character set, and how the rest is cut into reads. Whatever the
// cuts, the keys must be those of the whole input read at once, and nothing may be left
// waiting once the timeout has passed.
#include "host/terminal_keys.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz/fuzz_harness.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  return {
      std::string("\x00") + "\x1b[A\x1b[B\x1bOP\x1b[15~\x1b[1;5A\x1b[1;2P\x1b\x1b[D",
      std::string("\x05") + "\x1b[2$\x1b[11^\x1b[23@\x1b[a\x1bOd\x1b[25~\x1b[34~",
      std::string("\x0A") + "\x1b[[A\x1b[[E\x1b[25~\x1b[1~\x1b[4~",
      std::string("\x13") + "\x1bOp\x1bOy\x1bOM\x1bOj\x1bO5A\x1bOz",
      std::string("\x20") + "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;1;1M\x1b[M !!",
      std::string("\x47") + "caf\xc3\xa9 \xe2\x96\x88 \xe9\xfc\xc3\x1b",
      std::string("\x7f") + "\x1b[?1;2c\x1b[>0;95;0c\x1b[?2004;2$y\x1b[99999999~\x1b",
  };
}

}  // namespace docenta::fuzz

namespace {

using docenta::host::KeyDialect;
using docenta::host::TerminalInput;
using docenta::host::TerminalKeyParser;

TerminalKeyParser NewParser(std::uint8_t choice) {
  const auto dialect = static_cast<KeyDialect>((choice & 3) % 3);
  std::optional<docenta::host::HighByteCharacters> high;
  if ((choice & 4) != 0) {
    high.emplace();
    for (int i = 0; i < 128; ++i) (*high)[i] = static_cast<char32_t>(0x80 + i);  // Latin-1
  }
  return TerminalKeyParser(dialect, high);
}

void Append(std::vector<TerminalInput>& to, const std::vector<TerminalInput>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes = docenta::fuzz::AsText(data + 1, size - 1);

  TerminalKeyParser whole = NewParser(choice);
  std::vector<TerminalInput> expected = whole.Feed(bytes);
  Append(expected, whole.Expire());
  if (whole.Waiting()) std::abort();

  // The same bytes in reads of 1 to 8 bytes.
  TerminalKeyParser pieces = NewParser(choice);
  std::vector<TerminalInput> got;
  const std::size_t step = 1 + ((choice >> 3) & 7);
  for (std::size_t at = 0; at < bytes.size(); at += step)
    Append(got, pieces.Feed(bytes.substr(at, step)));
  Append(got, pieces.Expire());
  if (pieces.Waiting() || got != expected) std::abort();
  return 0;
}
