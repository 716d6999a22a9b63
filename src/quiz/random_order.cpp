/*
 * Builds random arrangements by drawing and rejecting repeats: for n = 3 the draws 2, 0, 2, 3, 1
 * give 2, 3, 1.
 */
#include "quiz/random_order.h"

#include <algorithm>
#include <random>

#include "screen/uniform_draw.h"
#include "script/player.h"

namespace docenta {
namespace {

std::vector<int> Arrange(std::mt19937& random, int n) {
  std::vector<int> order;
  while (static_cast<int>(order.size()) < n) {
    const int k = screen::DrawUniform(random, 0, n);
    if (k != 0 && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  }
  return order;
}

}  // namespace

std::vector<int> RandomOrder(Player& p, int n) {
  if (p.options.seed) {
    // Created at the first call only; later calls continue its sequence, so their order affects
    // each arrangement.
    if (!p.seeded_random) p.seeded_random.emplace(*p.options.seed);
    return Arrange(*p.seeded_random, n);
  }
  std::mt19937 random(static_cast<std::mt19937::result_type>(p.pc.clock().NowMs()));
  return Arrange(random, n);
}

}  // namespace docenta
