/*
 * Runs ShowResults on the bench and reads back the screen, the sounds, the clock and the calls to
 * the music and voice families. The total and the number wrong give a score from 0 to 10, and that
 * score decides the height and colour of the bar, the tune and which two of the twelve comments
 * appear. SetUp fills the comments and registers the recording families before each test.
 */
#include "quiz/results_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colour.h"
#include "script/command_families.h"
#include "script/player.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class ResultsScreenTest : public PlayerBench {
 protected:
  // Comment n sits at index n - 1 and holds its own number, so the text on the screen shows which
  // one was chosen.
  void SetUp() override {
    for (std::size_t i = 0; i < p.result_comments.size(); ++i)
      p.result_comments[i] = "Comment " + std::to_string(i + 1);
    // The music and voice families record what the results screen asks them to play.
    RegisterFamily(p, 'P', [this](Player& q) { played.push_back("P:" + q.script_line.str()); });
    RegisterFamily(p, 'V', [this](Player& q) { played.push_back("V:" + q.script_line.str()); });
  }
  // Counts the rows of the bar by the attribute in its first column, 45, over the ten rows inside
  // the box.
  int BarRows(std::uint8_t attr) {
    int rows = 0;
    for (int y = 10; y <= 19; ++y) rows += CellAt(45, y).attr == attr ? 1 : 0;
    return rows;
  }
  // Counts only tones from 300 to 499 Hz, the range by which these tests know the tune for a full
  // score.
  int CorrectTuneTones() {
    int tones = 0;
    for (const auto& s : host.sounds)
      tones += s.kind == host::SpeakerEvent::Kind::Tone && s.hz >= 300 && s.hz <= 499 ? 1 : 0;
    return tones;
  }
  std::vector<std::string> played;
};

struct ScoreCase {
  const char* name;
  int total, wrong;
  int score;
  int upper, lower;  // the comments shown
};

class ResultsScore : public ResultsScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ResultsScore, BarCommentsAndTune) {
  const auto& c = GetParam();
  // The score is the share of right answers in tenths, with halves rounded up: 2 of 3 is 6.67 and
  // gives 7, 1 of 4 is 2.5 and gives 3, and 19 of 20 is 9.5 and gives 10.
  EXPECT_EQ(ResultScore(c.total, c.wrong), c.score);
  ShowResults(p, c.total, c.wrong);
  const bool pass = c.score >= 5;
  // From 5 up the bar is green (2), below that red (4).
  const std::uint8_t face = AttrOf(pass ? 2 : 4, 0);
  EXPECT_EQ(BarRows(face), c.score);
  // The bar grows upwards from row 19: a score of 3 fills rows 19, 18 and 17. It is 16 columns
  // wide, and from column 57 the brighter shade of its colour begins.
  for (int i = 1; i <= c.score; ++i) {
    EXPECT_EQ(RowText(20 - i).substr(44, 16), std::string(16, '\xDB')) << i;
    EXPECT_EQ(CellAt(56, 20 - i).attr, face);
    EXPECT_EQ(CellAt(57, 20 - i).attr, AttrOf(pass ? 10 : 12, 0));
  }
  // The row above the bar must be empty. A full bar has none, as row 9 is the box's top edge.
  if (c.score < 10) {
    EXPECT_EQ(CellAt(45, 19 - c.score).ch, ' ');
  }
  const std::string upper = "Comment " + std::to_string(c.upper);
  const std::string lower = "Comment " + std::to_string(c.lower);
  EXPECT_EQ(RowText(7).substr(39, upper.size()), upper);
  EXPECT_EQ(CellAt(40, 7).attr, AttrOf(14, 0));
  EXPECT_EQ(RowText(22).substr(39, lower.size()), lower);
  EXPECT_EQ(CorrectTuneTones(), c.score == 10 ? 10 : 0);
  EXPECT_TRUE(played.empty());
}

// The comments go in pairs by score: 0 shows 1 and 2, 1 to 2 shows 3 and 4, 3 to 4 shows 5 and 6,
// 5 to 6 shows 7 and 8, 7 to 9 shows 9 and 10, and 10 shows 11 and 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsScore,
    ::testing::Values(
        ScoreCase{"TenOfTen", 10, 0, 10, 11, 12}, ScoreCase{"FiveOfTen", 10, 5, 5, 7, 8},
        ScoreCase{"FourOfTen", 10, 6, 4, 5, 6}, ScoreCase{"OneOfFour", 4, 3, 3, 5, 6},
        ScoreCase{"TwoOfThree", 3, 1, 7, 9, 10}, ScoreCase{"ThreeOfFour", 4, 1, 8, 9, 10},
        ScoreCase{"NoneOfFive", 5, 5, 0, 1, 2}, ScoreCase{"OneOfTen", 10, 9, 1, 3, 4},
        // each band's edges and the scores beside them
        ScoreCase{"TwoOfTen", 10, 8, 2, 3, 4}, ScoreCase{"ThreeOfTen", 10, 7, 3, 5, 6},
        ScoreCase{"SixOfTen", 10, 4, 6, 7, 8}, ScoreCase{"SevenOfTen", 10, 3, 7, 9, 10},
        ScoreCase{"NineOfTen", 10, 1, 9, 9, 10}, ScoreCase{"NineteenOfTwenty", 20, 1, 10, 11, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, HeadingBoxAndScale) {
  p.last_title = "Before";
  ShowResults(p, 10, 2);
  const std::string title = "* * *  TEST  RESULTS  * * *";
  EXPECT_NE(RowText(2).find(title), std::string::npos);
  EXPECT_EQ(p.last_title.str(), title);
  // 0xC9 and 0xBC are the top left and bottom right corners of a double-line box.
  EXPECT_EQ(CellAt(40, 9).ch, 0xC9);
  EXPECT_EQ(CellAt(62, 20).ch, 0xBC);
  EXPECT_EQ(CellAt(40, 9).attr, AttrOf(15, 0));
  EXPECT_EQ(RowText(10).substr(40, 3), "100");
  EXPECT_EQ(RowText(11).substr(40, 3), "90 ");
  EXPECT_EQ(RowText(19).substr(40, 3), "10 ");
  EXPECT_EQ(CellAt(41, 19).attr, AttrOf(15, 0));
  EXPECT_EQ(CellAt(1, 24).attr, AttrOf(14, 0));  // the screen cleared in yellow on black
}

TEST_F(ResultsScreenTest, WaitsFiftySecondsOrUntilAKey) {
  ShowResults(p, 10, 2);
  EXPECT_EQ(host.now, 50000);
  host.now = 0;
  // The key arrives at 3000 ms, so the wait must end there and not at 50000.
  host.Key('x', 0, 3000);
  ShowResults(p, 10, 2);
  EXPECT_EQ(host.now, 3000);
}

TEST_F(ResultsScreenTest, AnUpperMusicCommentPlaysAndTheSameLowerCommentPlaysAVoice) {
  // A score of 10 shows comments 11 and 12, at indexes 10 and 11. The letter after # matters only
  // in the upper place: P in the lower one still goes to the voice family.
  p.result_comments[10] = "#PFANFARE";
  p.result_comments[11] = "#PCHEER";
  ShowResults(p, 10, 0);
  EXPECT_EQ(played, (std::vector<std::string>{"P:FANFARE", "V:CHEER"}));
  EXPECT_EQ(RowText(7).substr(39, 10), std::string(10, ' '));
  EXPECT_EQ(RowText(22).substr(39, 10), std::string(10, ' '));
}

TEST_F(ResultsScreenTest, VoiceCommentsAndReferencesOfNoKnownKind) {
  p.result_comments[6] = "#VWELL";
  p.result_comments[7] = "#VDONE";
  ShowResults(p, 10, 5);
  EXPECT_EQ(played, (std::vector<std::string>{"V:WELL", "V:DONE"}));
  played.clear();
  // A score of 5 shows indexes 6 and 7. An unknown letter in the upper place plays nothing, while
  // a bare # below still calls the voice family, with an empty name.
  p.result_comments[6] = "#XOTHER";
  p.result_comments[7] = "#";
  ShowResults(p, 10, 5);
  EXPECT_EQ(played, (std::vector<std::string>{"V:"}));
}

TEST_F(ResultsScreenTest, AnEmptyCommentWritesNothingVisible) {
  p.result_comments[8] = "";
  p.result_comments[9] = "";
  ShowResults(p, 10, 2);
  EXPECT_EQ(RowText(7).substr(39, 20), std::string(20, ' '));
  EXPECT_EQ(RowText(22).substr(39, 20), std::string(20, ' '));
}

// With a total of 0 there is no share to work out, so ResultScore returns no value. The scale is
// still drawn, but no bar, comment or sound follows.
TEST_F(ResultsScreenTest, ATotalOfNothingShowsNoScoreAndGoesOn) {
  EXPECT_FALSE(ResultScore(0, 0).has_value());
  ShowResults(p, 0, 0);
  EXPECT_EQ(BarRows(AttrOf(4, 0)) + BarRows(AttrOf(2, 0)), 0);
  EXPECT_EQ(RowText(7).substr(39, 20), std::string(20, ' '));
  EXPECT_EQ(RowText(22).substr(39, 20), std::string(20, ' '));
  EXPECT_EQ(RowText(10).substr(40, 3), "100");
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(host.sounds.empty());
}

}  // namespace
}  // namespace docenta
