// The key script of a headless run: any text as --keys. A script is either refused with
// std::invalid_argument or turned into presses.
#include "host/key_tokens.h"

#include <cstdint>
#include <stdexcept>

#include "fuzz/fuzz_harness.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  return {
      "a b Enter Esc Tab Space Backspace",
      "F1 F10 Up Down Left Right Home End PgUp PgDn Ins Del",
      "Ctrl+A Alt+X Shift+Tab F12 \"a\\\"b\\\\c\"",
      "wait:100 ahead:x ahead:Enter wait:0 stop",
      "\"hello world\" \"\" Enter",
      "MouseUp MouseDown MouseLeft MouseRight ClickLeft ClickRight ahead:ClickLeft",
      "\xc3\xa9 \xe2\x82\xac \"caf\xc3\xa9\"",
      "wait:9223372036854775807 wait:1",
  };
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    docenta::host::ParseKeyTokens(docenta::fuzz::AsText(data, size));
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
