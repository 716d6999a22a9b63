#pragma once
// The random arrangements of quiz partners and test answers.
#include <vector>

namespace docenta {

struct Player;

// A random arrangement of 1..n: element i - 1 is what position i shows. Each position draws
// numbers from 0 to n until one is neither 0 nor used before. The generator is seeded from
// the clock at each call (virtual time in a headless run, so a run repeats), or, with --seed,
// is one generator for the whole run.
std::vector<int> RandomOrder(Player& p, int n);

}  // namespace docenta
