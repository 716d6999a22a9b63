#pragma once
// Every command family of the player, registered in one place for main and for tests.
namespace docenta {

struct Player;

void RegisterAllFamilies(Player& p);

}  // namespace docenta
