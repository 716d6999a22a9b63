/*
 * Checks that RandomOrder gives each number from 1 to n once, and what its order depends on.
 * Without a seed the host's clock decides it; with one, the player carries a sequence on from call
 * to call and the clock has no part.
 */
#include "quiz/random_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class RandomOrderTest : public PlayerBench {};

TEST_F(RandomOrderTest, IsAnArrangementOfOneToN) {
  for (int n = 1; n <= 10; ++n) {
    host.now = n * 1000;
    std::vector<int> order = RandomOrder(p, n);
    std::sort(order.begin(), order.end());
    std::vector<int> expected(n);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(order, expected) << n;
  }
}

TEST_F(RandomOrderTest, TheSameClockGivesTheSameOrderAndOrdersVary) {
  host.now = 1234;
  const auto first = RandomOrder(p, 10);
  EXPECT_EQ(RandomOrder(p, 10), first);
  bool varied = false;
  // One other clock value could give the same order by chance, so up to twenty are tried and one
  // difference is enough.
  for (int t = 0; t < 20 && !varied; ++t) {
    host.now = 5000 + t;
    varied = RandomOrder(p, 10) != first;
  }
  EXPECT_TRUE(varied);
}

TEST_F(RandomOrderTest, ASeedGivesOneSequenceForTheRunWhateverTheClock) {
  Player seeded{pc, PlayerOptions{}, folder};
  seeded.options.seed = 42;
  Player again{pc, PlayerOptions{}, folder};
  again.options.seed = 42;
  host.now = 10;
  const auto a1 = RandomOrder(seeded, 10);
  const auto a2 = RandomOrder(seeded, 10);
  // The second player starts the sequence afresh at another time and must still repeat both
  // orders.
  host.now = 99999;
  EXPECT_EQ(RandomOrder(again, 10), a1);
  EXPECT_EQ(RandomOrder(again, 10), a2);
  EXPECT_NE(a1, a2);  // the sequence goes on: not the same order for every question
}

}  // namespace
}  // namespace docenta
