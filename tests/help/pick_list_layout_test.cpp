// Where the pick list goes: the worked layouts, placements by column, clipping at the bottom
// row, and items too wide for the screen.
#include "help/pick_list_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace docenta::help {
namespace {

// A case gives the items by their lengths and a function that changes the default settings, then
// the expected frame in the order left, top, right, bottom, followed by text width, item rows and
// whether the list scrolls.
struct LayoutCase {
  const char* name;
  std::vector<int> item_lengths;
  std::function<void(PickListSettings&)> settings;
  int left, top, right, bottom, width, rows;
  bool scrolls;
};

std::vector<std::string> ItemsOf(const std::vector<int>& lengths) {
  std::vector<std::string> items;
  for (int n : lengths) items.push_back(std::string(static_cast<std::size_t>(n), 'a'));
  return items;
}

// The parentheses matter: they make count copies of length, where braces would make a list of the
// two numbers.
std::vector<int> Lengths(int count, int length) { return std::vector<int>(count, length); }

// Stands for "no change"; an empty std::function would throw when the test calls it.
void Defaults(PickListSettings&) {}

class PickListLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PickListLayouts, PlacesTheFrame) {
  const LayoutCase& c = GetParam();
  PickListSettings s = PickListDefaults(true);
  c.settings(s);
  const PickListLayout l = LayOutPickList(s, ItemsOf(c.item_lengths), 25);
  EXPECT_EQ(l.left, c.left);
  EXPECT_EQ(l.top, c.top);
  EXPECT_EQ(l.right, c.right);
  EXPECT_EQ(l.bottom, c.bottom);
  EXPECT_EQ(l.width, c.width);
  EXPECT_EQ(l.rows, c.rows);
  EXPECT_EQ(l.scrolls, c.scrolls);
  // These limits hold for whatever a case expects, so a new case cannot pin a frame that leaves
  // the screen.
  EXPECT_GE(l.left, 1);
  EXPECT_LE(l.right, 80);
  EXPECT_LE(l.bottom, 25);
}

// The width W is the longest item plus 1, the frame is D = W + 6 columns wide and its bottom is
// top + rows + 1. At top row 20 that leaves 25 - 20 - 1 = 4 item rows. From column 60 there are 21
// columns left, so W is cut to 15; from column 78 the frame moves left to 75 to keep its least
// width of 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListLayouts,
    ::testing::Values(
        // W = 12 + 1, D = 19: (80 - 19) div 2 = 30.
        LayoutCase{"ThreeItemsCentred", {5, 12, 9}, Defaults, 30, 7, 48, 11, 13, 3, false},
        LayoutCase{"TwentyItemsShowTen", Lengths(20, 7), Defaults, 33, 7, 46, 18, 8, 10, true},
        LayoutCase{"TenItemsDoNotScroll", Lengths(10, 7), Defaults, 33, 7, 46, 18, 8, 10, false},
        LayoutCase{"EndingOnTheLastRow", Lengths(10, 7),
                   [](PickListSettings& s) { s.top_row = 20; }, 33, 20, 46, 25, 8, 4, true},
        LayoutCase{"FittingTheLastRowExactly", Lengths(4, 7),
                   [](PickListSettings& s) { s.top_row = 20; }, 33, 20, 46, 25, 8, 4, false},
        LayoutCase{"LeftColumn",
                   {5, 12, 9},
                   [](PickListSettings& s) { s.column = 5; },
                   5,
                   7,
                   23,
                   11,
                   13,
                   3,
                   false},
        LayoutCase{"RightColumn",
                   {5, 12, 9},
                   [](PickListSettings& s) {
                     // The column is now the frame's right edge: 70 - 19 + 1 = 52 is the left one.
                     s.column = 70;
                     s.column_is_left = false;
                   },
                   52,
                   7,
                   70,
                   11,
                   13,
                   3,
                   false},
        LayoutCase{"GivenWidthAndRows", Lengths(5, 3),
                   [](PickListSettings& s) {
                     // The given width replaces the measured one: D = 26 and (80 - 26) div 2 = 27.
                     // Three rows for five items make the list scroll.
                     s.item_width = 20;
                     s.visible_rows = 3;
                   },
                   27, 7, 52, 11, 20, 3, true},
        LayoutCase{"TooWideIsCutToTheScreen", {100}, Defaults, 1, 7, 80, 9, 74, 1, false},
        LayoutCase{"TooWideFromALeftColumn",
                   {30},
                   [](PickListSettings& s) { s.column = 60; },
                   60,
                   7,
                   80,
                   9,
                   15,
                   1,
                   false},
        LayoutCase{"TooNearTheRightEdge",
                   {4},
                   [](PickListSettings& s) { s.column = 78; },
                   75,
                   7,
                   80,
                   9,
                   0,
                   1,
                   false},
        // No items: a box of one text column and no item rows.
        LayoutCase{"NoItems", {}, Defaults, 36, 7, 42, 8, 1, 0, false},
        LayoutCase{"TopRowOnTheLastRow", Lengths(3, 4), [](PickListSettings& s) { s.top_row = 25; },
                   34, 24, 44, 25, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The items past the 255th are left out of the count, and the window keeps its usual ten rows.
TEST(PickListLayout, OffersNoMoreThan255Items) {
  const PickListLayout l = LayOutPickList(PickListDefaults(true), ItemsOf(Lengths(300, 2)), 25);
  EXPECT_EQ(l.count, 255);
  EXPECT_EQ(l.rows, 10);
}

}  // namespace
}  // namespace docenta::help
