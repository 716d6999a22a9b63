#pragma once
// Showing a text line: inline codes, hot words and the typing effects.
namespace docenta {

struct Player;

void WriteTextLine(Player& p);

}  // namespace docenta
