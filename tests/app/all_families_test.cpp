#include "app/all_families.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "script/command_families.h"
#include "support/player_bench.h"

namespace docenta::testing {
namespace {

class FamiliesTest : public PlayerBench {};

TEST_F(FamiliesTest, EveryFamilyOfThePlayerIsRegisteredOnce) {
  ASSERT_NO_THROW(RegisterAllFamilies(p));
  // The twenty families of the chapter language: nineteen handlers, and X, which the
  // dispatcher itself takes as the end of the chapter. Every other letter names no family.
  const std::string families = "ABCDEGHMNOPQRSTUVWY";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    SCOPED_TRACE(letter);
    const bool expected = families.find(letter) != std::string::npos;
    EXPECT_EQ(static_cast<bool>(p.families[letter - 'A']), expected);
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
