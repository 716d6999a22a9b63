#pragma once
// The text window of a test's introduction and of its hints.
#include "formats/test_file.h"

namespace docenta {

struct Player;

// Shows the block in a window until Enter, Esc, the right mouse button or a mouse move to the
// right. The console keeps the window's colours afterwards (yellow on red), as it always has:
// the next heading sets its own.
void ShowHintWindow(Player& p, const formats::HintBlock& block);

}  // namespace docenta
