#pragma once
// The inline question #QQ: typed answers judged on the spot (types R and B), answers that
// choose a branch of the chapter (types C and K) and a word typed letter by letter (type F).
namespace docenta {

struct Player;

// Called with the script line holding what follows "#QQ,".
void InlineQuestion(Player& p);

}  // namespace docenta
