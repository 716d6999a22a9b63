/*
 * Checks the exact text of a result line for an answer, a choice and two scores. The comparison is
 * by whole string, so the alphabetical order of the keys and the absence of spaces count as well.
 */
#include "app/native/results_file.h"

#include <gtest/gtest.h>

#include <string>

namespace docenta {
namespace {

TEST(ResultLine, IsOneJsonObjectInUnicodeWithNullsForWhatIsNotThere) {
  const std::string at = "2024-05-01T10:20:30Z";
  // Code page 437: 0x82 is é, 0x9C is £.
  ResultRecord answer{"COURSE", "CH\x82", "question", JudgedAnswer{"Cost?", "3\x9C", true}};
  EXPECT_EQ(ResultLine(answer, at),
            R"({"answer":"3£","chapter":"CHé","course":"COURSE","item":"Cost?","kind":"question",)"
            R"("right":true,"time":"2024-05-01T10:20:30Z"})");
  // A choice has no right or wrong, so its empty optional must come out as null rather than false
  // or a left-out key.
  ResultRecord choice{"C", "ONE", "choice", JudgedAnswer{"block 2", "Red", std::nullopt}};
  EXPECT_EQ(ResultLine(choice, at),
            R"({"answer":"Red","chapter":"ONE","course":"C","item":"block 2","kind":"choice",)"
            R"("right":null,"time":"2024-05-01T10:20:30Z"})");
  ResultRecord scored{"C", "ONE", "test", ScoreLine{10, 3, 7}};
  EXPECT_EQ(ResultLine(scored, at), R"({"chapter":"ONE","course":"C","kind":"test","score":7,)"
                                    R"("time":"2024-05-01T10:20:30Z","total":10,"wrong":3})");
  // With nothing asked there is no score: null, while total and wrong stay 0.
  ResultRecord empty{"C", "ONE", "quiz", ScoreLine{0, 0, std::nullopt}};
  EXPECT_EQ(ResultLine(empty, at), R"({"chapter":"ONE","course":"C","kind":"quiz","score":null,)"
                                   R"("time":"2024-05-01T10:20:30Z","total":0,"wrong":0})");
}

}  // namespace
}  // namespace docenta
