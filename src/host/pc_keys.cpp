/*
 * Maps characters and key names to the pair of character and scan code that a KeyPress holds.
 * ScanCodeOfChar and LetterScan supply the scan codes, and KeyOfChar, AltLetter and CtrlLetter
 * pair them with a character. NamedKey looks up a key by name, and PcKeysOfText converts typed
 * UTF-8, dropping what it cannot map instead of failing.
 */
#include "host/pc_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "screen/cp437.h"
#include "screen/text_helpers.h"

namespace docenta::host {
namespace {

// Scan codes of the letter keys in the order A..Z.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Both cases of a letter give the same code: 'c' becomes 'C', index 2, so 0x2E. The range test
// keeps the index inside the table, and anything else gives 0.
std::uint8_t LetterScan(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  if (upper < 'A' || upper > 'Z') return 0;
  return kLetterScan[upper - 'A'];
}

struct Named {
  const char* name;  // lower case
  screen::KeyPress key;
};

// Keys that type no character have character 0, which is also what tells Shift+Tab from Tab. F10
// needs an entry because the rule for F1 to F9 in NamedKey takes two-character names only.
constexpr std::array<Named, 19> kNamed = {{
    {"enter", {13, scan::kEnter}},  {"esc", {27, scan::kEsc}},
    {"space", {32, scan::kSpace}},  {"tab", {9, scan::kTab}},
    {"shift+tab", {0, scan::kTab}}, {"backspace", {8, scan::kBackspace}},
    {"up", {0, scan::kUp}},         {"down", {0, scan::kDown}},
    {"left", {0, scan::kLeft}},     {"right", {0, scan::kRight}},
    {"home", {0, scan::kHome}},     {"end", {0, scan::kEnd}},
    {"pgup", {0, scan::kPgUp}},     {"pgdn", {0, scan::kPgDn}},
    {"ins", {0, scan::kIns}},       {"del", {0, scan::kDel}},
    {"f10", {0, scan::kF10}},       {"f11", {0, scan::kF11}},
    {"f12", {0, scan::kF12}},
}};

}  // namespace

std::uint8_t ScanCodeOfChar(char c) {
  if (std::isalpha(static_cast<unsigned char>(c))) return LetterScan(c);
  // Each key's unshifted and shifted character.
  static constexpr std::pair<std::string_view, std::uint8_t> kKeys[] = {
      {"1!", 0x02}, {"2@", 0x03}, {"3#", 0x04}, {"4$", 0x05},       {"5%", 0x06}, {"6^", 0x07},
      {"7&", 0x08}, {"8*", 0x09}, {"9(", 0x0A}, {"0)", 0x0B},       {"-_", 0x0C}, {"=+", 0x0D},
      {"[{", 0x1A}, {"]}", 0x1B}, {";:", 0x27}, {"'\"", 0x28},      {"`~", 0x29}, {"\\|", 0x2B},
      {",<", 0x33}, {".>", 0x34}, {"/?", 0x35}, {" ", scan::kSpace}};
  for (const auto& [chars, scan_code] : kKeys) {
    // No character stands in two entries, so their order is free. For example, '%' is found in
    // "5%" and gives 0x06.
    if (chars.find(c) != std::string_view::npos) return scan_code;
  }
  return 0;
}

screen::KeyPress KeyOfChar(char c) { return {static_cast<std::uint8_t>(c), ScanCodeOfChar(c)}; }

screen::KeyPress AltLetter(char letter) { return {0, LetterScan(letter)}; }

// The argument must be a letter, as nothing here checks it; NamedKey passes only a to z. For 'c'
// the character is 67 - 65 + 1 = 3.
screen::KeyPress CtrlLetter(char letter) {
  const int upper = std::toupper(static_cast<unsigned char>(letter));
  return {static_cast<std::uint8_t>(upper - 'A' + 1), LetterScan(letter)};
}

std::optional<screen::KeyPress> NamedKey(std::string_view name) {
  const std::string lower = screen::LowerText(name);
  for (const Named& n : kNamed) {
    if (lower == n.name) return n.key;
  }
  // F1..F9 run on from F1's scan code.
  if (lower.size() == 2 && lower[0] == 'f' && lower[1] >= '1' && lower[1] <= '9') {
    // For "f3" this is 0x3B + 2 = 0x3D.
    return screen::KeyPress{0, static_cast<std::uint8_t>(scan::kF1 + (lower[1] - '1'))};
  }
  const bool ctrl = lower.starts_with("ctrl+");
  const bool alt = lower.starts_with("alt+");
  if (ctrl || alt) {
    const std::string_view rest = std::string_view(lower).substr(ctrl ? 5 : 4);
    if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'z') {
      return ctrl ? CtrlLetter(rest[0]) : AltLetter(rest[0]);
    }
  }
  return std::nullopt;
}

std::vector<screen::KeyPress> PcKeysOfText(std::string_view utf8) {
  std::vector<screen::KeyPress> keys;
  while (!utf8.empty()) {
    const screen::Utf8Character c = screen::DecodeUtf8(utf8);
    // The text ends in the middle of a character, so the incomplete tail is dropped.
    if (c.kind == screen::Utf8Character::Kind::NeedMore) break;
    // At least one byte goes each time, so the loop ends even if a broken byte is reported with
    // length 0.
    utf8.remove_prefix(std::max<std::size_t>(1, c.length));
    if (c.kind != screen::Utf8Character::Kind::Complete) continue;
    if (c.code_point < 0x80) {
      if (c.code_point >= 0x20 && c.code_point < 0x7F) {
        keys.push_back(KeyOfChar(static_cast<char>(c.code_point)));
      }
      continue;
    }
    const int ch = screen::UnicodeToCp437(c.code_point);
    // This also drops the negative result for a character the code page lacks.
    if (ch >= 0x80) keys.push_back({static_cast<std::uint8_t>(ch), 0});
  }
  return keys;
}

}  // namespace docenta::host
