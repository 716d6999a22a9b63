/*
 * Advances through the chapter a line at a time and turns running out of lines into
 * end_of_chapter.
 */
#include "quiz/chapter_search.h"

#include "script/chapter_file.h"
#include "script/player.h"

namespace docenta {

bool ReadNextChapterLine(Player& p) {
  if (p.chapter_is_compiled) {
    CourseFile& file = p.chapter.compiled;
    // Tested before reading; the line is cleared so that no caller acts on the old one.
    if (file.IsOpen() && file.Position() >= file.Size()) {
      p.script_line.clear();
      p.end_of_chapter = true;
      return false;
    }
  }
  ReadScriptLine(p);
  if (p.chapter.no_line) {
    p.end_of_chapter = true;
    return false;
  }
  return true;
}

bool SkipPastMarker(Player& p, std::string_view marker) {
  while (ReadNextChapterLine(p)) {
    if (p.script_line == marker) return true;
  }
  return false;
}

}  // namespace docenta
