/*
 * Runs one chapter from opening to closing, reading a line at a time and choosing its treatment by
 * its first character. The script line is shared state: each stage erases what it has used, so a
 * command family receives the line without its mark and family letter. The sub-letter functions
 * continue from there and differ in how much they erase. The loop ends through end_of_chapter,
 * which reading or a command may set.
 */
#include "script/chapter_loop.h"

#include <string>

#include "script/chapter_file.h"
#include "script/command_families.h"
#include "script/player.h"
#include "script/text_line.h"

namespace docenta {
namespace {

constexpr char kCommandMark = '#';
constexpr char kLiteralMark = '{';
constexpr char kPageMark = '%';
constexpr unsigned char kPageMarkByte = 136;
constexpr std::size_t kLiteralWidth = 80;
constexpr std::uint8_t kLiteralFore = 14, kLiteralBack = 0;

void WriteLiteralLine(Player& p) {
  p.script_line.erase_front(1);
  auto& kit = p.pc.kit();
  kit.SetWriteColours(kLiteralFore, kLiteralBack);
  kit.WriteLineHere(p.script_line.substr(0, kLiteralWidth));
  p.script_line.clear();
}

}  // namespace

void RunChapter(Player& p) {
  p.end_of_chapter = false;
  LocateChapter(p);
  OpenChapter(p);
  if (p.end_of_chapter) return;  // a file of another kind: it was never opened
  while (!p.end_of_chapter) {
    ReadScriptLine(p);
    // A line that came with the end flag is still interpreted. Without this test, an undelivered
    // line, being empty, would move the cursor down a row.
    if (!p.chapter.no_line) InterpretLine(p);
  }
  CloseChapter(p);
}

void InterpretLine(Player& p) {
  auto& kit = p.pc.kit();
  p.line_start.x = static_cast<std::uint8_t>(kit.ScreenWhereX());
  p.line_start.y = static_cast<std::uint8_t>(kit.ScreenWhereY());
  if (p.script_line.empty()) {
    ++p.line_start.y;
    kit.ScreenGotoXY(p.line_start.x, p.line_start.y);
    return;
  }
  // Unsigned, because byte 136 would be negative in a signed char and never match kPageMarkByte.
  const auto first = static_cast<unsigned char>(p.script_line.front());
  if (first == kCommandMark) {
    CommandDispatcher(p);
  } else if (first == kLiteralMark) {
    WriteLiteralLine(p);
  } else if (first == kPageMark || first == kPageMarkByte) {
    ++p.page_counter;
  } else {
    WriteTextLine(p);
  }
}

void CommandDispatcher(Player& p) {
  p.script_line.erase_front(1);
  // A lone "#" does nothing and is not reported to the host.
  if (p.script_line.empty()) return;
  p.pc.host().CommandRun();
  const char family = p.script_line.front();
  p.script_line.erase_front(1);
  if (family == 'X') {
    p.end_of_chapter = true;
    return;
  }
  RunFamily(p, family);
}

char TakeSubLetterUpToComma(Player& p) {
  if (p.script_line.empty()) return '\0';
  const char sub_letter = p.script_line.front();
  const std::size_t comma = p.script_line.find(',');
  // "A,5" leaves "5"; without a comma the line stays whole, letter included.
  if (comma != std::string::npos) p.script_line.erase_front(comma + 1);
  return sub_letter;
}

char TakeSubLetterOrClear(Player& p) {
  if (p.script_line.empty()) return '\0';
  const char sub_letter = p.script_line.front();
  const std::size_t comma = p.script_line.find(',');
  if (comma != std::string::npos) {
    p.script_line.erase_front(comma + 1);
  } else {
    p.script_line.clear();
  }
  return sub_letter;
}

char TakeSubLetter(Player& p) {
  if (p.script_line.empty()) return '\0';
  const char sub_letter = p.script_line.front();
  // Only the letter goes: "A,5" leaves ",5".
  p.script_line.erase_front(1);
  return sub_letter;
}

}  // namespace docenta
