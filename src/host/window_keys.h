#pragma once
// The window's keys: SDL key events as the PC keyboard's (character, scan code) pairs, through
// the same key table as the terminal and the key scripts, and the keys the window keeps for
// itself (never delivered to the course).
#include <SDL2/SDL.h>

#include <optional>
#include <string_view>

#include "screen/input_state.h"

namespace docenta::host {

enum class WindowKey { FullScreen, CopyText, Screenshot };

// Alt+Enter: full screen on and off; Ctrl+Alt+C: the screen's text to the clipboard;
// Ctrl+Alt+S: the screen as a PNG picture.
std::optional<WindowKey> WindowKeyOf(const SDL_Keysym& key);

// The PC key of a key press that types no text of its own (Enter, the arrows, F1..F12,
// Ctrl+letter, Alt+letter, ...). Printable keys come as text (PcKeysOfText).
std::optional<screen::KeyPress> PcKeyOf(const SDL_Keysym& key);

// Whether typed text comes with these modifiers only as a key event (Ctrl and Alt combinations
// are keys of their own, not text).
bool TextIsKey(Uint16 modifiers);

}  // namespace docenta::host
