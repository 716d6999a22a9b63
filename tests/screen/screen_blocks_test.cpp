/*
 * Checks copying, moving, scrolling and restoring of screen rectangles against a patterned page.
 * The fixture fills the visible page and keeps a copy, so a test can tell which source cell landed
 * where, or that nothing changed. Saved screens come from numbered stores, which have to be filled
 * before a restore can use them.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/machine.h"
#include "support/fake_host.h"

namespace docenta::screen {
namespace {

using testing::FakeHost;
using Direction = ScreenKit::Direction;

class ScreenBlocksTest : public ::testing::Test {
 protected:
  // The characters run from code 48 to 122, so none is a blank and a blanked cell stands out.
  // Columns 75 apart share one: 1 and 76 both hold '1'.
  void SetUp() override {
    // Each cell tells its place: the column's letter, the row in the attribute.
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        page.Set(x, y, Cell{static_cast<std::uint8_t>('0' + x % 75), static_cast<std::uint8_t>(y)});
    before.CopyCellsFrom(page);
  }
  bool Unchanged() const {
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        if (!(page.Get(x, y) == before.Get(x, y))) return false;
    return true;
  }

  // The order of these members matters: pc is built on host, and kit and page refer into pc.
  FakeHost host;
  Machine pc{host, true};
  ScreenKit& kit = pc.kit();
  TextPage& page = pc.display().visible();
  TextPage before;
};

TEST_F(ScreenBlocksTest, RectanglesOffTheScreenOrTheWrongWayRoundAreRefused) {
  // Store 1 must exist, so that the restores below are refused for their rectangle and not for a
  // missing screen.
  kit.SaveScreen(1);
  const struct {
    int x1, y1, x2, y2;
  } refused[] = {{0, 1, 5, 5},   {1, 0, 5, 5},  {75, 1, 81, 5},
                 {1, 20, 5, 26}, {10, 5, 9, 6}, {10, 6, 12, 5}};
  for (const auto& r : refused) {
    kit.CopyScreenBlock(r.x1, r.y1, r.x2, r.y2, 1, 1);
    kit.MoveScreenBlock(r.x1, r.y1, r.x2, r.y2, 40, 10);
    kit.ScrollBlock(r.x1, r.y1, r.x2, r.y2, Direction::Left);
    kit.RestoreScreenBlock(1, r.x1, r.y1, r.x2, r.y2, 1, 1);
    kit.SlideRestoreBlock(1, Direction::Up, r.x1, r.y1, r.x2, r.y2, pc.clock());
  }
  EXPECT_TRUE(Unchanged());
  // A refused slide must not spend time on its animation either.
  EXPECT_EQ(host.now, 0);
}

TEST_F(ScreenBlocksTest, CopiesRunningOffTheScreenKeepWhatFits) {
  // Of the ten by three cells, six columns (75 to 80) and two rows (24 and 25) fit, so the corner
  // at 80,25 comes from 6,2.
  kit.CopyScreenBlock(1, 1, 10, 3, 75, 24);
  EXPECT_EQ(page.Get(80, 25), before.Get(6, 2));
  EXPECT_EQ(page.Get(75, 24), before.Get(1, 1));
  EXPECT_EQ(page.Get(74, 24), before.Get(74, 24));
}

TEST_F(ScreenBlocksTest, ScrollStepsBlankTheCellsTheyLeaveAndKeepTheirColours) {
  struct Case {
    Direction direction;
    int moved_to_x, moved_to_y, moved_from_x, moved_from_y, blank_x, blank_y;
  };
  const Case cases[] = {
      {Direction::Left, 10, 5, 11, 5, 12, 5},
      {Direction::Right, 12, 5, 11, 5, 10, 5},
      {Direction::Up, 10, 5, 10, 6, 10, 7},
      {Direction::Down, 10, 7, 10, 6, 10, 5},
  };
  for (const auto& c : cases) {
    // Starts from the full pattern again, as each scroll changes the page.
    page.CopyCellsFrom(before);
    kit.ScrollBlock(10, 5, 12, 7, c.direction);
    EXPECT_EQ(page.Get(c.moved_to_x, c.moved_to_y).ch,
              before.Get(c.moved_from_x, c.moved_from_y).ch);
    EXPECT_EQ(page.Get(c.blank_x, c.blank_y).ch, ' ');
    EXPECT_EQ(page.Get(c.blank_x, c.blank_y).attr, before.Get(c.blank_x, c.blank_y).attr);
    EXPECT_EQ(page.Get(13, 6), before.Get(13, 6));  // outside the rectangle
  }
}

TEST_F(ScreenBlocksTest, WipesWriteTheVisibleScreenEvenWithAHiddenPageActive) {
  kit.SaveScreen(2);
  kit.CreateVirtualScreen(3);
  kit.ActivateScreen(3);
  // Wipes the visible page after it was saved, so that only the restore can bring the pattern
  // back.
  page.Fill(Cell{});
  kit.SlideRestoreScreen(2, Direction::Right, pc.clock());
  EXPECT_TRUE(Unchanged());
  // The active hidden page still has its blank first cell, so the slide did not write there.
  EXPECT_EQ(pc.display().store(3)->Get(1, 1), (Cell{' ', 0x0E}));
}

}  // namespace
}  // namespace docenta::screen
