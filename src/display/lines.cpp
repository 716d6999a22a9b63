/*
 * Draws pointers, lines and rectangles from the arguments of a script command. HandleLines picks
 * the method by sub-letter and ignores unknown ones. The methods take their arguments in the order
 * the script gives them, so the Take calls must not be reordered. TakeColours puts the colours
 * into p.current_colours, which the drawing then reads; what is left there afterwards differs
 * between the methods.
 */
#include <cstring>
#include <string_view>

#include "display/display_commands.h"
#include "script/arguments.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr ColourPair kPointerColours{15, 12};
constexpr ColourPair kLineColours{15, 0};
constexpr ColourPair kFillColours{7, 0};

void RestoreColours(Player& p, ColourPair colours) {
  SetTextColours(p, colours.fore, colours.back);
}

// Gives '\0' for an unknown shape or direction. Shape 'A' with direction 'R' finds index 3 and so
// character 26.
char PointerCharacter(char shape, char direction) {
  constexpr const char* kDirections = "UDLR";
  // Both tables follow the order of kDirections; left and right look swapped because code page 437
  // has the right arrow at 26 and the left one at 27.
  constexpr char kArrows[] = {24, 25, 27, 26};
  constexpr char kTriangles[] = {30, 31, 17, 16};
  // strchr also finds the terminating zero, so '\0' would give index 4, past the end of both
  // tables.
  const char* found = direction == '\0' ? nullptr : std::strchr(kDirections, direction);
  if (found == nullptr) return '\0';
  const auto index = found - kDirections;
  if (shape == 'A') return kArrows[index];
  if (shape == 'T') return kTriangles[index];
  return '\0';
}

void Pointer(Player& p) {
  const ColourPair remembered = p.current_colours;
  // The shape and direction letters are taken as the family's sub-letter is.
  const char shape = TakeSubLetterUpToComma(p);
  const char direction = TakeSubLetterUpToComma(p);
  const NumberPair place = TakeNumberPair(p);
  p.pc.kit().ScreenGotoXY(place.first, place.second);
  TakeColours(p, kPointerColours.fore, kPointerColours.back);
  const char mark = PointerCharacter(shape, direction);
  // An unknown mark writes nothing, but its arguments are taken and the cursor has moved. The
  // length of 1 is given because mark has no terminator.
  if (mark != '\0') p.pc.console().Write(std::string_view(&mark, 1));
  RestoreColours(p, remembered);
}

void HorizontalLine(Player& p) {
  const ColourPair remembered = p.current_colours;
  // The pairs cut across the meaning: x1 and y come first, then x2 with the line style.
  const auto [x1, y] = TakeNumberPair(p);
  const auto [x2, style] = TakeNumberPair(p);
  TakeColours(p, kLineColours.fore, kLineColours.back);
  p.pc.kit().HorizLine(x1, x2, y, p.current_colours.fore, p.current_colours.back, style);
  RestoreColours(p, remembered);
}

void VerticalLine(Player& p) {
  const ColourPair remembered = p.current_colours;
  const auto [x, y1] = TakeNumberPair(p);
  const auto [y2, style] = TakeNumberPair(p);
  TakeColours(p, kLineColours.fore, kLineColours.back);
  p.pc.kit().VertLine(x, y1, y2, p.current_colours.fore, p.current_colours.back, style);
  RestoreColours(p, remembered);
}

struct Rectangle {
  int x1, y1, x2, y2;
};

Rectangle TakeRectangle(Player& p) {
  const NumberPair top_left = TakeNumberPair(p);
  const NumberPair bottom_right = TakeNumberPair(p);
  return Rectangle{top_left.first, top_left.second, bottom_right.first, bottom_right.second};
}

void FilledRectangle(Player& p) {
  const Rectangle r = TakeRectangle(p);
  const std::uint8_t character = TakeNumber(p);
  TakeColours(p, kFillColours.fore, kFillColours.back);
  p.pc.kit().FillArea(r.x1, r.y1, r.x2, r.y2, character, p.current_colours.fore,
                      p.current_colours.back);
  // Goes back to the normal colours, not to those in force before the command as the pointer and
  // the lines do.
  RestoreColours(p, p.normal_colours);
}

void RecolouredRectangle(Player& p) {
  const Rectangle r = TakeRectangle(p);
  // Nothing is restored here: the colours taken stay the text colours after the command.
  TakeColours(p, p.normal_colours.fore, p.normal_colours.back);
  p.pc.kit().AttrArea(r.x1, r.y1, r.x2, r.y2, p.current_colours.fore, p.current_colours.back);
}

}  // namespace

void HandleLines(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'P':
      Pointer(p);
      break;
    case 'H':
      HorizontalLine(p);
      break;
    case 'V':
      VerticalLine(p);
      break;
    case 'F':
      FilledRectangle(p);
      break;
    case 'S':
      RecolouredRectangle(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
