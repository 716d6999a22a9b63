/*
 * Writes one line of help text, centred over 80 columns, on row 25.
 */
#include "quiz/status_line.h"

#include "screen/text_helpers.h"
#include "script/player.h"

namespace docenta {

void WriteStatusLine(Player& p, std::string_view text) {
  p.pc.kit().WriteCentred(1, 80, 25, 14, 4, screen::CentreText(text, 80));
}

}  // namespace docenta
