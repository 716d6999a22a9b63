#pragma once
// The #W command: a bar of buttons on the bottom row (CONTINUE, and by the command's letters
// QUIT, HELP and PAGEBACK, then every hot word shown since the last bar) that the learner
// moves along and activates until a button ends it.
namespace docenta {

struct Player;

void HandleButtonBar(Player& p);

}  // namespace docenta
