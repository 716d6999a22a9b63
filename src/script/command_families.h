#pragma once
// The dispatch table of the command families: one handler per family letter A..Z.
#include "script/player.h"

namespace docenta {

// Claims a family letter for a handler; a letter outside A..Z, X (the end of the chapter) or
// a letter that another family has claimed already is a fault of the program and throws
// std::logic_error.
void RegisterFamily(Player& p, char letter, CommandHandler handler);

// Runs the family's handler on what is left of the script line; a letter that names no
// family does nothing. The results screen plays its music and voice comments through this.
void RunFamily(Player& p, char letter);

}  // namespace docenta
