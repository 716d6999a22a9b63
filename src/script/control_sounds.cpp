#include "script/chapter_loop.h"
#include "script/control_commands.h"
#include "script/player.h"
#include "sound/feedback_sounds.h"

namespace docenta {
namespace {

constexpr char kBell = 7;

}  // namespace

void HandleSound(Player& p) {
  switch (TakeSubLetter(p)) {
    case 'B':
      p.pc.console().Write(std::string_view(&kBell, 1));
      break;
    case 'C':
      ChirpBeep(p);
      break;
    case 'D':
      WrongBuzz(p);
      break;
    case 'E':
      CorrectTune(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
