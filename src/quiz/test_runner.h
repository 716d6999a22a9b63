#pragma once
// #QT,T: a multiple-choice test of up to ten questions, from a .TST file or from the compiled
// chapter.
namespace docenta {

struct Player;

// Called with the script line holding the test's name.
void RunTest(Player& p);

}  // namespace docenta
