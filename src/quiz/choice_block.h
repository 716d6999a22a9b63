#pragma once
// The multiple-choice block #QM: the choices of a question written in the chapter, and the
// jumps between the question, the chosen answer's block and the place after the block.
namespace docenta {

struct Player;

// Called with the script line holding what follows "#QM,".
void MultipleChoiceCommand(Player& p);

}  // namespace docenta
