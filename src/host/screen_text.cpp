#include "host/screen_text.h"

#include "screen/cp437.h"

namespace docenta::host {

std::string ScreenText(const screen::TextPage& page) {
  std::string text;
  std::string blank_rows;  // kept back until a row with text follows
  for (int y = 1; y <= screen::TextPage::kRows; ++y) {
    std::string row;
    for (int x = 1; x <= screen::TextPage::kColumns; ++x) {
      const std::uint8_t ch = page.Get(x, y).ch;
      // The null character shows as a blank cell; the clipboard gets a blank too.
      row.push_back(static_cast<char>(ch == 0 ? ' ' : ch));
    }
    row.erase(row.find_last_not_of(' ') + 1);
    if (row.empty()) {
      blank_rows += "\n";
      continue;
    }
    text += blank_rows + screen::Cp437ToUtf8(row) + "\n";
    blank_rows.clear();
  }
  return text;
}

}  // namespace docenta::host
