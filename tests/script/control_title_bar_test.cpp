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

class TitleBarTest : public PlayerBench {
 protected:
  void Title(const std::string& arguments) {
    p.script_line = arguments;
    ShowTitleBar(p);
  }
  // The 78 columns inside the frame.
  std::string Inside() { return RowText(2).substr(1, 78); }
  static std::string Centred(const std::string& text) {
    const std::size_t d = 78 - text.size();
    return std::string(d - d / 2, ' ') + text + std::string(d / 2, ' ');
  }
};

TEST_F(TitleBarTest, DrawsADoubleFrameWithTheTitleCentredInWhiteOnRed) {
  SetTextColours(p, 3, 1);
  Title("Welcome");
  EXPECT_EQ(CellAt(1, 1).ch, 201);
  EXPECT_EQ(CellAt(80, 1).ch, 187);
  EXPECT_EQ(CellAt(1, 3).ch, 200);
  EXPECT_EQ(CellAt(80, 3).ch, 188);
  EXPECT_EQ(CellAt(40, 1).ch, 205);
  EXPECT_EQ(CellAt(1, 2).ch, 186);
  EXPECT_EQ(CellAt(80, 2).ch, 186);
  EXPECT_EQ(CellAt(1, 1).attr, AttrOf(15, 0));
  EXPECT_EQ(Inside(), Centred("Welcome"));
  EXPECT_EQ(RowText(2).substr(37, 7), "Welcome");  // the odd blank goes in front
  EXPECT_EQ(CellAt(2, 2).attr, AttrOf(15, 4));
  EXPECT_EQ(CellAt(79, 2).attr, AttrOf(15, 4));
  EXPECT_EQ(p.last_title.str(), "Welcome");
  // The text colours come back and the text goes on below the bar.
  EXPECT_EQ(p.current_colours, (ColourPair{3, 1}));
  EXPECT_EQ(pc.console().Attr(), AttrOf(3, 1));
  EXPECT_EQ(pc.kit().ScreenWhereX(), 1);
  EXPECT_EQ(pc.kit().ScreenWhereY(), 4);
  EXPECT_EQ(p.line_start.x, 1);
  EXPECT_EQ(p.line_start.y, 4);
}

TEST_F(TitleBarTest, ColoursComeFromTheFirstTwoFields) {
  Title("14,1,Welcome");
  EXPECT_EQ(Inside(), Centred("Welcome"));
  EXPECT_EQ(CellAt(2, 2).attr, AttrOf(14, 1));
  EXPECT_EQ(p.current_colours, (ColourPair{7, 0}));
}

TEST_F(TitleBarTest, ColoursAloneShowThePreviousTitle) {
  Title("First");
  Title("15,1");
  EXPECT_EQ(Inside(), Centred("First"));
  EXPECT_EQ(CellAt(2, 2).attr, AttrOf(15, 1));
  Title("");
  EXPECT_EQ(Inside(), Centred("First"));
  EXPECT_EQ(CellAt(2, 2).attr, AttrOf(15, 4));
}

TEST_F(TitleBarTest, ACommaInTheTextMakesItColours) {
  Title("Before");
  Title("Hello, world");
  EXPECT_EQ(Inside(), Centred("Before"));
  EXPECT_EQ(CellAt(40, 2).attr, AttrOf(0, 0));
  EXPECT_EQ(p.last_title.str(), "Before");
}

TEST_F(TitleBarTest, ALongTitleShowsItsFirstSeventyEightCharacters) {
  std::string title;
  for (int i = 0; i < 90; ++i) title.push_back(static_cast<char>('A' + i % 26));
  Title(title);
  EXPECT_EQ(Inside(), title.substr(0, 78));
  EXPECT_EQ(CellAt(80, 2).ch, 186);
  EXPECT_EQ(p.last_title.str(), title);
}

TEST_F(TitleBarTest, InlineCodesAreWrittenAsTheyStand) {
  Title("~Rred |hot|");
  EXPECT_NE(RowText(2).find("~Rred |hot|"), std::string::npos);
  EXPECT_EQ(p.hot_words.count, 0);
}

// Tildes count as invisible when the title is padded but are written as they stand, so the
// padded title is longer than the 78 columns inside the frame; it is cut there.
struct TildeTitle {
  const char* name;
  std::string title;
  std::string inside;  // what columns 2..79 show
};

class TitleWithTildes : public TitleBarTest, public ::testing::WithParamInterface<TildeTitle> {};

TEST_P(TitleWithTildes, KeepsItsFrame) {
  const TildeTitle& c = GetParam();
  Title(c.title);
  EXPECT_EQ(Inside(), c.inside);
  EXPECT_EQ(CellAt(1, 2).ch, 186);
  EXPECT_EQ(CellAt(80, 2).ch, 186);
  EXPECT_EQ(CellAt(80, 2).attr, AttrOf(15, 0));
  EXPECT_EQ(CellAt(81 - 80, 3).ch, 200);  // the row below is untouched
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleWithTildes,
    ::testing::Values(
        // Visible length 0: 39 blanks each side, 82 characters in all.
        TildeTitle{"VisibleLengthZero", "A~~D",
                   std::string(39, ' ') + "A~~D" + std::string(35, ' ')},
        TildeTitle{"OneCode", "~Rred", std::string(38, ' ') + "~Rred" + std::string(35, ' ')},
        // 130 tildes: the visible length wraps to 126, beyond the width: cut to 78 at once.
        TildeTitle{"VisibleLengthWraps", std::string(130, '~'), std::string(78, '~')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docenta
