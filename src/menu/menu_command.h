#pragma once
// The menu command (#M): reads a menu definition and sets up the chapter menu.
#include <array>
#include <cstdint>
#include <memory>

#include "formats/menu_file.h"
#include "menu/menu_component.h"
#include "screen/fixed_string.h"

namespace docenta {

struct Player;

namespace menu {

struct ChapterMenu {
  MenuRecord record;
  std::uint8_t chapter_count = 0;                 // N, 0..9
  std::array<FixedString<12>, 10> chapter_names;  // 1..N
  FixedString<40> heading;
  std::uint8_t heading_fore = 0;
  std::uint8_t heading_back = 0;
  std::uint8_t screen_back = 0;
  formats::MenuDefinition definition;  // what it was made from, kept with a learner's place
};

// The chapter menu of a definition of at most formats::kMenuMaxChapters chapters.
std::unique_ptr<ChapterMenu> MakeChapterMenu(Player& p, const formats::MenuDefinition& d);

}  // namespace menu

void HandleMenuCommand(Player& p);  // #M
void RegisterMenuCommands(Player& p);

}  // namespace docenta
