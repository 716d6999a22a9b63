#pragma once
// The menu command (#M): reads a menu definition and sets up the chapter menu.
#include <cstdint>
#include <memory>

#include "formats/menu_file.h"
#include "menu/menu_component.h"

namespace docenta {

struct Player;

namespace menu {

struct ChapterMenu {
  MenuRecord record;  // the menu as the menu component shows it, items 1..N and the quit item
  // What it was made from: the heading, the screen's colours and the chapters of items 1..N,
  // and what a learner's place keeps of the menu.
  formats::MenuDefinition definition;
};

// The chapter menu of a definition of at most formats::kMenuMaxChapters chapters whose texts
// keep to the menu file's capacities (as its readers give them).
std::unique_ptr<ChapterMenu> MakeChapterMenu(Player& p, const formats::MenuDefinition& d);

}  // namespace menu

void HandleMenuCommand(Player& p);  // #M
void RegisterMenuCommands(Player& p);

}  // namespace docenta
