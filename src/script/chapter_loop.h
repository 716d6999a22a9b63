#pragma once
// Running a chapter line by line: the line kinds and the command dispatch.
namespace docenta {

struct Player;

void RunChapter(Player& p);
void InterpretLine(Player& p);
void CommandDispatcher(Player& p);

// How the families take their sub-letter from the front of the script line; each returns
// the sub-letter, or '\0' when nothing follows the family letter.
// A, B, H, Q, S: the sub-letter, then everything up to and including the first comma is
// removed; without a comma nothing is removed (the sub-letter stays in front).
char TakeSubLetterUpToComma(Player& p);
// E: the sub-letter, then everything up to and including the first comma, or the whole line
// when it holds no comma.
char TakeSubLetterOrClear(Player& p);
// G, N, O: the sub-letter alone is removed.
char TakeSubLetter(Player& p);

}  // namespace docenta
