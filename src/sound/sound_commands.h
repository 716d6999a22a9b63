#pragma once
// The command families of this folder: music (P) and voice (V).
namespace docenta {

struct Player;

// Claims this folder's family letters in the dispatch table.
void RegisterSoundCommands(Player& p);

}  // namespace docenta
