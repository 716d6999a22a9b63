#include "app/startup.h"

#include "app/chapter_menu.h"
#include "app/configuration.h"
#include "app/resume_course.h"
#include "app/self_check.h"
#include "help/help_commands.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {

void RunCourse(Player& p) {
  p.menu_mode = false;
  const int resumed_choice = OfferKeptPlace(p);
  try {
    if (resumed_choice > 0) {
      RunChapterMenu(p, static_cast<std::int16_t>(resumed_choice));
    } else {
      EnterChapter(p, 0);
      RunChapter(p);
      if (p.menu_mode) RunChapterMenu(p);
    }
  } catch (...) {
    KeepPlaceAtEnd(p, false);
    throw;
  }
  KeepPlaceAtEnd(p, true);
}

void RunProgram(Player& p, const std::optional<std::string>& config_argument) {
  auto& pc = p.pc;
  // The calibration comes before anything that can wait or sound; the kit has already found
  // the adapter and the mouse when the machine was built.
  pc.clock().CalibrateDelay();
  InitialiseHelp(p);

  pc.kit().CursorOff();
  SetTextColours(p, 7, 0);
  pc.console().ClrScr();

  CheckProgramFile(p);
  ConfigureCourse(p, config_argument);

  pc.kit().CursorOff();
  RunCourse(p);

  pc.kit().CursorOn();
  SetTextColours(p, 7, 0);
  pc.host().KeepFinalScreen(pc.display().visible(), pc.display().shape());
  pc.console().ClrScr();
}

std::string RuntimeErrorText(const IoError& error) {
  return "Runtime error " + std::to_string(error.code);
}

void ReportRuntimeError(Player& p, const IoError& error) {
  // The runtime writes to the screen the learner sees, whatever page the kit was drawing on.
  p.pc.kit().ActivateVisibleScreen();
  p.pc.console().WriteLine(RuntimeErrorText(error));
}

}  // namespace docenta
