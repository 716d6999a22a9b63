#pragma once
// #QT,Q: a matching quiz of up to ten pairs, from a .QIZ file or from the compiled chapter.
namespace docenta {

struct Player;

// Called with the script line holding the quiz's name.
void RunQuiz(Player& p);

}  // namespace docenta
