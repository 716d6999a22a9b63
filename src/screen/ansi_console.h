#pragma once
// Shows a byte stream on the console the way a DOS console driver with ANSI support does:
// cursor moves and positioning, erase, colours, save and restore of the cursor. UTF-8 input
// is turned into code page 437 ("?" where there is no glyph).
#include <cstdint>
#include <string>
#include <string_view>

namespace docenta::screen {

class Console;
class ScreenKit;

class AnsiConsole {
 public:
  AnsiConsole(Console& console, ScreenKit& kit, bool utf8_input)
      : console_(console), kit_(kit), utf8_(utf8_input) {}
  // Bytes may arrive in any pieces; a sequence split across calls is completed later.
  void Feed(std::string_view bytes);

 private:
  Console& console_;
  ScreenKit& kit_;
  bool utf8_;
  // Handles what begins at text[i]; returns how many bytes it used, 0 when more are needed.
  std::size_t Step(std::string_view text, std::size_t i);
  std::size_t EscapeSequence(std::string_view text, std::size_t i);
  std::size_t Utf8Character(std::string_view text, std::size_t i);
  void Show(std::uint8_t ch);
  void Control(char final, std::string_view params);
  void SelectRendition(std::string_view params);
  void ApplyColours();

  std::string pending_;
  int saved_x_ = 1, saved_y_ = 1;
  // Graphic rendition: ANSI colour numbers turned into the PC palette.
  std::uint8_t fore_ = 7, back_ = 0;
  bool bright_ = false, blink_ = false, reverse_ = false, concealed_ = false;
};

}  // namespace docenta::screen
