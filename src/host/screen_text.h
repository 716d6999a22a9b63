#pragma once
// The screen's text for the clipboard: each row in UTF-8 through the code page 437 table, its
// trailing blanks cut, rows ended by newlines, the blank rows at the bottom left out.
#include <string>

#include "screen/text_page.h"

namespace docenta::host {

std::string ScreenText(const screen::TextPage& page);

}  // namespace docenta::host
