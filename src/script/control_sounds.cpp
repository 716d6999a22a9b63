/*
 * Picks one of four sounds by the sub-letter taken from the script line; an unknown or absent one
 * makes no sound.
 */
#include "screen/feedback_sounds.h"
#include "script/chapter_loop.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr char kBell = 7;

}  // namespace

void HandleSound(Player& p) {
  switch (TakeSubLetter(p)) {
    case 'B':
      // The explicit length of 1 matters: kBell has no terminating zero.
      p.pc.console().Write(std::string_view(&kBell, 1));
      break;
    case 'C':
      screen::ChirpBeep(p.pc);
      break;
    case 'D':
      screen::WrongBuzz(p.pc);
      break;
    case 'E':
      screen::CorrectTune(p.pc);
      break;
    default:
      break;
  }
}

}  // namespace docenta
