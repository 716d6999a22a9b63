#include "help/page_back.h"

#include "screen/machine.h"
#include "script/chapter_file.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr int kTextPageBackColumn = 20, kTextPageBackRow = 12;

void CompiledPageBack(Player& p) {
  const int page = p.page_counter - 1;
  // A header whose table stops short of the pages passed has no start for that page.
  if (page > p.tables.page_count) return;
  p.page_counter = static_cast<std::int16_t>(page);
  SeekChapter(p, p.tables.page_table[static_cast<std::size_t>(page)]);
}

void TextPageBack(Player& p) {
  const int wanted = p.page_counter - 1;
  p.pc.kit().ScreenGotoXY(kTextPageBackColumn, kTextPageBackRow);
  RewindChapter(p);
  int markers = 0;
  do {
    ReadScriptLine(p);
    if (p.chapter.no_line) {
      // The interpreter also counts lines that merely begin with a marker, which this search
      // does not: it can run out of lines. Then the reader starts the chapter over instead of
      // ending it.
      RewindChapter(p);
      p.end_of_chapter = false;
      p.page_counter = 0;
      return;
    }
    if (p.script_line == "%") ++markers;
  } while (markers != wanted);
  p.page_counter = static_cast<std::int16_t>(markers);
}

}  // namespace

void PageBack(Player& p) {
  if (p.page_counter <= 1) return;
  if (p.chapter_is_compiled) {
    CompiledPageBack(p);
  } else {
    TextPageBack(p);
  }
}

}  // namespace docenta
