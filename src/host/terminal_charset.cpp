#include "host/terminal_charset.h"

#include <dirent.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

#include "screen/cp437.h"

namespace docenta::host {
namespace {

// 0xB3..0xDA, the single, double and mixed lines, by the arms they have: double lines become
// the terminal's single ones, which is all the alternate set knows.
constexpr std::string_view kBoxLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

TerminalGlyph Line(char letter) { return {TerminalGlyph::Kind::LineDrawing, U' ', letter}; }
TerminalGlyph Character(char32_t c) { return {TerminalGlyph::Kind::Character, c, 0}; }

// The alternate set's shades, blocks and arrows (0 for none).
char DrawingLetter(std::uint8_t cp437) {
  switch (cp437) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDC:  // half blocks: a shade is nearer than a whole block
    case 0xDD:
    case 0xDE:
    case 0xDF:
      return 'a';
    case 0xDB:
    case 0xFE:
      return '0';
    case 0x10:
    case 0x1A:
      return '+';
    case 0x11:
    case 0x1B:
      return ',';
    case 0x1E:
    case 0x18:
      return '-';
    case 0x1F:
    case 0x19:
      return '.';
    case 0x04:
      return '`';
    default:
      return 0;
  }
}

// Signs the alternate set has, for a terminal whose own set lacks them.
char SignLetter(std::uint8_t cp437) {
  switch (cp437) {
    case 0xF8:
      return 'f';
    case 0xF1:
      return 'g';
    case 0xF3:
      return 'y';
    case 0xF2:
      return 'z';
    case 0xE3:
      return '{';
    case 0x9C:
      return '}';
    case 0x07:
    case 0xF9:
    case 0xFA:
      return '~';
    default:
      return 0;
  }
}

// ASCII for the letters and signs from 0x80 up (accents dropped), and for the PC's pictures.
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"  // 0x80..0xAF
    "################################################"  // 0xB0..0xDF (lines, shades)
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";                 // 0xE0..0xFF

char StandIn(std::uint8_t cp437) {
  if (cp437 >= 0x80) return kHighStandIns[cp437 - 0x80];
  if (cp437 == 0x00) return ' ';
  if (cp437 == 0x7F) return '^';
  if (cp437 < 0x20) return cp437 == 0x01 || cp437 == 0x02 || cp437 == 0x09 ? 'o' : '*';
  return static_cast<char>(cp437);
}

bool IsUtf8(const char* codeset) {
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0 ||
          std::strcmp(codeset, "UTF8") == 0);
}

// The names to try for a UTF-8 locale: C's first, then the common ones, then whatever else
// the system has installed as a folder of its own.
std::vector<std::string> Utf8LocaleNames() {
  std::vector<std::string> names = {"C.UTF-8",    "C.utf8",      "en_US.UTF-8",
                                    "en_US.utf8", "en_GB.UTF-8", "en_GB.utf8"};
  if (DIR* dir = opendir("/usr/lib/locale")) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.find(".utf8") != std::string::npos || name.find(".UTF-8") != std::string::npos) {
        names.push_back(name);
      }
    }
    closedir(dir);
  }
  return names;
}

bool IsPlainCLocale(const char* name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// The upper half of a set of one byte a character, through the C library's own tables.
HighByteCharacters HighBytesOfLocale() {
  HighByteCharacters high{};
  for (int i = 0; i < 128; ++i) {
    const char byte = static_cast<char>(0x80 + i);
    std::mbstate_t state{};
    wchar_t wide = 0;
    if (std::mbrtowc(&wide, &byte, 1, &state) == 1) high[i] = static_cast<char32_t>(wide);
  }
  return high;
}

}  // namespace

TerminalCharacters UseTerminalCharacters() {
  TerminalCharacters chosen;
  const char* name = std::setlocale(LC_CTYPE, "");
  // A locale that is not installed leaves the C one, which is what an unset one means too.
  if (name == nullptr) name = std::setlocale(LC_CTYPE, "C");
  const char* codeset = nl_langinfo(CODESET);
  if (IsUtf8(codeset)) {
    chosen.codeset = codeset;
    return chosen;
  }
  if (IsPlainCLocale(name)) {
    for (const std::string& utf8 : Utf8LocaleNames()) {
      if (std::setlocale(LC_CTYPE, utf8.c_str()) != nullptr && IsUtf8(nl_langinfo(CODESET))) {
        chosen.codeset = nl_langinfo(CODESET);
        return chosen;
      }
    }
    std::setlocale(LC_CTYPE, "C");
    codeset = nl_langinfo(CODESET);
  }
  chosen.utf8 = false;
  chosen.codeset = codeset != nullptr ? codeset : "";
  if (MB_CUR_MAX == 1) {
    chosen.high_bytes = HighBytesOfLocale();
  } else {
    chosen.high_bytes.emplace();  // a set of several bytes a character: ASCII keys only
  }
  chosen.note = "the terminal's character set is " + chosen.codeset +
                ", not UTF-8: lines and boxes are drawn with the terminal's line drawing, and "
                "characters the set lacks are shown as plain ASCII";
  if (IsPlainCLocale(name)) {
    chosen.note += " (no UTF-8 locale is installed; install one, e.g. C.UTF-8, and set LANG)";
  }
  return chosen;
}

TerminalGlyph NonUnicodeGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& held) {
  if (cp437 >= 0xB3 && cp437 <= 0xDA) return Line(kBoxLetters[cp437 - 0xB3]);
  if (const char letter = DrawingLetter(cp437)) return Line(letter);
  if (cp437 >= 0x20 && cp437 < 0x7F) return Character(cp437);
  const char32_t unicode = screen::Cp437ToUnicode(cp437);
  if (cp437 >= 0x80 && held(unicode)) return Character(unicode);
  if (const char letter = SignLetter(cp437)) return Line(letter);
  return Character(static_cast<char32_t>(StandIn(cp437)));
}

}  // namespace docenta::host
