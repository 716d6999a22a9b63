#include <cstdint>

#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {

void HandlePause(Player& p) {
  // Keys typed before the pause must not cut it short.
  p.pc.keyboard().FlushKeys();
  const double seconds = screen::TextToReal(p.script_line).value_or(0.0);
  const auto ms = screen::TextToLong(screen::RealToText(seconds * 1000.0, 0)).value_or(0);
  TimedWait(p, ms);
}

}  // namespace docenta
