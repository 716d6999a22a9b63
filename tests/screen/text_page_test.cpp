/*
 * Checks how one page hands its changed cells and cursor to another, which marks the received
 * cells as changed in turn.
 */
#include "screen/text_page.h"

#include <gtest/gtest.h>

namespace docenta::screen {
namespace {

TEST(TextPage, TakingChangesCopiesOnlyTheChangedCellsAndTheCursorThenClearsTheMarks) {
  TextPage shown;
  shown.Fill({'s', 0x07});
  shown.ClearChanges();
  TextPage visible;
  visible.Fill({'v', 0x1F});
  // Starts from no marks, so only the two Set calls below count as changes.
  visible.ClearChanges();
  visible.Set(3, 2, {'A', 0x4E});
  // Coordinates count from 1, so this is the far corner of the 80 by 25 page.
  visible.Set(80, 25, {'Z', 0x70});
  visible.cursor_x = 12;
  visible.cursor_y = 7;

  visible.TakeChangesInto(shown);

  EXPECT_EQ(shown.Get(3, 2).ch, 'A');
  EXPECT_EQ(shown.Get(3, 2).attr, 0x4E);
  EXPECT_EQ(shown.Get(80, 25).ch, 'Z');
  EXPECT_EQ(shown.Get(1, 1).ch, 's');  // unchanged cells are not copied
  EXPECT_EQ(shown.cursor_x, 12);
  EXPECT_EQ(shown.cursor_y, 7);
  EXPECT_TRUE(shown.Changed(3, 2));
  EXPECT_FALSE(shown.Changed(1, 1));
  EXPECT_FALSE(visible.Changed(3, 2));
  EXPECT_FALSE(visible.Changed(80, 25));
}

}  // namespace
}  // namespace docenta::screen
