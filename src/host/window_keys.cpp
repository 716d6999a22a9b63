/*
 * Sorts SDL key presses into the window's own commands, keys for the course, and presses left to
 * arrive as text. The caller asks WindowKeyOf first, because PcKeyOf would read the same
 * combinations as ordinary keys. TextIsKey is the counterpart for text events, so that one press
 * is not delivered by both routes.
 */
#include "host/window_keys.h"

#include <array>
#include <string>

#include "host/pc_keys.h"

namespace docenta::host {
namespace {

struct SdlName {
  SDL_Keycode sym;
  const char* name;  // as NamedKey knows it
};

constexpr std::array<SdlName, 27> kNamedKeys = {{
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Esc"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},
}};

bool Ctrl(Uint16 mod) { return (mod & KMOD_CTRL) != 0; }
bool Alt(Uint16 mod) { return (mod & KMOD_ALT) != 0; }

}  // namespace

std::optional<WindowKey> WindowKeyOf(const SDL_Keysym& key) {
  const Uint16 mod = key.mod;
  // Ctrl must be up; Ctrl+Alt+Enter falls through to the course as Enter.
  if (Alt(mod) && !Ctrl(mod) && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
    return WindowKey::FullScreen;
  }
  if (Alt(mod) && Ctrl(mod) && key.sym == SDLK_c) return WindowKey::CopyText;
  if (Alt(mod) && Ctrl(mod) && key.sym == SDLK_s) return WindowKey::Screenshot;
  return std::nullopt;
}

std::optional<screen::KeyPress> PcKeyOf(const SDL_Keysym& key) {
  const Uint16 mod = key.mod;
  if (key.sym == SDLK_TAB && (mod & KMOD_SHIFT) != 0) return NamedKey("Shift+Tab");
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    // SDL's letter codes are consecutive, so SDLK_c is 2 past SDLK_a and gives 'C'.
    const char letter = static_cast<char>('A' + (key.sym - SDLK_a));
    if (Alt(mod)) return AltLetter(letter);
    if (Ctrl(mod)) return CtrlLetter(letter);
    // A plain or shifted letter comes as text; returning it here would type it twice.
    return std::nullopt;
  }
  // Modifiers are not looked at, so Shift+Up is the same key as Up.
  for (const SdlName& named : kNamedKeys) {
    if (named.sym == key.sym) return NamedKey(named.name);
  }
  return std::nullopt;
}

bool TextIsKey(Uint16 modifiers) { return Ctrl(modifiers) || Alt(modifiers); }

}  // namespace docenta::host
