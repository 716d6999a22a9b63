#pragma once
// The display families: boxes (#B), lines and marks (#H), clearing (#E), stored and ANSI
// screens (#G), screen stores, scrolling and block moves (#S), pictures and big letters (#A).
namespace docenta {

struct Player;

void HandleBoxes(Player& p);          // #B
void HandleLines(Player& p);          // #H
void HandleErase(Player& p);          // #E
void HandleStoredScreens(Player& p);  // #G
void HandleScreenStores(Player& p);   // #S
void HandlePictures(Player& p);       // #A

void RegisterDisplayCommands(Player& p);

}  // namespace docenta
