#include "app/all_families.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "script/command_families.h"
#include "support/player_bench.h"

namespace docenta::testing {
namespace {

class FamiliesTest : public PlayerBench {};

TEST_F(FamiliesTest, EveryFamilyOfThePlayerIsRegisteredOnce) {
  ASSERT_NO_THROW(RegisterAllFamilies(p));
  for (char letter : {'B', 'C', 'D', 'E', 'H', 'M', 'N', 'O', 'R', 'T', 'U', 'Y'}) {
    SCOPED_TRACE(letter);
    EXPECT_TRUE(p.families[letter - 'A']);
  }
  // A second registration would make two families claim every letter.
  EXPECT_THROW(RegisterAllFamilies(p), std::logic_error);
}

TEST_F(FamiliesTest, ALetterCannotBeClaimedTwiceNorBeTheChapterEnd) {
  RegisterFamily(p, 'K', [](Player&) {});
  EXPECT_THROW(RegisterFamily(p, 'K', [](Player&) {}), std::logic_error);
  EXPECT_THROW(RegisterFamily(p, 'X', [](Player&) {}), std::logic_error);
  EXPECT_THROW(RegisterFamily(p, 'a', [](Player&) {}), std::logic_error);
}

TEST_F(FamiliesTest, RunFamilyCallsTheHandlerOnTheRestOfTheLineAndIgnoresUnknownLetters) {
  std::string seen;
  RegisterFamily(p, 'P', [&seen](Player& q) { seen = q.script_line.str(); });
  p.script_line = "TUNE";
  RunFamily(p, 'P');
  EXPECT_EQ(seen, "TUNE");
  EXPECT_NO_THROW(RunFamily(p, 'Z'));
  EXPECT_NO_THROW(RunFamily(p, '#'));
}

}  // namespace
}  // namespace docenta::testing
