/*
 * Checks the geometry and texts that LayOutMenu works out from a MenuRecord before anything is
 * drawn. The tests start from the defaults of InitMenuRecord, change the fields under examination,
 * and lay the menu out for 25 rows. The layout carries the frame's edges, a place for each item,
 * and a copy of the record whose texts already have their labels and a common width. Several
 * expectations follow from one another: labels widen the items, the width decides how many columns
 * fit, and headings, frame and shadow decide how many rows remain for items.
 */
#include "menu/menu_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docenta::menu {
namespace {

// Fields a test does not set keep the colour defaults, among them frame style 5, gap 5 and picking
// by number. Labels therefore add to the width unless the test selects kPickByMoving.
MenuRecord Menu(const std::vector<std::string>& items) {
  MenuRecord m;
  InitMenuRecord(m, true);
  for (std::size_t i = 0; i < items.size(); ++i) m.items[i + 1] = items[i];
  m.count = static_cast<std::int16_t>(items.size());
  return m;
}

std::vector<std::string> Numbered(int n, const std::string& stem = "Item") {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back(stem + std::to_string(i));
  return items;
}

// The width is that of "Charlie8", 8. Text begins at left + gap + 2 = 31 + 3 + 2 = 36, and four
// items between two frame lines make six rows, 10..15.
TEST(MenuLayout, WorkedExampleFourItemsSingleFrame) {
  MenuRecord m = Menu({"Alpha", "Bravo1", "Charlie8", "Delt"});
  m.pick_style = kPickByMoving;
  m.frame_style = 1;
  m.gap = 3;
  m.top = 10;
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.width, 8);
  EXPECT_EQ(l.left, 31);
  EXPECT_EQ(l.right, 48);
  EXPECT_EQ(l.top, 10);
  EXPECT_EQ(l.bottom, 15);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(l.places[n].x, 36) << n;
    EXPECT_EQ(l.places[n].y, 10 + n) << n;
  }
  EXPECT_EQ(l.menu.items[1].str(), "Alpha   ");
  EXPECT_EQ(l.menu.items[3].str(), "Charlie8");
  EXPECT_FALSE(l.shadow);
}

// F1 to F9 are followed by two blanks so that their texts line up with the one after "F10 ". That
// makes four label characters plus one of text, a width of 5.
TEST(MenuLayout, TenNumberedItemsBecomeFunctionKeys) {
  const MenuLayout l = LayOutMenu(Menu(std::vector<std::string>(10, "x")), 25);
  EXPECT_EQ(l.pick_style, kPickByFunctionKey);
  EXPECT_EQ(l.width, 5);
  EXPECT_EQ(l.menu.items[1].str(), "F1  x");
  EXPECT_EQ(l.menu.items[9].str(), "F9  x");
  EXPECT_EQ(l.menu.items[10].str(), "F10 x");
}

TEST(MenuLayout, FewerThanTenFunctionKeyItemsHaveOneBlank) {
  MenuRecord m = Menu({"One", "Two"});
  m.pick_style = kPickByFunctionKey;
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.menu.items[1].str(), "F1 One");
  EXPECT_EQ(l.menu.items[2].str(), "F2 Two");
}

// Numbers reach to 9 items, function keys to 10 and letters to 26; a larger menu moves on to the
// next style and finally to kPickByMoving. A style that suits the count is kept, as letters are
// for 10 items, and an unknown value such as 5 or 200 means kPickByMoving.
TEST(MenuLayout, PickStyleNormalisation) {
  struct Case {
    int count;
    std::uint8_t style;
    int expected;
  };
  const Case cases[] = {
      {9, kPickByNumber, kPickByNumber},
      {10, kPickByNumber, kPickByFunctionKey},
      {10, kPickByLetter, kPickByLetter},
      {11, kPickByNumber, kPickByLetter},
      {11, kPickByFunctionKey, kPickByLetter},
      {26, kPickByNumber, kPickByLetter},
      {26, kPickByCapital, kPickByCapital},
      {27, kPickByLetter, kPickByMoving},
      {27, kPickByNumber, kPickByMoving},
      {3, 5, kPickByMoving},
      {3, 200, kPickByMoving},
  };
  for (const Case& c : cases) {
    MenuRecord m = Menu(Numbered(c.count));
    m.frame_style = 0;  // keep 27 items on the screen
    m.columns = 2;
    m.pick_style = c.style;
    EXPECT_EQ(LayOutMenu(m, 25).pick_style, c.expected) << c.count << " items, style " << +c.style;
  }
}

TEST(MenuLayout, ElevenToTwentySixItemsAreLettered) {
  MenuRecord m = Menu(Numbered(26, "t"));
  m.columns = 2;
  const MenuLayout l = LayOutMenu(m, 25);
  // Just the beginning is compared, because the shorter texts are padded to the common width.
  EXPECT_EQ(l.menu.items[1].str().substr(0, 4), "A t1");
  EXPECT_EQ(l.menu.items[26].str().substr(0, 5), "Z t26");
}

TEST(MenuLayout, MoreThanTwentySixItemsAreUnlabelled) {
  MenuRecord m = Menu(Numbered(27, "t"));
  m.columns = 3;
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.pick_style, kPickByMoving);
  EXPECT_EQ(l.width, 3);
  EXPECT_EQ(l.menu.items[1].str(), "t1 ");
  EXPECT_EQ(l.menu.items[27].str(), "t27");
}

// The limit of 40 covers label and text together, so "1 " costs the text its last two characters.
TEST(MenuLayout, LabelsAreCutToForty) {
  MenuRecord m = Menu({std::string(40, 'w')});
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.menu.items[1].str(), "1 " + std::string(38, 'w'));
}

// A is the room for the item cells, and a cell is one column wider than its text because of the
// marker. Cutting 36 characters to 33 to keep two columns is accepted, but cutting 40 to 33 is
// not, and a column is dropped instead.
TEST(MenuLayout, ColumnFitting) {
  struct Case {
    const char* what;
    int gap, frame, columns, item_length;
    int width, fitted_columns;
  };
  const Case cases[] = {
      // A = 79 - 10 - 1 = 68: two cells of 37 do not fit, two of 34 do: the items are cut.
      {"cut to fit", 5, 5, 2, 36, 33, 2},
      // Cutting would not be enough: fewer columns.
      {"fewer columns", 5, 5, 2, 40, 40, 1},
      {"three to two", 3, 1, 3, 30, 30, 2},
      // A = 79 - 40 - 2 = 37: not even one column fits, so one column as wide as there is room.
      {"one cut column", 20, 1, 1, 40, 36, 1},
      // Frame style 12 reads as 0: A = 79 - 2 * 2 = 75.
      {"no frame", 2, 12, 3, 24, 24, 3},
  };
  for (const Case& c : cases) {
    // One long item and two short ones, so that the size checks cover both cutting and padding to
    // the fitted width.
    MenuRecord m = Menu({std::string(c.item_length, 'q'), "r", "s"});
    m.pick_style = kPickByMoving;
    m.gap = static_cast<std::uint8_t>(c.gap);
    m.frame_style = static_cast<std::uint8_t>(c.frame);
    m.columns = static_cast<std::uint8_t>(c.columns);
    const MenuLayout l = LayOutMenu(m, 25);
    EXPECT_EQ(l.width, c.width) << c.what;
    EXPECT_EQ(l.columns, c.fitted_columns) << c.what;
    EXPECT_EQ(static_cast<int>(l.menu.items[1].size()), c.width) << c.what;
    EXPECT_EQ(static_cast<int>(l.menu.items[2].size()), c.width) << c.what;
  }
}

// A column count of 0 lays the items out one below the other, as 1 does.
TEST(MenuLayout, ZeroColumnsIsOne) {
  MenuRecord m = Menu({"a", "b"});
  m.columns = 0;
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.columns, 1);
  EXPECT_EQ(l.places[2].y, l.places[1].y + 1);
}

// A cell is 4 characters plus the marker column, so the texts start in columns 14, 19 and 24. Item
// 4 begins the second row and item 7 stands alone in the third. Entry 0 of both tables is a
// filler, as items count from 1.
TEST(MenuLayout, ItemsFillRowsLeftToRight) {
  MenuRecord m = Menu(Numbered(7, "i"));  // "1 i1": width 4
  m.columns = 3;
  m.frame_style = 2;
  m.gap = 2;
  m.top = 5;
  m.left = 10;
  const MenuLayout l = LayOutMenu(m, 25);
  ASSERT_EQ(l.width, 4);
  // Text column: left + gap + 1 + 1 (frame) + (c - 1) * 5.
  const int xs[] = {0, 14, 19, 24, 14, 19, 24, 14};
  const int ys[] = {0, 6, 6, 6, 7, 7, 7, 8};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(l.places[n].x, xs[n]) << n;
    EXPECT_EQ(l.places[n].y, ys[n]) << n;
  }
  EXPECT_EQ(l.right, 10 + 2 * 2 + 3 * 5 + 2);
  EXPECT_EQ(l.bottom, 5 + 5 - 1);
}

TEST(MenuLayout, HeadingRows) {
  struct Case {
    const char* title;
    const char* subtitle;
    int frame;
    // In all the cases below the first item row is title_row plus heading_rows, for example 6 + 4
    // = 10 for style 5 with both headings. Styles 1 and 7 also leave a blank row below the item
    // when there is a heading, which puts the bottom two rows under the item instead of one.
    int heading_rows, title_row, subtitle_row, first_item_row, bottom;
  };
  // Top 5 throughout; one item.
  const Case cases[] = {
      {"", "", 1, 0, 6, 7, 6, 7},     {"T", "", 1, 2, 6, 6, 8, 10},
      {"", "S", 1, 2, 6, 6, 8, 10},  // a lone subtitle takes the title's row
      {"T", "S", 1, 3, 6, 7, 9, 11},  {"", "", 5, 1, 6, 7, 7, 8},
      {"T", "", 5, 3, 6, 7, 9, 10},   {"", "S", 5, 3, 6, 7, 9, 10},  // not with the heading bar
      {"T", "S", 5, 4, 6, 7, 10, 11}, {"T", "S", 0, 3, 5, 6, 8, 9},
      {"T", "S", 7, 3, 6, 7, 9, 11},
  };
  for (const Case& c : cases) {
    MenuRecord m = Menu({"only"});
    m.title = c.title;
    m.subtitle = c.subtitle;
    m.frame_style = static_cast<std::uint8_t>(c.frame);
    m.top = 5;
    const MenuLayout l = LayOutMenu(m, 25);
    const std::string what =
        std::string("'") + c.title + "' '" + c.subtitle + "' frame " + std::to_string(c.frame);
    EXPECT_EQ(l.heading_rows, c.heading_rows) << what;
    EXPECT_EQ(l.title_row, c.title_row) << what;
    EXPECT_EQ(l.subtitle_row, c.subtitle_row) << what;
    EXPECT_EQ(l.places[1].y, c.first_item_row) << what;
    EXPECT_EQ(l.bottom, c.bottom) << what;
  }
}

TEST(MenuLayout, CentredVerticallyWhenTopIsZero) {
  MenuRecord m = Menu(Numbered(4));
  m.frame_style = 1;  // T = 6
  // Six rows from row 10 leave nine free above and ten below; the odd row goes underneath.
  EXPECT_EQ(LayOutMenu(m, 25).top, 10);
  m.frame_style = 6;  // T = 7, the bottom row of the 7 is the shadow
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.top, 10);
  // The bottom names the frame's last row and leaves out the shadow in row 16.
  EXPECT_EQ(l.bottom, 15);
  EXPECT_TRUE(l.shadow);
}

// At column 70 the right edge would fall on 87, and from row 22 the last line on 27. The items
// shift together with the frame: the first text still starts at left + gap + 2.
TEST(MenuLayout, MovedInsideTheScreenAtTheRightAndBottom) {
  MenuRecord m = Menu({"Alpha", "Bravo1", "Charlie8", "Delt"});
  m.pick_style = kPickByMoving;
  m.frame_style = 1;
  m.gap = 3;
  m.left = 70;
  m.top = 22;
  const MenuLayout l = LayOutMenu(m, 25);
  EXPECT_EQ(l.right, 80);
  EXPECT_EQ(l.left, 81 - 17);
  EXPECT_EQ(l.bottom, 25);
  EXPECT_EQ(l.top, 25 - 6);
  EXPECT_EQ(l.places[1].x, 64 + 3 + 2);
}

TEST(MenuLayout, TallMenuLosesItsLastItems) {
  MenuRecord m = Menu(Numbered(30));
  m.frame_style = 1;
  const MenuLayout plain = LayOutMenu(m, 25);
  // Two of the 25 rows go to the frame, so 23 of the 30 items remain, in rows 2..24. The count in
  // the layout is therefore the one to use, not the record's.
  EXPECT_EQ(plain.count, 23);
  EXPECT_EQ(plain.top, 1);
  EXPECT_EQ(plain.bottom, 25);
  EXPECT_EQ(plain.places[23].y, 24);

  m.title = "Heading";
  m.frame_style = 6;
  m.columns = 1;
  const MenuLayout headed = LayOutMenu(m, 25);
  // Three rows go to the heading (title, blank row, and the blank row below the items), two to the
  // frame and one to the shadow, which leaves 19 items. The frame ends in row 24 because the
  // shadow needs row 25.
  EXPECT_EQ(headed.count, 25 - 3 - 2 - 1);
  EXPECT_EQ(headed.bottom, 24);
}

// The shadow lies one column left of the frame, and a frame in column 1 has no room for it. Style
// 4 has no shadow wherever it stands.
TEST(MenuLayout, ShadowOnlyAwayFromTheLeftEdge) {
  MenuRecord m = Menu({"a"});
  m.frame_style = 8;
  m.left = 1;
  EXPECT_FALSE(LayOutMenu(m, 25).shadow);
  m.left = 2;
  EXPECT_TRUE(LayOutMenu(m, 25).shadow);
  m.frame_style = 4;
  EXPECT_FALSE(LayOutMenu(m, 25).shadow);
}

TEST(MenuLayout, DefaultsByScreenType) {
  MenuRecord colour;
  // Set before the call to show that InitMenuRecord leaves item texts alone; a record used again
  // keeps its old items until they are overwritten.
  colour.items[2] = "kept";
  InitMenuRecord(colour, true);
  EXPECT_EQ(colour.items[2].str(), "kept");
  EXPECT_EQ(colour.frame_style, 5);
  EXPECT_EQ(colour.gap, 5);
  EXPECT_EQ(colour.pick_style, kPickByNumber);
  EXPECT_TRUE(colour.escape_allowed);
  // Comparing the five colours as int vectors checks them in one go and prints them as numbers on
  // failure.
  EXPECT_EQ(std::vector<int>({colour.high_fore, colour.high_back, colour.norm_fore,
                              colour.norm_back, colour.frame_fore}),
            std::vector<int>({15, 4, 7, 1, 12}));
  MenuRecord mono;
  InitMenuRecord(mono, false);
  EXPECT_EQ(std::vector<int>(
                {mono.high_fore, mono.high_back, mono.norm_fore, mono.norm_back, mono.frame_fore}),
            std::vector<int>({15, 0, 7, 0, 15}));
}

}  // namespace
}  // namespace docenta::menu
