#include "host/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace docenta::host {
namespace {

using screen::KeyPress;

std::vector<KeyPress> KeysOf(const std::vector<TerminalInput>& inputs) {
  std::vector<KeyPress> keys;
  for (const TerminalInput& in : inputs) {
    EXPECT_EQ(in.kind, TerminalInput::Kind::Key);
    keys.push_back(in.key);
  }
  return keys;
}

struct SequenceCase {
  const char* bytes;
  std::uint8_t ch;
  std::uint8_t scan;
};
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << docenta::testing::Quoted(c.bytes) << " gives " << int{c.ch} << "/" << int{c.scan};
}

class TerminalSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalSequence, DecodesToThePcKey) {
  const SequenceCase& c = GetParam();
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed(c.bytes)), (std::vector<KeyPress>{{c.ch, c.scan}}))
      << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
  EXPECT_FALSE(parser.Waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalSequence,
    ::testing::Values(SequenceCase{"\x1b[A", 0, 0x48}, SequenceCase{"\x1b[B", 0, 0x50},
                      SequenceCase{"\x1b[C", 0, 0x4D}, SequenceCase{"\x1b[D", 0, 0x4B},
                      SequenceCase{"\x1bOA", 0, 0x48}, SequenceCase{"\x1bOD", 0, 0x4B},
                      SequenceCase{"\x1b[1;5A", 0, 0x48},  // with a modifier: still Up
                      SequenceCase{"\x1b[H", 0, 0x47}, SequenceCase{"\x1b[F", 0, 0x4F},
                      SequenceCase{"\x1bOH", 0, 0x47}, SequenceCase{"\x1b[1~", 0, 0x47},
                      SequenceCase{"\x1b[4~", 0, 0x4F}, SequenceCase{"\x1b[7~", 0, 0x47},
                      SequenceCase{"\x1b[8~", 0, 0x4F}, SequenceCase{"\x1b[2~", 0, 0x52},
                      SequenceCase{"\x1b[3~", 0, 0x53}, SequenceCase{"\x1b[5~", 0, 0x49},
                      SequenceCase{"\x1b[6~", 0, 0x51}, SequenceCase{"\x1bOP", 0, 0x3B},
                      SequenceCase{"\x1bOS", 0, 0x3E}, SequenceCase{"\x1b[11~", 0, 0x3B},
                      SequenceCase{"\x1b[[A", 0, 0x3B}, SequenceCase{"\x1b[[E", 0, 0x3F},
                      SequenceCase{"\x1b[15~", 0, 0x3F}, SequenceCase{"\x1b[17~", 0, 0x40},
                      SequenceCase{"\x1b[21~", 0, 0x44}, SequenceCase{"\x1b[23~", 0, 0x85},
                      SequenceCase{"\x1b[24~", 0, 0x86}, SequenceCase{"\x1b[Z", 0, 0x0F},
                      SequenceCase{"\x1bx", 0, 0x2D}, SequenceCase{"\x1bQ", 0, 0x10},
                      SequenceCase{"\x01", 1, 0x1E}, SequenceCase{"\x1a", 26, 0x2C},
                      SequenceCase{"\x7f", 8, 0x0E}, SequenceCase{"\x08", 8, 0x0E},
                      SequenceCase{"\r", 13, 0x1C}, SequenceCase{"\n", 13, 0x1C},
                      SequenceCase{"\t", 9, 0x0F}, SequenceCase{" ", 32, 0x39},
                      SequenceCase{"k", 'k', 0x25}, SequenceCase{"K", 'K', 0x25},
                      SequenceCase{"%", '%', 0x06}, SequenceCase{"\xC3\xA9", 0x82, 0},  // é
                      SequenceCase{"\xE2\x96\x88", 0xDB, 0}),
    docenta::testing::NameBy(&SequenceCase::bytes));  // █

TEST(TerminalKeys, TwoKeysInOneChunkAreTwoKeys) {
  TerminalKeyParser parser;
  EXPECT_EQ(
      KeysOf(parser.Feed("\x1b[A\x1b[Bq\r\x1bOP\x7f")),
      (std::vector<KeyPress>{{0, 0x48}, {0, 0x50}, {'q', 0x10}, {13, 0x1C}, {0, 0x3B}, {8, 0x0E}}));
}

TEST(TerminalKeys, SequenceSplitAcrossReadsWaitsForTheRest) {
  TerminalKeyParser parser;
  EXPECT_TRUE(parser.Feed("a\x1b").size() == 1);
  EXPECT_TRUE(parser.Waiting());
  EXPECT_TRUE(parser.Feed("[").empty());
  EXPECT_TRUE(parser.Feed("2").empty());
  EXPECT_EQ(KeysOf(parser.Feed("4~b")), (std::vector<KeyPress>{{0, 0x86}, {'b', 0x30}}));
  EXPECT_FALSE(parser.Waiting());
  // A character of several bytes, a byte at a time.
  EXPECT_TRUE(parser.Feed("\xE2").empty());
  EXPECT_TRUE(parser.Feed("\x96").empty());
  EXPECT_EQ(KeysOf(parser.Feed("\x88")), (std::vector<KeyPress>{{0xDB, 0}}));
}

TEST(TerminalKeys, LoneEscIsEscOnceTheTimeoutPasses) {
  TerminalKeyParser parser;
  EXPECT_TRUE(parser.Feed("\x1b").empty());
  ASSERT_TRUE(parser.Waiting());
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}}));
  EXPECT_FALSE(parser.Waiting());
  // Esc then the start of a sequence that never finishes: Esc, then '[' on its own.
  EXPECT_TRUE(parser.Feed("\x1b[").empty());
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}, {'[', 0x1A}}));
  // Two Escs pressed together.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b\x1b")), (std::vector<KeyPress>{{27, 0x01}}));
  EXPECT_EQ(KeysOf(parser.Expire()), (std::vector<KeyPress>{{27, 0x01}}));
}

TEST(TerminalKeys, UnknownSequencesAndCharactersOutsideTheCodePageAreNotKeys) {
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[99~x\x1b[?1;2cy\xE2\x82\xACz\xFF!")),
            (std::vector<KeyPress>{{'x', 0x2D}, {'y', 0x15}, {'z', 0x2C}, {'!', 0x02}}));
}

// The terminal reads UTF-8 as strictly as the console and the key tokens do: an overlong NUL
// or a surrogate is no key.
TEST(TerminalKeys, MalformedUtf8IsNoKey) {
  TerminalKeyParser parser;
  EXPECT_EQ(KeysOf(parser.Feed("\xC0\x80"
                               "a\xE0\x80\x80"
                               "b\xED\xA0\x80"
                               "c")),
            (std::vector<KeyPress>{{'a', 0x1E}, {'b', 0x30}, {'c', 0x2E}}));
}

TEST(TerminalKeys, MouseReportsGivePositionAndButtons) {
  TerminalKeyParser parser;
  const auto inputs = parser.Feed("\x1b[<35;10;5M\x1b[<0;11;5M\x1b[<0;11;5m\x1b[<2;3;4M");
  ASSERT_EQ(inputs.size(), 4u);
  for (const auto& in : inputs) EXPECT_EQ(in.kind, TerminalInput::Kind::Mouse);
  EXPECT_EQ(inputs[0].mouse, (TerminalMouse{TerminalMouse::Kind::Move, 3, 10, 5}));
  EXPECT_EQ(inputs[1].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 11, 5}));
  EXPECT_EQ(inputs[2].mouse, (TerminalMouse{TerminalMouse::Kind::Release, 0, 11, 5}));
  EXPECT_EQ(inputs[3].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 2, 3, 4}));
  // Split in the middle of a report.
  EXPECT_TRUE(parser.Feed("\x1b[<0;2").empty());
  const auto rest = parser.Feed("0;7M");
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 20, 7}));
  // The older form of report: three bytes 32 above their values.
  const auto old = parser.Feed("\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0].mouse, (TerminalMouse{TerminalMouse::Kind::Press, 0, 10, 5}));
  EXPECT_EQ(old[1].mouse, (TerminalMouse{TerminalMouse::Kind::Release, 3, 10, 5}));
}

// The PC's mouse had no wheel: turning it is what the arrow keys do in lists and menus.
TEST(TerminalKeys, TheWheelGivesUpAndDown) {
  TerminalKeyParser parser;
  const KeyPress up{0, 0x48}, down{0, 0x50};
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[<64;1;1M\x1b[<65;9;9M\x1b[<64;1;1M")),
            (std::vector<KeyPress>{up, down, up}));
  // With modifiers held the wheel is the same key; sideways turns are nothing.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[<81;1;1M\x1b[<66;1;1M\x1b[<67;1;1M")),
            (std::vector<KeyPress>{down}));
  // The older form of report.
  EXPECT_EQ(KeysOf(parser.Feed("\x1b[M\x60\x21\x21\x1b[M\x61\x21\x21")),
            (std::vector<KeyPress>{up, down}));
}

TEST(TerminalKeys, PcKeysGoBackToTheBytesATerminalSends) {
  struct Case {
    KeyPress key;
    const char* bytes;
  };
  for (const Case& c :
       {Case{{'a', 0x1E}, "a"}, Case{{13, 0x1C}, "\r"}, Case{{8, 0x0E}, "\x7f"},
        Case{{27, 0x01}, "\x1b"}, Case{{0, 0x48}, "\x1b[A"}, Case{{0, 0x4B}, "\x1b[D"},
        Case{{0, 0x53}, "\x1b[3~"}, Case{{0, 0x3B}, "\x1bOP"}, Case{{0, 0x44}, "\x1b[21~"},
        Case{{0, 0x86}, "\x1b[24~"}, Case{{0, 0x10}, "\x1bq"}, Case{{3, 0x2E}, "\x03"},
        Case{{0x82, 0}, "\xC3\xA9"}}) {
    EXPECT_EQ(TerminalBytesOfKey(c.key), c.bytes);
  }
  // And back again.
  TerminalKeyParser parser;
  for (KeyPress key :
       {KeyPress{0, 0x50}, KeyPress{0, 0x49}, KeyPress{0, 0x85}, KeyPress{0, 0x0F}}) {
    EXPECT_EQ(KeysOf(parser.Feed(TerminalBytesOfKey(key))), (std::vector<KeyPress>{key}));
  }
}

}  // namespace
}  // namespace docenta::host
