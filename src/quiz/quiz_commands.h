#pragma once
// The command families of this folder: questions, multiple-choice blocks, quizzes and tests (Q).
namespace docenta {

struct Player;

// Claims this folder's family letters in the dispatch table.
void RegisterQuizCommands(Player& p);

}  // namespace docenta
