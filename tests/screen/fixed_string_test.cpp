#include "screen/fixed_string.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace docenta {
namespace {

TEST(FixedString, EveryWayOfGrowingCutsToTheCapacity) {
  FixedString<4> s = "abcdef";
  EXPECT_EQ(s, "abcd");
  s = "xy";
  s.append("123");
  EXPECT_EQ(s, "xy12");
  s.insert_front("<");
  EXPECT_EQ(s, "<xy1");
  s.push_back('!');
  EXPECT_EQ(s, "<xy1");
  // Resizing beyond the capacity cuts to it instead of doing nothing.
  s = "a";
  s.resize(10);
  EXPECT_EQ(s, "a   ");
  s.resize(2);
  EXPECT_EQ(s, "a ");
}

TEST(FixedString, AccessOutsideTheValueThrows) {
  FixedString<8> s = "ab";
  EXPECT_EQ(s[1], 'b');
  EXPECT_THROW(s[2], std::out_of_range);
  EXPECT_THROW(s.substr(3), std::out_of_range);
  FixedString<8> empty;
  EXPECT_THROW(empty.front(), std::out_of_range);
  EXPECT_THROW(empty.pop_back(), std::out_of_range);
  empty.erase_front(5);  // erasing more than there is leaves it empty
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace docenta
