#pragma once
// The JSON screen dump of a headless run: the rows as Unicode text, the character and
// attribute bytes in hex, the cursor, the virtual time and how the run ended.
#include <cstdint>
#include <string>

#include "screen/program_end.h"
#include "screen/text_page.h"

namespace docenta::host {

struct DumpEnd {
  std::int64_t time_ms = 0;
  int exit_code = 0;
  StopReason reason = StopReason::End;
};

std::string ScreenDumpJson(const screen::TextPage& page, screen::CursorShape shape,
                           const DumpEnd& end);

}  // namespace docenta::host
