/*
 * Turns one browser keydown into at most one PC key press. It tries named keys first, then letters
 * held with Ctrl or Alt, then a single typed character, and the first reading that fits decides. A
 * key that fits none of them gives nullopt, and nothing is remembered between calls.
 */
#include "host/web/web_keys.h"

#include <array>
#include <string>
#include <vector>

#include "host/pc_keys.h"
#include "screen/cp437.h"

namespace docenta::host {
namespace {

struct WebName {
  std::string_view key;   // KeyboardEvent.key
  std::string_view name;  // as NamedKey knows it
};

constexpr std::array<WebName, 26> kNamedKeys = {{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Esc", "Esc"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
}};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<screen::KeyPress> PcKeyOfWebKey(std::string_view key, WebModifiers modifiers) {
  // Comes before the table, whose Tab entry takes no notice of Shift.
  if (key == "Tab" && modifiers.shift) return NamedKey("Shift+Tab");
  if (key == "F12") return NamedKey("F12");
  for (const WebName& named : kNamedKeys) {
    if (named.key == key) return NamedKey(named.name);
  }
  if (key.size() == 1 && IsAsciiLetter(key[0]) && (modifiers.ctrl || modifiers.alt)) {
    // Clearing bit 0x20 gives the capital: 'a' (0x61) becomes 'A' (0x41). Alt wins when both
    // modifiers are held.
    const char letter = static_cast<char>(key[0] & ~0x20);
    return modifiers.alt ? AltLetter(letter) : CtrlLetter(letter);
  }
  // A printable character is a key value of one character; names ("Shift", "Dead") are longer.
  const screen::Utf8Character c = screen::DecodeUtf8(key);
  // "Shift" decodes to 'S' with length 1 against a size of 5, so it is dropped; "é" is one
  // character of two bytes and passes.
  if (c.kind != screen::Utf8Character::Kind::Complete || c.length != key.size()) {
    return std::nullopt;
  }
  if (modifiers.ctrl || modifiers.alt) return std::nullopt;
  const std::vector<screen::KeyPress> typed = PcKeysOfText(key);
  if (typed.empty()) return std::nullopt;
  return typed.front();
}

}  // namespace docenta::host
