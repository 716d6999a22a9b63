/*
 * Turns typed text and browser key names into key presses, each a character byte paired with a key
 * code, and compares them with fixed tables. Text goes through PcKeysOfText, which yields a list
 * and drops what it cannot map; a browser key goes through PcKeyOfWebKey with its modifiers and
 * yields one press or nothing.
 */
#include "host/pc_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/web/web_keys.h"

namespace docenta::host {
namespace {

TEST(PcKeysOfText, TypedTextBecomesCodePage437CharactersWithTheirKeys) {
  // No euro (code page 437 lacks it), no broken byte, no control character.
  const std::vector<screen::KeyPress> keys = PcKeysOfText("aZ1 é€\xFF\t~");
  // Nine items go in and six come out: the euro, the stray byte and the tab leave no entry. The é
  // becomes 0x82 with key code 0.
  const std::vector<screen::KeyPress> expected = {{'a', 0x1E}, {'Z', 0x2C}, {'1', 0x02},
                                                  {' ', 0x39}, {0x82, 0},   {'~', 0x29}};
  EXPECT_EQ(keys, expected);
}

TEST(PcKeysOfText, AnUnfinishedCharacterAtTheEndIsDropped) {
  const std::vector<screen::KeyPress> expected = {{'x', 0x2D}};
  // 0xC3 opens a two-byte UTF-8 sequence whose second byte never comes; the x before it must
  // survive.
  EXPECT_EQ(PcKeysOfText("x\xC3"), expected);
  EXPECT_TRUE(PcKeysOfText("").empty());
}

// The browser's KeyboardEvent.key values and modifiers, as the page hands them over.
struct WebCase {
  std::string key;
  WebModifiers modifiers;
  std::optional<screen::KeyPress> expected;
};

TEST(WebKeys, KeyValuesBecomeThePcKeysOfTheSameTable) {
  const WebModifiers none;
  // The flags are positional: shift, control, alt.
  const WebModifiers shift{true, false, false};
  const WebModifiers ctrl{false, true, false};
  const WebModifiers alt{false, false, true};
  // Character 0 marks a press without a character, so only the key code tells it apart: Tab is {9,
  // 0x0F}, Shift+Tab {0, 0x0F}. Control turns c into 3, while Alt+X keeps only its key code.
  const std::vector<WebCase> cases = {
      {"Enter", none, screen::KeyPress{13, 0x1C}},
      {"Escape", none, screen::KeyPress{27, 0x01}},
      {"ArrowUp", none, screen::KeyPress{0, 0x48}},
      {"PageDown", none, screen::KeyPress{0, 0x51}},
      {"Delete", none, screen::KeyPress{0, 0x53}},
      {"F1", none, screen::KeyPress{0, 0x3B}},
      {"F10", none, screen::KeyPress{0, 0x44}},
      {"F12", none, screen::KeyPress{0, 0x86}},
      {"Tab", none, screen::KeyPress{9, 0x0F}},
      {"Tab", shift, screen::KeyPress{0, 0x0F}},
      {"a", none, screen::KeyPress{'a', 0x1E}},
      {"A", shift, screen::KeyPress{'A', 0x1E}},
      {" ", none, screen::KeyPress{' ', 0x39}},
      {"é", none, screen::KeyPress{0x82, 0}},
      {"c", ctrl, screen::KeyPress{3, 0x2E}},
      {"X", alt, screen::KeyPress{0, 0x2D}},
      // The browser's own keys and what code page 437 cannot show reach no course.
      {"Shift", shift, std::nullopt},
      {"Dead", none, std::nullopt},
      {"Unidentified", none, std::nullopt},
      {"€", none, std::nullopt},
      {"1", ctrl, std::nullopt},
  };
  for (const WebCase& c : cases) {
    EXPECT_EQ(PcKeyOfWebKey(c.key, c.modifiers), c.expected) << c.key;
  }
}

}  // namespace
}  // namespace docenta::host
