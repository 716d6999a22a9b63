#include "script/arguments.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/course_folder.h"
#include "screen/machine.h"
#include "script/player.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

using testing::FakeHost;

class ArgumentsTest : public ::testing::Test {
 protected:
  std::string RowText(int y) {
    std::string out;
    for (int x = 1; x <= 80; ++x)
      out.push_back(static_cast<char>(pc.display().visible().Get(x, y).ch));
    return out;
  }
  bool MessageBoxShows(const std::string& text) {
    return RowText(19).find(text) != std::string::npos;
  }

  FakeHost host;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  Player p{pc, PlayerOptions{}, folder};
};

struct PairCase {
  const char* line;
  int first;
  int second;
  const char* rest;
};

TEST_F(ArgumentsTest, TakeNumberPairReadsTwoFieldsAndLeavesTheRest) {
  const PairCase cases[] = {
      {"10,5,rest", 10, 5, "rest"},
      {"10", 0, 10, ""},           // a lone number is the second
      {"300,-1", 44, 255, ""},     // 16-bit values kept as their low byte
      {"x,7", 0, 7, ""},           // not a number: 0, silently
      {" 12,$1F,z", 12, 31, "z"},  // leading blank, hexadecimal
      {"1,2,3,4", 1, 2, "3,4"},
      {"", 0, 0, ""},
      {"5 ,6", 0, 6, ""},                     // a trailing blank spoils a number
      {"                    5,6", 0, 6, ""},  // the field is cut to 20 characters
      {",", 0, 0, ""},
      {"+7,-0", 7, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    p.script_line = c.line;
    const NumberPair pair = TakeNumberPair(p);
    EXPECT_EQ(pair.first, c.first);
    EXPECT_EQ(pair.second, c.second);
    EXPECT_EQ(p.script_line.str(), c.rest);
  }
  EXPECT_TRUE(host.keys.empty());
  EXPECT_EQ(pc.kit().OpenWindows(), 0);  // nothing was reported
}

struct NumberCase {
  const char* line;
  bool good;
  int value;
  const char* rest;
};

TEST_F(ArgumentsTest, TakeNumberReadsOneFieldOrReportsIt) {
  const NumberCase cases[] = {
      {"7,rest", true, 7, "rest"},
      {" 7,rest", true, 7, "rest"},      // a leading blank is accepted
      {"7 ,rest", false, 0, "7 ,rest"},  // a trailing blank is not
      {"42", true, 42, ""},
      {"-1", true, 255, ""},
      {"abc", false, 0, "abc"},
      {"", false, 0, ""},
      {",5", false, 0, ",5"},
      {"                         9", true, 9, ""},  // without a comma the field is not cut
      {"                    9,1", false, 0, "                    9,1"},  // with one it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    p.script_line = c.line;
    p.last_number = 123;
    host.Key(13);  // for the message box, if one comes
    EXPECT_EQ(TakeNumber(p), c.good ? c.value : 123);
    EXPECT_EQ(p.last_number, c.good ? c.value : 123);
    EXPECT_EQ(p.script_line.str(), c.rest);
    EXPECT_EQ(host.keys.empty(), !c.good) << "a message box waits for a key exactly when bad";
    host.keys.clear();
  }
}

TEST_F(ArgumentsTest, TakeNumberShowsItsMessageInTheBox) {
  p.script_line = "x,1";
  EXPECT_THROW(TakeNumber(p), ProgramEnd);  // stops while the box waits for its key
  EXPECT_TRUE(MessageBoxShows("Problem with the number in this Command."));
}

struct ColourCase {
  const char* line;
  int fore;
  int back;
  std::uint8_t console_attr;
};

TEST_F(ArgumentsTest, TakeColoursUsesTheDefaultsOnlyForAnEmptyLine) {
  const ColourCase cases[] = {
      {"", 15, 4, 0x4F},       {"2", 0, 2, 0x20},    // one number is the background
      {"11,1", 11, 1, 0x1B},   {"x,y", 0, 0, 0x00},  // bad numbers are black
      {"140,9", 140, 9, 0x9C},                       // blinking light red on blue in the console
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    p.script_line = c.line;
    TakeColours(p, 15, 4);
    EXPECT_EQ(p.current_colours,
              (ColourPair{static_cast<std::uint8_t>(c.fore), static_cast<std::uint8_t>(c.back)}));
    EXPECT_EQ(pc.console().Attr(), c.console_attr);
  }
}

TEST_F(ArgumentsTest, VisibleLengthDoesNotCountInlineCodes) {
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"abc", 3}, {"~Rabc", 3}, {"~R~Ia", 1}, {"~", 255},  // modulo 256
  };
  for (const auto& [line, length] : cases) {
    p.script_line = line;
    EXPECT_EQ(VisibleLength(p), length) << line;
  }
}

TEST_F(ArgumentsTest, CentreScriptLinePadsWithTheOddBlankInFront) {
  const struct {
    int width;
    const char* line;
    const char* centred;
  } cases[] = {
      // A four-character text that begins with an inline code centres as two characters.
      {10, "abc", "    abc   "}, {6, "~Rab", "  ~Rab  "}, {3, "abcdef", "abc"},
      {5, "abcde", "abcde"},     {4, "a", "  a "},        {0, "abc", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    p.script_line = c.line;
    CentreScriptLine(p, static_cast<std::uint8_t>(c.width));
    EXPECT_EQ(p.script_line.str(), c.centred);
  }
}

TEST_F(ArgumentsTest, CentreScriptLineKeepsWithinTheLineCapacity) {
  p.script_line = std::string(250, 'x');
  CentreScriptLine(p, 255);
  EXPECT_EQ(p.script_line.size(), 255u);
  EXPECT_EQ(p.script_line.substr(0, 3), "   ");
}

TEST_F(ArgumentsTest, TimedWaitPausesWholeStepsOfATenthOfASecond) {
  const std::pair<int, int> cases[] = {
      {50, 0}, {150, 100}, {1000, 1000}, {2000, 2000}, {20000, 20000}, {-500, 0}, {0, 0},
  };
  for (const auto& [ms, lasts] : cases) {
    host.now = 0;
    TimedWait(p, ms);
    EXPECT_EQ(host.now, lasts) << ms;
  }
}

TEST_F(ArgumentsTest, TimedWaitEndsAtTheStepAfterAKeyAndDropsTheKey) {
  host.Key('a', 0x1E, 350);
  TimedWait(p, 10000);
  EXPECT_EQ(host.now, 400);
  EXPECT_TRUE(pc.input().keys.Empty());
}

TEST_F(ArgumentsTest, TimedWaitTakesAKeyAlreadyWaitingAfterTheFirstStep) {
  pc.input().keys.Push({'b', 0x30});
  TimedWait(p, 5000);
  EXPECT_EQ(host.now, 100);
  EXPECT_TRUE(pc.input().keys.Empty());
}

// A host that presses the left mouse button at a given time during a sleep.
class ClickingHost : public FakeHost {
 public:
  void Sleep(std::int64_t ms, host::WaitKind kind, screen::InputState& input) override {
    FakeHost::Sleep(ms, kind, input);
    if (now >= click_at && !clicked) {
      clicked = true;
      input.mouse.left = true;
      ++input.mouse_events;
    }
  }
  std::int64_t click_at = 0;
  bool clicked = false;
};

TEST(TimedWaitMouse, AButtonEndsTheWaitAndIsForgotten) {
  ClickingHost host;
  host.click_at = 700;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  Player p{pc, PlayerOptions{}, folder};
  pc.input().mouse.right = true;  // held before the wait: the reset at its start clears it
  TimedWait(p, 3000);
  EXPECT_EQ(host.now, 700);
  EXPECT_FALSE(pc.keyboard().MouseState().left);
}

}  // namespace
}  // namespace docenta
