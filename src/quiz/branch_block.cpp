/*
 * Plays one branch of a question and passes over the other. It only moves forward through the
 * chapter, so each step depends on where the last one stopped, and it gives up once the chapter
 * ends.
 */
#include "quiz/branch_block.h"

#include "quiz/chapter_search.h"
#include "script/chapter_loop.h"
#include "script/player.h"
#include "script/text_line.h"

namespace docenta {
namespace {

constexpr std::string_view kRightMarker = "&1";
constexpr std::string_view kWrongMarker = "&2";
constexpr std::string_view kEndMarker = "&3";

// Runs lines up to the marker; false when the chapter ended on the way.
bool RunLinesUntil(Player& p, std::string_view marker) {
  while (ReadNextChapterLine(p)) {
    if (p.script_line == marker) return true;
    if (!p.script_line.empty() && p.script_line.front() == '#') {
      CommandDispatcher(p);
      // The command itself may have ended the chapter.
      if (p.end_of_chapter) return false;
    } else {
      WriteTextLine(p);
    }
  }
  return false;
}

}  // namespace

void RunBranchBlock(Player& p, bool right) {
  if (!SkipPastMarker(p, right ? kRightMarker : kWrongMarker)) return;
  if (!RunLinesUntil(p, right ? kWrongMarker : kEndMarker)) return;
  // The right branch stops at "&2", so the wrong lines remain to be passed; the wrong branch has
  // already read "&3".
  if (right) SkipPastMarker(p, kEndMarker);
}

}  // namespace docenta
