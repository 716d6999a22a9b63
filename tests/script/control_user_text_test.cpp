/*
 * Checks the command that reads a typed line into one of the player's text slots. Keys are queued
 * on the fake host before Ask runs, because the handler reads them until it has a line; their
 * order therefore decides which wait receives which key.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "screen/machine.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class UserTextTest : public PlayerBench {
 protected:
  void Ask(const std::string& arguments) {
    p.script_line = arguments;
    HandleUserText(p);
  }
};

TEST_F(UserTextTest, TypedLineGoesIntoTheSlotWithEchoInTheConsoleColours) {
  SetTextColours(p, 14, 1);
  pc.kit().ScreenGotoXY(10, 6);
  pc.kit().CursorOff();
  host.Type("Annx");
  // Removes the x from the slot and from the screen, which is why the row is compared with a blank
  // after "Ann".
  host.Key(8, 0x0E);  // Backspace
  host.Key(13, 0x1C);
  Ask("4");
  EXPECT_EQ(p.user_variables[4].str(), "Ann");
  EXPECT_EQ(RowText(6).substr(9, 4), "Ann ");
  EXPECT_EQ(CellAt(10, 6).attr, AttrOf(14, 1));
  EXPECT_EQ(pc.kit().ScreenWhereX(), 1);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 7);
  EXPECT_FALSE(pc.display().shape().visible());
}

TEST_F(UserTextTest, SlotAboveNineIsNine) {
  host.Type("Bo\r");
  Ask("12");
  EXPECT_EQ(p.user_variables[9].str(), "Bo");
}

TEST_F(UserTextTest, AnEmptyLineIsAskedForAgainAtTheSamePlace) {
  pc.kit().ScreenGotoXY(30, 10);
  // This Enter gives an empty line and must not move the cursor down. Only the second Enter does,
  // so the row ends at 11, not 12.
  host.Key(13, 0x1C);
  host.Type("ok\r");
  Ask("0");
  EXPECT_EQ(p.user_variables[0].str(), "ok");
  EXPECT_EQ(RowText(10).substr(29, 3), "ok ");
  EXPECT_EQ(pc.kit().ScreenWhereY(), 11);
}

TEST_F(UserTextTest, OnlyTheFirstThirtyCharactersAreKept) {
  const std::string typed(35, 'q');
  host.Type(typed + "\r");
  Ask("1");
  EXPECT_EQ(p.user_variables[1].str(), typed.substr(0, 30));
}

TEST_F(UserTextTest, ABadSlotNumberShowsTheMessageAndUsesTheLastNumber) {
  p.last_number = 2;
  // If the box did not take this blank, it would become the first character of the stored text.
  host.Key(' ');  // for the message box
  host.Type("two\r");
  Ask("x");
  EXPECT_EQ(p.user_variables[2].str(), "two");
}

}  // namespace
}  // namespace docenta
