#pragma once
// The built-in picture of the results screen, shared by the picture command and the results
// screen of quizzes and tests.
namespace docenta {

struct Player;

// Draws the results picture at its fixed place (column 5, rows 4..22), keeping the colours of
// the cells it writes.
void DrawResultsPicture(Player& p);

}  // namespace docenta
