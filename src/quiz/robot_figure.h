#pragma once
// The robot beside the panel of a type R question.
namespace docenta {

struct Player;

// Twelve rows from column 16, row 11, in yellow on black.
void DrawRobotFigure(Player& p);

}  // namespace docenta
