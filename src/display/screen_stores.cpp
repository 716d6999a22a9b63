/*
 * Reads the arguments of the scrolling, screen-store and block commands and hands the work to the
 * screen kit. HandleScreenStores takes one letter and passes on to Scroll, Stores or Blocks;
 * Stores takes a second letter and may go on to RestoreWhole or RestorePart. The Take calls
 * consume the command's arguments as they go, so their order is the order in which the chapter
 * writes them. An unknown letter leads to no screen action.
 */
#include <optional>
#include <string>

#include "display/display_commands.h"
#include "script/arguments.h"
#include "script/chapter_loop.h"
#include "script/player.h"

namespace docenta {
namespace {

using Direction = screen::ScreenKit::Direction;

// A column pass waits after every column step, a row pass once after all its rows.
constexpr std::uint16_t kColumnStepMs = 5;
constexpr std::uint16_t kRowPassMs = 500;

std::optional<Direction> DirectionOf(char letter) {
  switch (letter) {
    case 'U':
      return Direction::Up;
    case 'D':
      return Direction::Down;
    case 'L':
      return Direction::Left;
    case 'R':
      return Direction::Right;
    default:
      return std::nullopt;
  }
}

struct Corners {
  int x1, y1, x2, y2;
};
// Two separate statements, because the first pair consumed must be the top left corner.
Corners TakeCorners(Player& p) {
  const NumberPair top_left = TakeNumberPair(p);
  const NumberPair bottom_right = TakeNumberPair(p);
  return {top_left.first, top_left.second, bottom_right.first, bottom_right.second};
}

// Each pass moves the cells by one column or row, a two-column or two-row step at a time. The
// left and up passes pull the column or row after the rectangle in; the right and down passes
// leave its last column or row alone.
void Scroll(Player& p) {
  const auto direction = DirectionOf(TakeSubLetterUpToComma(p));
  const Corners r = TakeCorners(p);
  const int count = TakeNumber(p);
  // An unknown direction is dropped only here, after its corners and count have been consumed.
  if (!direction) return;
  auto& kit = p.pc.kit();
  auto& clock = p.pc.clock();
  for (int pass = 0; pass < count; ++pass) {
    switch (*direction) {
      case Direction::Left:
        // For columns 5..7 the strips are 5-6, 6-7 and 7-8, so column 8, outside the rectangle,
        // takes part.
        for (int x = r.x1; x <= r.x2; ++x) {
          kit.ScrollBlock(x, r.y1, x + 1, r.y2, Direction::Left);
          clock.DelayMs(kColumnStepMs);
        }
        break;
      case Direction::Right:
        // Runs from the far side back: columns 5..7 give the single strip 5-6. A rectangle one or
        // two columns wide gives no step at all.
        for (int x = r.x2 - 2; x >= r.x1; --x) {
          kit.ScrollBlock(x, r.y1, x + 1, r.y2, Direction::Right);
          clock.DelayMs(kColumnStepMs);
        }
        break;
      case Direction::Up:
        for (int y = r.y1; y <= r.y2; ++y) kit.ScrollBlock(r.x1, y, r.x2, y + 1, Direction::Up);
        clock.DelayMs(kRowPassMs);
        break;
      case Direction::Down:
        for (int y = r.y2 - 2; y >= r.y1; --y)
          kit.ScrollBlock(r.x1, y, r.x2, y + 1, Direction::Down);
        clock.DelayMs(kRowPassMs);
        break;
    }
  }
}

void RestoreWhole(Player& p) {
  const char mode = TakeSubLetterUpToComma(p);
  const int n = TakeNumber(p);
  auto& kit = p.pc.kit();
  if (mode == 'N') {
    kit.RestoreScreen(n);
  } else if (const auto direction = DirectionOf(mode)) {
    kit.SlideRestoreScreen(n, *direction, p.pc.clock());
  }
}

void RestorePart(Player& p) {
  const char mode = TakeSubLetterUpToComma(p);
  const int n = TakeNumber(p);
  const Corners r = TakeCorners(p);
  auto& kit = p.pc.kit();
  if (mode == 'N') {
    // Only the direct restore has a target position to read; the sliding forms use the corners
    // alone.
    const NumberPair to = TakeNumberPair(p);
    kit.RestoreScreenBlock(n, r.x1, r.y1, r.x2, r.y2, to.first, to.second);
  } else if (const auto direction = DirectionOf(mode)) {
    kit.SlideRestoreBlock(n, *direction, r.x1, r.y1, r.x2, r.y2, p.pc.clock());
  }
}

// Store numbers are bytes; the kit does nothing for one outside 1..10.
void Stores(Player& p) {
  auto& kit = p.pc.kit();
  switch (TakeSubLetterUpToComma(p)) {
    case 'S':
      kit.SaveScreen(TakeNumber(p));
      break;
    case 'R':
      RestoreWhole(p);
      break;
    case 'P':
      RestorePart(p);
      break;
    case 'V': {
      // Taken once into a variable, since a second TakeNumber would consume the next argument
      // instead of giving the same store number.
      const int n = TakeNumber(p);
      kit.CreateVirtualScreen(n);
      kit.ActivateScreen(n);
      break;
    }
    case 'N':
      kit.ActivateVisibleScreen();
      break;
    case 'D':
      kit.DisposeScreen(TakeNumber(p));
      break;
    default:
      break;
  }
}

void Blocks(Player& p) {
  const char letter = TakeSubLetterUpToComma(p);
  // Checked before the corners are taken, so an unknown letter leaves the remaining arguments
  // unread.
  if (letter != 'C' && letter != 'D') return;
  const Corners r = TakeCorners(p);
  const NumberPair to = TakeNumberPair(p);
  auto& kit = p.pc.kit();
  if (letter == 'C') {
    kit.CopyScreenBlock(r.x1, r.y1, r.x2, r.y2, to.first, to.second);
  } else {
    kit.MoveScreenBlock(r.x1, r.y1, r.x2, r.y2, to.first, to.second);
  }
}

}  // namespace

void HandleScreenStores(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'S':
      Scroll(p);
      break;
    case 'K':
      Stores(p);
      break;
    case 'M':
      Blocks(p);
      break;
    default:
      break;
  }
}

}  // namespace docenta
