#include "display/results_picture.h"

#include "script/player.h"

namespace docenta {

void DrawResultsPicture(Player& /*p*/) {}

}  // namespace docenta
