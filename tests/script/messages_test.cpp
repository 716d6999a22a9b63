/*
 * Checks the message box, the error messages built on it, and the setting of text colours. A box
 * is drawn, waits for a key and then restores the screen. When the fake host has no key, the wait
 * throws ProgramEnd and the box stays visible, so tests use this to inspect it; tests of what
 * follows the wait queue a key first.
 */
#include "script/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/machine.h"
#include "screen/program_end.h"
#include "script/player.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::FakeHost;

class MessagesTest : public testing::PlayerBench {};

TEST_F(MessagesTest, TheBoxIsYellowOnRedWithADoubleFrameAndCentredText) {
  EXPECT_THROW(ShowMessageBox(p, "Hello there"), ProgramEnd);  // stops at the key wait
  EXPECT_EQ(CellAt(1, 18).ch, 0xC9);                           // double frame corners
  EXPECT_EQ(CellAt(80, 20).ch, 0xBC);
  EXPECT_EQ(CellAt(1, 19).ch, 0xBA);
  EXPECT_EQ(CellAt(40, 18).ch, 0xCD);
  EXPECT_EQ(CellAt(1, 18).attr, 0x4E);
  EXPECT_EQ(CellAt(40, 19).attr, 0x4E);
  // 11 characters start in column 1 + (80 - 11) div 2 = 35.
  EXPECT_EQ(RowText(19).substr(34, 11), "Hello there");
  EXPECT_EQ(CellAt(34, 19).ch, ' ');
}

TEST_F(MessagesTest, TheRowsUnderTheBoxComeBackAfterTheKey) {
  // Row 19 is the middle of the box, which covers rows 18 to 20, so this text is overwritten while
  // the box is open.
  pc.kit().WriteAt(1, 19, 2, 0, "underneath");
  pc.kit().ScreenGotoXY(3, 7);
  host.Key('x');
  ShowMessageBox(p, "Message");
  EXPECT_EQ(RowText(19).substr(0, 10), "underneath");
  EXPECT_EQ(CellAt(1, 19).attr, 0x02);
  EXPECT_EQ(pc.kit().ScreenWhereX(), 3);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 7);
  EXPECT_EQ(pc.kit().OpenWindows(), 0);
}

TEST_F(MessagesTest, WithTheWindowStackFullItClosesNobodyElsesWindow) {
  // With no free window left, the box cannot save what it covers. Closing a window anyway would
  // take one of these, and the count would drop by one.
  for (int i = 0; i < screen::kMaxWindows; ++i) pc.kit().OpenWindow(5, 5, 20, 8, 7, 1, 1);
  host.Key('x');
  ShowMessageBox(p, "Full");
  EXPECT_EQ(pc.kit().OpenWindows(), screen::kMaxWindows);
}

TEST_F(MessagesTest, AKeyAlreadyWaitingIsTakenAndAnExtendedKeyLeavesItsSecondCode) {
  // An extended key is read as two codes, 0 and then 59. The box takes only the 0, so the next
  // read gets 59.
  pc.input().keys.Push({0, 59});  // F1
  ShowMessageBox(p, "Message");   // the fake host has no key to give: no wait happened
  EXPECT_TRUE(pc.console().KeyPressed());
  EXPECT_EQ(pc.console().ReadKey(), 59);
}

TEST_F(MessagesTest, LongTextsCoverTheFrameAndAreCutAtEighty) {
  // The text has 82 characters, so it starts in column 1, overwrites both side borders and loses
  // its last two.
  const std::string text = std::string(79, 'a') + "bcd";
  EXPECT_THROW(ShowMessageBox(p, text), ProgramEnd);
  EXPECT_EQ(RowText(19), std::string(79, 'a') + "b");
}

TEST_F(MessagesTest, FatalMissingFileNamesTheFileAndEndsWithStatusZero) {
  EXPECT_THROW(FatalMissingFile(p, "START"), ProgramEnd);
  EXPECT_NE(RowText(19).find("ERROR - Unable to find the file START."), std::string::npos);

  // Without a key the wait itself throws ProgramEnd, as above. With one, the wait succeeds and the
  // exception must come from FatalMissingFile, so its exit code and reason can be checked.
  host.Key(13);
  try {
    FatalMissingFile(p, "START");
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(end.reason, StopReason::End);
  }
}

TEST_F(MessagesTest, ReportBadFormatShowsItsMessageAndReturns) {
  EXPECT_THROW(ReportBadFormat(p), ProgramEnd);
  EXPECT_NE(RowText(19).find("ERROR - The file is not in the correct format."), std::string::npos);
  // With a key the same call must return normally, unlike the fatal message; the empty queue shows
  // that it waited for the key.
  host.Key(13);
  ReportBadFormat(p);
  EXPECT_TRUE(host.keys.empty());
}

TEST_F(MessagesTest, SetTextColoursKeepsTheConsoleInStep) {
  // The player keeps both colour bytes unchanged while the console packs them into one attribute:
  // 14 on 4 becomes 4 × 16 + 14 = 0x4E. The last two rows use values above the normal ranges,
  // where the two forms differ most.
  const struct {
    std::uint8_t fore, back, attr;
  } cases[] = {{7, 0, 0x07}, {14, 4, 0x4E}, {0x8F, 1, 0x9F}, {0x1A, 0x0B, 0xBA}};
  for (const auto& c : cases) {
    SetTextColours(p, c.fore, c.back);
    EXPECT_EQ(p.current_colours, (ColourPair{c.fore, c.back}));
    EXPECT_EQ(pc.console().Attr(), c.attr) << int(c.fore) << "," << int(c.back);
  }
}

}  // namespace
}  // namespace docenta
