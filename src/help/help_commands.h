#pragma once
// The command families of this folder: the button bar, help and hypertext (W).
namespace docenta {

struct Player;

// Claims this folder's family letters in the dispatch table.
void RegisterHelpCommands(Player& p);

// Start-up's initialisation of this folder: the pick list's default settings.
void InitialiseHelp(Player& p);

}  // namespace docenta
