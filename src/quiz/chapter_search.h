#pragma once
// Reading forward through the open chapter for the lines a question or a block awaits.
#include <string_view>

namespace docenta {

struct Player;

// Reads the next chapter line into the script line. At the end of the chapter file, in either
// form, there is no line: the chapter ends and false is returned, so that no search can keep
// reading past the end.
bool ReadNextChapterLine(Player& p);

// Reads and discards lines up to and including the line equal to marker; false when the
// chapter ended first.
bool SkipPastMarker(Player& p, std::string_view marker);

}  // namespace docenta
