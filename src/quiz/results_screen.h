#pragma once
// The results screen after a scored quiz or test: the score out of ten as a bar against a
// scale, the results picture, and two comments chosen by the score, each of which may name a
// music or voice file to play instead.
#include <optional>
#include <string_view>

namespace docenta {

struct Player;

// 10 x right / total rounded to the nearest whole number, halves up; nothing for a total of 0.
std::optional<int> ResultScore(int total, int wrong);

// total items, wrong of them answered wrong; the comments are the player's ResultComments.
// A total of 0 shows the screen without a score: no bar, no comments, no sounds.
void ShowResults(Player& p, int total, int wrong);

// The end of a quiz or a test of kind (see results_log.h) that ran to its last item: a
// practice run clears the screen; a scored one logs its results and shows them.
void EndExercise(Player& p, std::string_view kind, bool practice, int total, int wrong);

}  // namespace docenta
