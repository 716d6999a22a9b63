/*
 * Checks how a single key acts on a laid-out menu, without screen or keyboard. The tests build a
 * MenuLayout through LayOutMenu, pass it to ActOnMenuKey with a key, the current item and a hook
 * code, and examine the outcome: the new choice, whether the menu ends, and its result. No state
 * is kept between calls, so a sequence of keys has to feed the returned choice back in. The tables
 * list key, starting item and expected item, which makes their rows independent of one another.
 */
#include "menu/menu_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keyboard.h"

namespace docenta::menu {
namespace {

namespace key = screen::key;

// Builds the code that ActOnMenuKey takes, not a scan code. It relies on the codes from F1 to F10
// being consecutive.
constexpr std::uint8_t F(int k) { return static_cast<std::uint8_t>(key::kF1 + k - 1); }

// Goes through the real layout for a screen of 25 rows, so the tests meet the pick style and
// column count after normalisation, not the raw ones passed here. Ten items with kPickByNumber,
// for instance, arrive as a function-key menu.
MenuLayout Layout(std::vector<std::string> items, int columns, std::uint8_t pick_style,
                  bool escape_allowed = true) {
  MenuRecord m;
  InitMenuRecord(m, true);
  for (std::size_t i = 0; i < items.size(); ++i) m.items[i + 1] = items[i];
  m.count = static_cast<std::int16_t>(items.size());
  m.columns = static_cast<std::uint8_t>(columns);
  m.pick_style = pick_style;
  m.escape_allowed = escape_allowed;
  return LayOutMenu(m, 25);
}

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

struct Move {
  std::uint8_t key;
  int from;
  int to;
};

// Starts afresh from m.from for each row and also requires that the menu goes on. The unary plus
// prints the key as a number; a std::uint8_t would be streamed as a character.
void ExpectMoves(const MenuLayout& l, const std::vector<Move>& moves, const char* what) {
  for (const Move& m : moves) {
    const MenuKeyOutcome o = ActOnMenuKey(l, m.key, static_cast<std::int16_t>(m.from), 0);
    EXPECT_EQ(o.choice, m.to) << what << ": key " << +m.key << " from " << m.from;
    EXPECT_FALSE(o.ends) << what << ": key " << +m.key << " from " << m.from;
  }
}

// The rows are 1 2 3, 4 5 6 and 7. Down from the foot of a column goes to the top of the next, so
// 7 leads to 2, 5 to 3, and 6 wraps to 1; Up runs the same path backwards. Left and Right follow
// the item numbers and wrap at both ends, and Space acts as Right.
TEST(MenuKeys, ThreeColumnsSevenItems) {
  const MenuLayout l = Layout(Items(7), 3, kPickByMoving);
  ExpectMoves(l,
              {
                  {key::kDown, 7, 2},
                  {key::kDown, 6, 1},
                  {key::kDown, 5, 3},
                  {key::kDown, 1, 4},
                  {key::kDown, 4, 7},
                  {key::kUp, 1, 6},
                  {key::kUp, 2, 7},
                  {key::kUp, 3, 5},
                  {key::kUp, 7, 4},
                  {key::kRight, 7, 1},
                  {key::kSpace, 3, 4},
                  {key::kLeft, 1, 7},
                  {key::kLeft, 4, 3},
                  {key::kHome, 5, 1},
                  {key::kEnd, 2, 7},
              },
              "3x7");
}

TEST(MenuKeys, UpAndDownWalkEveryItemColumnByColumn) {
  const MenuLayout l = Layout(Items(7), 3, kPickByMoving);
  std::vector<int> down_order;
  std::int16_t c = 1;
  // The item is recorded before the key is pressed, so after seven rounds the list holds seven
  // items and c is the one after them, back at 1.
  for (int i = 0; i < 7; ++i) {
    down_order.push_back(c);
    c = ActOnMenuKey(l, key::kDown, c, 0).choice;
  }
  EXPECT_EQ(down_order, (std::vector<int>{1, 4, 7, 2, 5, 3, 6}));
  EXPECT_EQ(c, 1);
}

// With fewer items than columns there is one row: up and down step along it and wrap.
TEST(MenuKeys, FewerItemsThanColumnsStayInRange) {
  const MenuLayout l = Layout(Items(2), 3, kPickByMoving);
  ExpectMoves(l, {{key::kDown, 1, 2}, {key::kDown, 2, 1}, {key::kUp, 1, 2}, {key::kUp, 2, 1}},
              "3 columns, 2 items");
  // A lone item has to lead back to itself; a plain step of four columns would leave the range
  // 1..count.
  const MenuLayout single = Layout(Items(1), 4, kPickByMoving);
  ExpectMoves(single, {{key::kDown, 1, 1}, {key::kUp, 1, 1}}, "4 columns, 1 item");
}

// Unlike the arrow keys, the mouse does not wrap: down from item 4 and up from item 1 stay where
// they are.
TEST(MenuKeys, MouseInOneColumn) {
  const MenuLayout l = Layout(Items(4), 1, kPickByMoving);
  ExpectMoves(l,
              {
                  {key::kMouseDown, 1, 2},
                  {key::kMouseDown, 4, 4},
                  {key::kMouseUp, 3, 2},
                  {key::kMouseUp, 1, 1},
                  {key::kMouseLeft, 3, 2},  // in one column every item is "not the first"
                  {key::kMouseLeft, 1, 1},
                  {key::kMouseRight, 1, 1},  // and every item is the last of its row
                  {key::kMouseRight, 3, 3},
              },
              "one column");
}

// The mouse stops at the edges of the grid 1 2 3, 4 5 6, 7. Down from 5 would be item 8, which
// does not exist, so the bar stays; down from 4 reaches 7. Left from 4 does not slip back to 3 in
// the row above.
TEST(MenuKeys, MouseInThreeColumnsStaysInItsRow) {
  const MenuLayout l = Layout(Items(7), 3, kPickByMoving);
  ExpectMoves(l,
              {
                  {key::kMouseRight, 1, 2},
                  {key::kMouseRight, 3, 3},
                  {key::kMouseRight, 7, 7},
                  {key::kMouseLeft, 4, 4},
                  {key::kMouseLeft, 5, 4},
                  {key::kMouseDown, 5, 5},
                  {key::kMouseDown, 4, 7},
                  {key::kMouseUp, 2, 2},
                  {key::kMouseUp, 6, 3},
              },
              "3x7 mouse");
}

TEST(MenuKeys, EnterAndLeftButtonChooseTheHighlightedItem) {
  const MenuLayout l = Layout(Items(3), 1, kPickByNumber);
  for (std::uint8_t k : {key::kEnter, key::kMouseLeftButton}) {
    // The hook code 9 must not show through: a menu ended by a choice reports 0.
    const MenuKeyOutcome o = ActOnMenuKey(l, k, 2, 9);
    EXPECT_TRUE(o.ends);
    EXPECT_EQ(o.choice, 2);
    EXPECT_EQ(o.result, 0);
  }
}

// Where leaving is allowed, both keys end the menu with result 1 and keep the current item. Where
// it is not, they move the bar to the last item, here 5, and the menu goes on.
TEST(MenuKeys, EscapeAndRightButton) {
  const MenuLayout leave = Layout(Items(5), 1, kPickByNumber, true);
  const MenuLayout stay = Layout(Items(5), 1, kPickByNumber, false);
  for (std::uint8_t k : {key::kEsc, key::kMouseRightButton}) {
    const MenuKeyOutcome left = ActOnMenuKey(leave, k, 2, 0);
    EXPECT_TRUE(left.ends);
    EXPECT_EQ(left.choice, 2);
    EXPECT_EQ(left.result, 1);
    const MenuKeyOutcome moved = ActOnMenuKey(stay, k, 2, 0);
    EXPECT_FALSE(moved.ends);
    EXPECT_EQ(moved.choice, 5);
  }
}

// Key 0 is how a hook ends the menu. The hook's code becomes the result unchanged, negative values
// included, and the current item is kept.
TEST(MenuKeys, ClearedKeyEndsWithTheHookCode) {
  const MenuKeyOutcome o = ActOnMenuKey(Layout(Items(3), 1, kPickByMoving), 0, 3, -4);
  EXPECT_TRUE(o.ends);
  EXPECT_EQ(o.choice, 3);
  EXPECT_EQ(o.result, -4);
}

struct Pick {
  std::uint8_t key;
  int chosen;  // 0: nothing happens
};

// Zero can stand for "nothing happens" because items count from 1. In that case the bar must also
// stay at from.
void ExpectPicks(const MenuLayout& l, int from, const std::vector<Pick>& picks, const char* what) {
  for (const Pick& p : picks) {
    const MenuKeyOutcome o = ActOnMenuKey(l, p.key, static_cast<std::int16_t>(from), 0);
    if (p.chosen == 0) {
      EXPECT_FALSE(o.ends) << what << ": key " << +p.key;
      EXPECT_EQ(o.choice, from) << what << ": key " << +p.key;
    } else {
      EXPECT_TRUE(o.ends) << what << ": key " << +p.key;
      EXPECT_EQ(o.choice, p.chosen) << what << ": key " << +p.key;
      EXPECT_EQ(o.result, 0) << what << ": key " << +p.key;
    }
  }
}

TEST(MenuKeys, PickingByLabel) {
  // A label past the last item, such as 6 of five, picks nothing, and F1 is no substitute for 1 in
  // a numbered menu.
  ExpectPicks(Layout(Items(5), 1, kPickByNumber), 1,
              {{'3', 3}, {'5', 5}, {'6', 0}, {'0', 0}, {'A', 0}, {key::kF1, 0}}, "numbers");
  // Digits work beside the function keys but reach just nine items: 0 does not stand for the
  // tenth, which needs F10.
  ExpectPicks(Layout(Items(10), 1, kPickByNumber), 1,
              {{F(10), 10}, {F(1), 1}, {'9', 9}, {'1', 1}, {'0', 0}},
              "ten numbered items are function keys");
  ExpectPicks(Layout(Items(4), 1, kPickByFunctionKey), 1, {{F(4), 4}, {F(5), 0}, {'2', 2}},
              "function keys");
  // Twelve items use the letters A to L, so M is one too far, and neither digits nor function keys
  // apply.
  ExpectPicks(Layout(Items(12), 2, kPickByNumber), 1,
              {{'A', 1}, {'L', 12}, {'M', 0}, {'1', 0}, {key::kF1, 0}}, "letters");
  ExpectPicks(Layout(Items(3), 1, kPickByMoving), 1, {{'1', 0}, {'A', 0}, {'I', 0}, {key::kF1, 0}},
              "moving only");
}

// The letter compared is the first capital anywhere in the text, so "...Zebra" answers to Z. Three
// items share A, and the one found depends on where the bar stands: item 3 from 2, item 4 from 4,
// and item 1 from 5 after wrapping.
TEST(MenuKeys, CapitalLetterSearchStartsAtTheCurrentItem) {
  const MenuLayout l =
      Layout({"Apple", "Banana", "a cAt", "Avocado", "...Zebra"}, 1, kPickByCapital);
  struct Case {
    int from;
    std::uint8_t key;
    int chosen;
  };
  const Case cases[] = {
      {1, 'A', 1},               // the current item's own letter chooses it
      {2, 'A', 3},               // "a cAt": the first capital is the A
      {4, 'A', 4}, {5, 'A', 1},  // wraps past the last item
      {1, 'Z', 5}, {1, 'B', 2}, {3, 'Q', 0},
  };
  for (const Case& c : cases) {
    const MenuKeyOutcome o = ActOnMenuKey(l, c.key, static_cast<std::int16_t>(c.from), 0);
    EXPECT_EQ(o.ends, c.chosen != 0) << c.key << " from " << c.from;
    // Without a match the bar stays where it was, as with Q from item 3.
    EXPECT_EQ(o.choice, c.chosen != 0 ? c.chosen : c.from) << c.key << " from " << c.from;
  }
}

TEST(MenuKeys, OtherKeysAreIgnored) {
  const MenuLayout l = Layout(Items(3), 1, kPickByNumber);
  // The list in a range-for needs one element type, so the literals are written as std::uint8_t to
  // match the key constants.
  for (std::uint8_t k : {key::kTab, key::kPgUp, key::kPgDn, std::uint8_t{'x'}, std::uint8_t{255}}) {
    const MenuKeyOutcome o = ActOnMenuKey(l, k, 2, 0);
    EXPECT_FALSE(o.ends) << +k;
    EXPECT_EQ(o.choice, 2) << +k;
  }
}

}  // namespace
}  // namespace docenta::menu
