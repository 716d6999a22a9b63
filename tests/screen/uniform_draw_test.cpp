#include "screen/uniform_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace docenta::screen {
namespace {

// An engine that gives the values it is told, from 1 to 10 (a minimum other than 0).
struct ScriptedEngine {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 1; }
  static constexpr result_type max() { return 10; }
  std::vector<result_type> values;
  std::size_t next = 0;
  result_type operator()() { return values.at(next++); }
};

TEST(UniformDrawTest, TakesTheValueAboveTheMinimumModuloTheSpan) {
  // Ten values, span 3: 1..9 map to 0,1,2,0,1,2,0,1,2 and 10 (the partial span) is drawn again.
  ScriptedEngine engine{{1, 2, 3, 4, 9, 10, 5}};
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(DrawUniform(engine, 4, 6));
  EXPECT_EQ(drawn, (std::vector<int>{4, 5, 6, 4, 6, 5}));
  EXPECT_EQ(engine.next, 7u);
}

TEST(UniformDrawTest, AWholeSpanNeverDrawsAgain) {
  ScriptedEngine engine{{10, 1}};
  EXPECT_EQ(DrawUniform(engine, 0, 9), 9);
  EXPECT_EQ(DrawUniform(engine, 0, 9), 0);
}

// The numbers a seeded run arranges its answers with: the same with every C++ library, since
// only the engine's own values (which the standard fixes) go into them.
TEST(UniformDrawTest, ASeededEngineGivesTheSameNumbersEverywhere) {
  std::mt19937 engine(1);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(DrawUniform(engine, 0, 3));
  // mt19937 seeded with 1 begins 1791095845, 4282876139, 3093770124, 4005303368, 491263,
  // 550290313, 1298508491, 4290846341.
  EXPECT_EQ(drawn, (std::vector<int>{1, 3, 0, 0, 3, 1, 3, 1}));
}

}  // namespace
}  // namespace docenta::screen
