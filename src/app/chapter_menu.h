#pragma once
// The chapter menu loop: shows the course's chapter menu and runs the chapters picked from it.
namespace docenta {

struct Player;

void RunChapterMenu(Player& p);

}  // namespace docenta
