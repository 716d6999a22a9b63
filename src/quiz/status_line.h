#pragma once
// The line of key help on row 25 under every selection of the question screens.
#include <string_view>

namespace docenta {

struct Player;

// The multiple-choice block's text has two blanks after the first full stop, the quiz's and
// the test's three.
inline constexpr std::string_view kChoiceStatusText =
    "SPACEBAR or MOUSE to move Cursor.  Letter, ENTER or MOUSE button to select.";
inline constexpr std::string_view kQuizStatusText =
    "SPACEBAR or MOUSE to move Cursor.   Letter, ENTER or MOUSE button to select.";

// Centred in 80 columns of blanks, yellow on red.
void WriteStatusLine(Player& p, std::string_view text);

}  // namespace docenta
