#pragma once
// The command families of this folder: the button bar, help and hypertext (W).
namespace docenta {

struct Player;

// Claims this folder's family letters in the dispatch table.
void RegisterHelpCommands(Player& p);

}  // namespace docenta
