/*
 * Draws the results picture over a screen full of marked cells and compares chosen rows byte by
 * byte. The marks show which cells the picture overwrites, trailing blanks included, and which it
 * leaves, and the shared attribute shows that it writes characters without touching colours.
 */
#include "display/results_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

class ResultsPictureTest : public testing::PlayerBench {
 protected:
  // Columns count from 1 but string positions from 0, hence x - 1.
  std::string Text(int x, int y, int n) { return RowText(y).substr(x - 1, n); }
};

TEST_F(ResultsPictureTest, RowsStandAtColumnFiveFromRowFourKeepingTheColours) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) pc.display().visible().Set(x, y, screen::Cell{'#', 0x5A});
  DrawResultsPicture(p);
  // Columns 1 to 4 keep their marks; the row begins at column 5 with seven blanks, which puts the
  // dot in column 12.
  EXPECT_EQ(Text(1, 4, 12), "####       .");
  // The trailing blanks of the rows overwrite what was under them: 27 cells in rows 4..17,
  // 29 in rows 18..22.
  EXPECT_EQ(Text(5, 4, 28), "       .     .             #");
  EXPECT_EQ(Text(5, 5, 28),
            "     .\xC4\xD0\xC4\xD2\xC4\xC4\xCD\xCA\xCD\xCD\xC4\xC4\xCD\xCD\xCD\xC4\xBF    #");
  EXPECT_EQ(Text(5, 6, 28), "     \xB3\xF8 \xF8\xBA\xF8 \xA9--    -\xAA\xF8\xB3    #");
  EXPECT_EQ(Text(5, 13, 22), "       \xDA\xC4\xD2\xC4\xB3\xE9\xE9\xE9\xEE\xBA\xB7    ");
  EXPECT_EQ(Text(5, 15, 18), "\xBA () \xBA \xB3 \xF8  .\xF9=\xF0=\xF9");
  EXPECT_EQ(Text(5, 18, 30),
            "\xBA\xD5\xCD\xCD\xCD\xCF\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCA\xBE. "
            "\xC4\xD0\xCF\xCD\xCD\xCD\xCD\xCB\xBB #");
  EXPECT_EQ(Text(5, 22, 30),
            " \xBA     \xB3 \xF8\xC4\xC4\xC4(\xCD\xCA\xCD)\xC4\xC4  \xB3\xBA     #");
  // The picture ends at row 22, so row 23 is still marked.
  EXPECT_EQ(Text(1, 23, 3), "###");
  for (int y = 4; y <= 22; ++y) EXPECT_EQ(CellAt(10, y).attr, 0x5A) << y;
}

}  // namespace
}  // namespace docenta
