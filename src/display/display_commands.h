#pragma once
// The display families: boxes (#B), lines and marks (#H), clearing (#E).
namespace docenta {

struct Player;

void HandleBoxes(Player& p);  // #B
void HandleLines(Player& p);  // #H
void HandleErase(Player& p);  // #E

void RegisterDisplayCommands(Player& p);

}  // namespace docenta
