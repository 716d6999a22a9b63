#pragma once
// #P: plays the tune on the first line of a music file (.MUS).
namespace docenta {

struct Player;

// The script line holds the music file's name (its name part is used).
void HandleMusic(Player& p);

}  // namespace docenta
