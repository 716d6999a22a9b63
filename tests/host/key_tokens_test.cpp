/*
 * Checks how a key script's text becomes the list of tokens that a headless run plays. Tables of
 * single keys and of bad tokens run through parameterized tests, while strings, prefixes and
 * limits have tests of their own. Scripts made of key presses alone go through a helper that
 * reduces the tokens to their presses; the others look at the token fields directly. Refusal means
 * std::invalid_argument for the whole script, even when the other tokens in it are good.
 */
#include "host/key_tokens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace docenta::host {
namespace {

using screen::KeyPress;

// For scripts of key presses alone: a token of another kind fails the test but is still added.
// EXPECT is used because ASSERT cannot return from a function with a result. The ahead flag is
// dropped, so tests of that prefix must read the tokens themselves.
std::vector<KeyPress> Keys(const std::string& text) {
  std::vector<KeyPress> out;
  for (const KeyToken& t : ParseKeyTokens(text)) {
    EXPECT_EQ(t.kind, KeyToken::Kind::Key) << text;
    out.push_back(t.key);
  }
  return out;
}

// A ch of 0 means that the key has no character and is told by its scan code alone. A scan of 0
// goes the other way: a character with no key code.
struct KeyCase {
  const char* token;
  std::uint8_t ch;
  std::uint8_t scan;
};
// GoogleTest finds this by its name when it prints a parameter. The int{} matters, since a
// std::uint8_t would be streamed as a raw character.
void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << docenta::testing::Quoted(k.token) << " gives " << int{k.ch} << "/" << int{k.scan};
}

class SingleKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SingleKey, GivesThePcCharacterAndScanCode) {
  const KeyCase& c = GetParam();
  // Comparing whole vectors also proves that the token gives exactly one press.
  EXPECT_EQ(Keys(c.token), (std::vector<KeyPress>{{c.ch, c.scan}}));
}

// Shift changes the character but not the scan code: "1" and "!" both have 0x02. Ctrl with a
// letter gives its place in the alphabet, so Ctrl+M is 13 like Enter, and only the scan codes 0x32
// and 0x1C tell them apart. Alt with a letter gives character 0. F11 and F12 do not follow on from
// F10's code.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleKey,
    ::testing::Values(KeyCase{"a", 'a', 0x1E}, KeyCase{"A", 'A', 0x1E}, KeyCase{"q", 'q', 0x10},
                      KeyCase{"m", 'm', 0x32}, KeyCase{"1", '1', 0x02}, KeyCase{"!", '!', 0x02},
                      KeyCase{"0", '0', 0x0B}, KeyCase{")", ')', 0x0B}, KeyCase{"/", '/', 0x35},
                      KeyCase{"?", '?', 0x35}, KeyCase{"~", '~', 0x29}, KeyCase{"\\", '\\', 0x2B},
                      KeyCase{"\"", '"', 0x28}, KeyCase{"Enter", 13, 0x1C},
                      KeyCase{"Esc", 27, 0x01}, KeyCase{"Space", 32, 0x39}, KeyCase{"Tab", 9, 0x0F},
                      KeyCase{"Shift+Tab", 0, 0x0F}, KeyCase{"Backspace", 8, 0x0E},
                      KeyCase{"Up", 0, 0x48}, KeyCase{"Down", 0, 0x50}, KeyCase{"Left", 0, 0x4B},
                      KeyCase{"Right", 0, 0x4D}, KeyCase{"Home", 0, 0x47}, KeyCase{"End", 0, 0x4F},
                      KeyCase{"PgUp", 0, 0x49}, KeyCase{"PgDn", 0, 0x51}, KeyCase{"Ins", 0, 0x52},
                      KeyCase{"Del", 0, 0x53}, KeyCase{"F1", 0, 0x3B}, KeyCase{"F9", 0, 0x43},
                      KeyCase{"F10", 0, 0x44}, KeyCase{"F11", 0, 0x85}, KeyCase{"F12", 0, 0x86},
                      KeyCase{"Ctrl+A", 1, 0x1E}, KeyCase{"Ctrl+Z", 26, 0x2C},
                      KeyCase{"Ctrl+M", 13, 0x32}, KeyCase{"Alt+Q", 0, 0x10},
                      KeyCase{"Alt+M", 0, 0x32}, KeyCase{"Alt+A", 0, 0x1E},
                      KeyCase{"\xC3\xA9", 0x82, 0}),
    docenta::testing::NameBy(&KeyCase::token));  // é is code page 437's 0x82

TEST(KeyTokens, StringTypesEachCharacterWithEscapes) {
  // Inside quotes a blank is typed as the space key and does not end the token.
  EXPECT_EQ(Keys(R"("a B")"), (std::vector<KeyPress>{{'a', 0x1E}, {' ', 0x39}, {'B', 0x30}}));
  // A backslash lets a quote or another backslash stand in the string; the escaping backslash
  // itself is not typed.
  EXPECT_EQ(Keys(R"("say \"hi\" \\")"), (std::vector<KeyPress>{{'s', 0x1F},
                                                               {'a', 0x1E},
                                                               {'y', 0x15},
                                                               {' ', 0x39},
                                                               {'"', 0x28},
                                                               {'h', 0x23},
                                                               {'i', 0x17},
                                                               {'"', 0x28},
                                                               {' ', 0x39},
                                                               {'\\', 0x2B}}));
  // An empty string is valid and presses nothing, unlike the lone quote below.
  EXPECT_TRUE(Keys(R"("")").empty());
  // A lone quote with nothing to close it is the quote key.
  EXPECT_EQ(Keys(R"(x " y)"), (std::vector<KeyPress>{{'x', 0x2D}, {'"', 0x28}, {'y', 0x15}}));
}

TEST(KeyTokens, WaitAheadStopAndMouseTokens) {
  // Nine written tokens give ten parsed ones, because ahead:"ab" becomes one token per character.
  // The line feed and tab near the end check that they separate tokens too.
  const std::vector<KeyToken> tokens = ParseKeyTokens(
      "wait:250 ahead:x ahead:Enter ahead:\"ab\" stop MouseUp ClickLeft "
      "ahead:ClickRight\n\tMouseRight");
  ASSERT_EQ(tokens.size(), 10u);
  EXPECT_EQ(tokens[0].kind, KeyToken::Kind::Wait);
  EXPECT_EQ(tokens[0].wait_ms, 250);
  EXPECT_TRUE(tokens[1].ahead);
  EXPECT_EQ(tokens[1].key, (KeyPress{'x', 0x2D}));
  EXPECT_EQ(tokens[2].key, (KeyPress{13, 0x1C}));
  // The prefix must reach each character of the string, not just the first.
  EXPECT_TRUE(tokens[3].ahead && tokens[4].ahead);
  EXPECT_EQ(tokens[4].key, (KeyPress{'b', 0x30}));
  EXPECT_EQ(tokens[5].kind, KeyToken::Kind::Stop);
  EXPECT_EQ(tokens[6].kind, KeyToken::Kind::Mouse);
  EXPECT_EQ(tokens[6].mouse, MouseAction::Up);
  // The prefix holds for its own token only and does not carry over to later ones.
  EXPECT_FALSE(tokens[6].ahead);
  EXPECT_EQ(tokens[7].mouse, MouseAction::ClickLeft);
  EXPECT_TRUE(tokens[8].ahead);
  EXPECT_EQ(tokens[8].mouse, MouseAction::ClickRight);
  EXPECT_EQ(tokens[9].mouse, MouseAction::Right);
}

TEST(KeyTokens, EmptyScriptHasNoTokens) {
  EXPECT_TRUE(ParseKeyTokens("").empty());
  EXPECT_TRUE(ParseKeyTokens("  \n\t ").empty());
}

class BadToken : public ::testing::TestWithParam<const char*> {};

TEST_P(BadToken, IsRefusedByName) {
  const std::string text = GetParam();
  try {
    // Good tokens on both sides show that one bad token in the middle refuses the script and is
    // not skipped.
    ParseKeyTokens("a " + text + " b");
    FAIL() << "accepted " << text;
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    // The message names the token (up to its first blank).
    EXPECT_NE(message.find(text.substr(0, text.find(' '))), std::string::npos) << message;
  }
}

// A wait takes plain digits without sign or unit, "ahead:" needs a key or mouse token after it and
// not a wait or stop, and a string must be closed and end its token.
INSTANTIATE_TEST_SUITE_P(Table, BadToken,
                         ::testing::Values("Entr", "F13", "Ctrl+1", "Alt+", "wait:", "wait:x",
                                           "wait:-5", "wait:10ms", "ahead:", "ahead:wait:5",
                                           "ahead:stop", "ahead:Bogus", "\"abc", "\"ab\"c",
                                           "\xE2\x82\xAC"),
                         docenta::testing::NameBy([](const char* token) {
                           // The parameter is itself the token, so there is no member to point to
                           // as in the key table.
                           return token;
                         }));  // € has no code page 437 glyph

// In order: an overlong form in two bytes, one in three bytes, a UTF-16 surrogate, and a lead byte
// followed by the closing quote instead of its second byte.
TEST(KeyTokens, MalformedUtf8IsRefused) {
  for (const char* text : {"\"a\xC0\x80\"", "\xE0\x80\x80", "\"\xED\xA0\x80\"", "\"\xC3\""}) {
    EXPECT_THROW(ParseKeyTokens(text), std::invalid_argument) << text;
  }
  // The same lead byte with its second byte in place is accepted, so it is the broken sequence
  // that is refused above.
  EXPECT_EQ(ParseKeyTokens("\"\xC3\xA9\"").at(0).key.ch, 0x82);  // é
}

// Virtual time must not overflow: a wait is at most 2^31 ms.
TEST(KeyTokens, AWaitIsAtMostTwoToTheThirtyOneMilliseconds) {
  const auto tokens = ParseKeyTokens("wait:2147483648");
  ASSERT_EQ(tokens.size(), 1u);
  // 2147483648 is one more than a signed 32-bit integer holds, so this also checks that wait_ms is
  // wider.
  EXPECT_EQ(tokens[0].wait_ms, 2147483648);
  // One over the limit, the largest signed 64-bit value, and a number too big for 64 bits, which
  // must be refused and not wrap into the allowed range.
  for (const char* text :
       {"wait:2147483649", "wait:9223372036854775807", "wait:99999999999999999999"}) {
    EXPECT_THROW(ParseKeyTokens(text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace docenta::host
