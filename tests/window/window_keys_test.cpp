#include "host/window_keys.h"

#include <gtest/gtest.h>

#include "host/pc_mouse.h"
#include "host/screen_text.h"

namespace docenta::host {
namespace {

SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(WindowKeys, KeysThatTypeNoTextBecomeThePcKeysOfTheTerminalsTable) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    screen::KeyPress pc;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, {13, 0x1C}}, {SDLK_KP_ENTER, KMOD_NONE, {13, 0x1C}},
      {SDLK_ESCAPE, KMOD_NONE, {27, 0x01}}, {SDLK_BACKSPACE, KMOD_NONE, {8, 0x0E}},
      {SDLK_TAB, KMOD_NONE, {9, 0x0F}},     {SDLK_TAB, KMOD_LSHIFT, {0, 0x0F}},
      {SDLK_UP, KMOD_NONE, {0, 0x48}},      {SDLK_PAGEDOWN, KMOD_NONE, {0, 0x51}},
      {SDLK_F1, KMOD_NONE, {0, 0x3B}},      {SDLK_F10, KMOD_NONE, {0, 0x44}},
      {SDLK_F12, KMOD_NONE, {0, 0x86}},     {SDLK_DELETE, KMOD_NONE, {0, 0x53}},
      {SDLK_a, KMOD_LCTRL, {1, 0x1E}},      {SDLK_z, KMOD_RCTRL, {26, 0x2C}},
      {SDLK_x, KMOD_LALT, {0, 0x2D}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PcKeyOf(Key(c.sym, c.mod)), c.pc) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
  // Printable keys come as text, not as key events.
  EXPECT_FALSE(PcKeyOf(Key(SDLK_a)));
  EXPECT_FALSE(PcKeyOf(Key(SDLK_1, KMOD_LSHIFT)));
  EXPECT_FALSE(PcKeyOf(Key(SDLK_LALT)));
}

TEST(WindowKeys, TheWindowsOwnKeysAreNotPcKeys) {
  EXPECT_EQ(WindowKeyOf(Key(SDLK_RETURN, KMOD_LALT)), WindowKey::FullScreen);
  EXPECT_EQ(WindowKeyOf(Key(SDLK_c, KMOD_LCTRL | KMOD_LALT)), WindowKey::CopyText);
  EXPECT_EQ(WindowKeyOf(Key(SDLK_s, KMOD_RCTRL | KMOD_RALT)), WindowKey::Screenshot);
  EXPECT_FALSE(WindowKeyOf(Key(SDLK_RETURN)));
  EXPECT_FALSE(WindowKeyOf(Key(SDLK_c, KMOD_LCTRL)));
  EXPECT_FALSE(WindowKeyOf(Key(SDLK_s, KMOD_LALT)));
}

TEST(WindowKeys, CtrlAndAltCombinationsAreKeysNotText) {
  EXPECT_TRUE(TextIsKey(KMOD_LCTRL));
  EXPECT_TRUE(TextIsKey(KMOD_RALT));
  EXPECT_FALSE(TextIsKey(KMOD_LSHIFT | KMOD_CAPS));
}

TEST(ScreenText, RowsInUtf8WithTrailingBlanksAndBottomBlankRowsCut) {
  screen::TextPage page;
  page.Set(1, 1, {0xC9, 0x07});
  page.Set(2, 1, {0xCD, 0x07});
  page.Set(5, 1, {'x', 0x07});
  page.Set(3, 3, {'A', 0x70});
  page.Set(4, 3, {0x00, 0x70});  // shows as a blank
  page.Set(5, 3, {0xFF, 0x07});  // the no-break space is a character of the screen
  EXPECT_EQ(ScreenText(page), "╔═  x\n\n  A \u00A0\n");
  EXPECT_EQ(ScreenText(screen::TextPage{}), "");
}

// The pointer moves the PC's pointer cell by as far as it went; a click within one wait is
// seen down once and released at the next wait.
TEST(PcMouseFeed, RelativeMotionAndClicksHeldToTheNextWait) {
  PcMouseFeed feed;
  screen::InputState input;
  EXPECT_FALSE(feed.MoveTo(10, 10, input));  // the first position only sets where it is
  EXPECT_TRUE(feed.MoveTo(13, 8, input));
  EXPECT_EQ(input.mouse.x, 43);
  EXPECT_EQ(input.mouse.y, 11);
  feed.Forget();
  EXPECT_FALSE(feed.MoveTo(70, 20, input));  // the window moved: no motion
  EXPECT_EQ(input.mouse.x, 43);
  EXPECT_TRUE(feed.MoveTo(0, 0, input));  // clamped to the screen
  EXPECT_EQ(input.mouse.x, 1);
  EXPECT_EQ(input.mouse.y, 1);

  EXPECT_TRUE(feed.Press(PcMouseFeed::kLeft, input));
  EXPECT_FALSE(feed.Release(PcMouseFeed::kLeft, input));
  EXPECT_TRUE(input.mouse.left);
  EXPECT_TRUE(feed.StartWait(input));
  EXPECT_FALSE(input.mouse.left);
  EXPECT_FALSE(feed.StartWait(input));
}

}  // namespace
}  // namespace docenta::host
