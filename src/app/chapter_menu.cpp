/*
 * Alternates between the chapter menu and the chapter picked from it until a choice falls outside
 * the menu's entries. The choice is kept from round to round, so ShowMenu is given the last pick
 * again, and the whole menu screen is redrawn after each chapter returns.
 */
#include "app/chapter_menu.h"

#include <memory>
#include <string>

#include "app/resume_course.h"
#include "menu/menu_command.h"
#include "menu/menu_component.h"
#include "screen/machine.h"
#include "script/chapter_loop.h"
#include "script/control_commands.h"
#include "script/player.h"

namespace docenta {
namespace {

void ShowMenuScreen(Player& p, const menu::ChapterMenu& cm) {
  const formats::MenuDefinition& d = cm.definition;
  p.pc.console().TextBackground(d.screen_back);
  p.pc.console().ClrScr();
  // ShowTitleBar is passed only the player, so the colours and heading travel in script_line as
  // "fore,back,heading", for example "15,1,Basics".
  p.script_line =
      std::to_string(d.heading_fore) + "," + std::to_string(d.heading_back) + "," + d.heading;
  ShowTitleBar(p);
}

}  // namespace

void RunChapterMenu(Player& p, std::int16_t first_choice) {
  // Held here as well: nothing a chapter does may take the menu away while it is shown.
  const std::shared_ptr<menu::ChapterMenu> cm = p.chapter_menu;
  if (!cm) return;
  std::int16_t choice = first_choice > 0 ? first_choice : 1;
  bool picked = first_choice > 0;
  if (!picked) ShowMenuScreen(p, *cm);
  for (;;) {
    if (!picked) {
      std::int16_t result = 0;
      menu::ShowMenu(p.pc, cm->record, false, choice, result);
    }
    picked = false;
    const auto& chapters = cm->definition.entries;
    // Choices count from 1: with 5 entries, 3 runs chapters[2], while 0 or 6 ends the loop. The
    // test for less than 1 comes first, so a negative choice is never cast to a huge index.
    if (choice < 1 || static_cast<std::size_t>(choice) > chapters.size()) return;
    p.current_file_name = chapters[static_cast<std::size_t>(choice) - 1].chapter;
    EnterChapter(p, choice);
    RunChapter(p);
    ShowMenuScreen(p, *cm);
  }
}

}  // namespace docenta
