// The lines a command takes after it as its own: a question no answer gets right, a command
// shown as a block's text, and text wider than its box are warned of at their lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "author/course_check.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

struct TakenCase {
  const char* name;
  std::string chapter;                                // without its #X
  std::vector<std::pair<int, std::string>> expected;  // line and code, of W012, W015, W016
};

void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }

class TakenLines : public ::testing::TestWithParam<TakenCase> {};

TEST_P(TakenLines, AreWarnedOfAtTheirLines) {
  CourseDir dir;
  dir.Write("course.toml", "[configuration]\nname = 't'\nfirst_chapter = 'START'\n");
  dir.Write("START.chp", GetParam().chapter + "#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  std::vector<std::pair<int, std::string>> found;
  std::string all;
  for (const auto& w : report.warnings) {
    all += w.Text() + "\n";
    if (w.code == "W012" || w.code == "W015" || w.code == "W016")
      found.emplace_back(w.line, w.code);
  }
  EXPECT_EQ(found, GetParam().expected) << all;
}

const std::string kBranches = "&1\nright\n&2\nwrong\n&3\n";
const std::string kTwelveLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenLines,
    ::testing::Values(
        // A question with no right answer.
        TakenCase{"PanelWithAnEmptyAcceptedLine", "#QQ,R,1\nWhere?\nParis\n\n", {{1, "W012"}}},
        TakenCase{"PanelWithOnlyCommas", "#QQ,R,1\nWhere?\nParis\n,,,\n", {{1, "W012"}}},
        TakenCase{"PanelWithAnAnswer", "#QQ,R,1\nWhere?\nParis\n,paris\n", {}},
        TakenCase{"PanelWhoseOnlyAnswerIsABlank", "#QQ,R,0\nParis\n \n", {}},
        // Twelve question lines at most: the accepted line is the 15th, not the 23rd.
        TakenCase{"WindowOfTwentyLinesTakesTwelve",
                  "#QQ,B,20\n" + kTwelveLines + "Paris\n\n8\n9\n10\n11\n12\n13\n14\n15\n",
                  {{1, "W012"}}},
        TakenCase{"WindowWithAnAnswer", "#QQ,B,1\nWhere?\nParis\nparis\n", {}},
        TakenCase{"KeyWithAnEmptyKeyLine", "#QQ,K\n\n" + kBranches, {{1, "W012"}}},
        TakenCase{"KeyWithOnlyCommas", "#QQ,K\n,,\n" + kBranches, {{1, "W012"}}},
        TakenCase{"KeyWithKeys", "#QQ,K\ny,n\n" + kBranches, {}},
        TakenCase{"TypedWithAnEmptyLine", "#QQ,C\n\n" + kBranches, {{1, "W012"}}},
        TakenCase{"TypedWithOnlyBlanks", "#QQ,C\n  , \n" + kBranches, {{1, "W012"}}},
        TakenCase{"TypedWithTwoWords", "#QQ,C\nparis,new york\n" + kBranches, {{1, "W012"}}},
        TakenCase{"TypedWithWholeWords", "#QQ,C\nparis,rome\n" + kBranches, {}},
        // A command among the lines a block takes is shown, not run.
        TakenCase{"BoxTakingACommand", "#BN,5,5,60,10,1,0,0,3\none\n#EF\nthree\n", {{1, "W015"}}},
        TakenCase{"BoxEndingBeforeACommand", "#BN,5,5,60,10,1,0,0,2\none\ntwo\n#EF\n", {}},
        TakenCase{"PopUpTakingACommand", "#BO,5,5,60,10,1,0,0,1\n#D1\n", {{1, "W015"}}},
        TakenCase{"PageTakingACommand", "#AR,0,3\none\ntwo\n#D1\n", {{1, "W015"}}},
        TakenCase{"BigLettersTakeThreeAtMost", "#AB,5\nA\nB\nC\n#D1\n", {}},
        TakenCase{"BigLettersTakingACommand", "#AB,2\nA\n#D1\n", {{1, "W015"}}},
        TakenCase{
            "QuestionTakingACommandAsItsAnswers", "#QQ,R,1\nWhere?\nParis\n#D1\n", {{1, "W015"}}},
        // Text wider than its box: room for 60 - 10 - 2 = 48 columns.
        TakenCase{
            "BoxLineOneTooWide",
            "#BN,10,5,60,10,1,0,0,2\n" + std::string(48, 'a') + "\n" + std::string(49, 'b') + "\n",
            {{3, "W016"}}},
        TakenCase{"BoxLineWhoseCodesAndBarsTakeNoRoom",
                  "#BN,10,5,60,10,1,0,0,1\n~R|" + std::string(46, 'a') + "|~W!\n",
                  {}},
        TakenCase{"CentredBoxLineCutByItsTildesCount",
                  "#BN,10,5,60,10,1,0,1,1\n" + std::string(47, 'a') + "~R\n",
                  {}},
        TakenCase{"CentredBoxLineTooWide",
                  "#BN,10,5,60,10,1,0,1,1\n" + std::string(49, 'a') + "\n",
                  {{2, "W016"}}},
        TakenCase{"NoBoxDrawnWithEffectTwo",
                  "#BN,10,5,60,10,1,2,0,1\n" + std::string(60, 'a') + "\n",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docenta::author
