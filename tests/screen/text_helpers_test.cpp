/*
 * Pins the text helpers by example: number parsing, rounding, case changes, padding and the
 * splitting of file names. Parsers answer bad input with an empty optional, so their tables pair a
 * text with a value or std::nullopt, and a failing text is printed in quotes so that its blanks
 * show. The tests share no state and can run in any order.
 */
#include "screen/text_helpers.h"

#include <gtest/gtest.h>

#include "screen/course_folder.h"

namespace docenta::screen {
namespace {

// Decimal input must fit the signed 32-bit range, so 2147483648 is refused, but hexadecimal digits
// are taken as a 32-bit pattern: $FFFFFFFF is -1. A sign goes in front of the $.
TEST(TextToLong, FollowsTheNumberSyntax) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"10", 10},
      {"  10", 10},
      {"+7", 7},
      {"-1", -1},
      {"0", 0},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"  -$A", -10},
      {"300", 300},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"10 ", std::nullopt},  // nothing may follow, not even a blank
      {"1,2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"1.5", std::nullopt},
      {"- 1", std::nullopt},
      {"+-1", std::nullopt},
      {"x1", std::nullopt},
      {"1x", std::nullopt},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToLong(c.text), c.value) << '"' << c.text << '"';
}

// The cut result is read as signed: 70000 - 65536 = 4464, and 65535 becomes -1.
TEST(TextToInt, KeepsTheLow16Bits) {
  EXPECT_EQ(TextToInt("300"), 300);
  EXPECT_EQ(TextToInt("-1"), -1);
  EXPECT_EQ(TextToInt("65535"), -1);
  EXPECT_EQ(TextToInt("70000"), 4464);
  EXPECT_EQ(TextToInt("$FFFF"), -1);
  EXPECT_EQ(TextToInt("5 "), std::nullopt);
}

TEST(TextToReal, AcceptsWholeNumbersAndDecimals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"2", 2.0},
      {"2.55", 2.55},
      {".5", 0.5},
      {"-1.5", -1.5},
      {" 3", 3.0},
      {"1e3", 1000.0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"2 ", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(RealToText, RoundsToNearest) {
  EXPECT_EQ(RealToText(2.55 * 1000, 0), "2550");
  EXPECT_EQ(RealToText(0.5 * 1000, 0), "500");
  // A half goes up to 3, where rounding halves to even would give 2.
  EXPECT_EQ(RealToText(2.5, 0), "3");
  EXPECT_EQ(RealToText(1.005, 1), "1.0");
  EXPECT_EQ(RealToText(3.14159, 2), "3.14");
  // A negative value that rounds to zero loses its minus sign.
  EXPECT_EQ(RealToText(-0.2, 0), "0");
}

TEST(TextHelpers, CaseChangesTouchOnlyAsciiLetters) {
  EXPECT_EQ(UpperText("abc xyz \x84"), "ABC XYZ \x84");
  EXPECT_EQ(LowerText("ABC-Z\x8E"), "abc-z\x8E");
}

TEST(TextHelpers, PadCentreStripReplicate) {
  EXPECT_EQ(PadText("abc", 5), "abc  ");
  EXPECT_EQ(PadText("abcdef", 4), "abcd");
  // Of the 7 spare blanks 3 go in front and 4 behind; CentreScriptLine puts the odd one in front
  // instead.
  EXPECT_EQ(CentreText("abc", 10), "   abc    ");
  EXPECT_EQ(CentreText("abcd", 4), "abcd");
  EXPECT_EQ(StripChar("a,b,,c", ','), "abc");
  EXPECT_EQ(Replicate('-', 3), "---");
  EXPECT_EQ(Replicate('-', 0), "");
  EXPECT_EQ(Replicate('-', -2), "");
}

TEST(TextHelpers, FirstCapitalLetter) {
  // Positions count from 1, which leaves 0 free to mean that there is no capital.
  EXPECT_EQ(FirstLetterPos("the Quiz"), 5);
  EXPECT_EQ(FirstLetterOf("the Quiz"), 'Q');
  EXPECT_EQ(FirstLetterPos("none here 1"), 0);
  EXPECT_EQ(FirstLetterOf("none"), '\0');
}

TEST(TextHelpers, FileNameParts) {
  EXPECT_EQ(BaseName("C:\\COURSE\\LESSON1.CHP"), "LESSON1");
  // The base name is cut to eight characters.
  EXPECT_EQ(BaseName("dir/sub/verylongname.cnf"), "verylong");
  EXPECT_EQ(BaseName("plain"), "plain");
  EXPECT_EQ(BaseName("A:MENU.MNU"), "MENU");
  EXPECT_EQ(WithoutFolder("dir/sub/name.ext"), "name.ext");
  EXPECT_EQ(WithoutFolder("name.ext"), "name.ext");
}

}  // namespace
}  // namespace docenta::screen
