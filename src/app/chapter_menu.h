#pragma once
// The chapter menu loop: shows the course's chapter menu and runs the chapters picked from it.
#include <cstdint>

namespace docenta {

struct Player;

// first_choice > 0: that item's chapter runs before the menu is first shown (a learner going
// on where they left).
void RunChapterMenu(Player& p, std::int16_t first_choice = 0);

}  // namespace docenta
