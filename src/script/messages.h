#pragma once
// The colour state of text and the message box with its two standard reports.
#include <cstdint>
#include <string>
#include <string_view>

namespace docenta {

struct Player;

void SetTextColours(Player& p, std::uint8_t fore, std::uint8_t back);
// Rows 18..20, yellow on red, double frame; waits for one key; restores the rows.
void ShowMessageBox(Player& p, std::string_view text);
[[noreturn]] void FatalMissingFile(Player& p, std::string_view name);
// The same, with a line for the author's report after the message (why the file was missed).
[[noreturn]] void FatalMissingFile(Player& p, std::string_view name, std::string_view note);
void ReportBadFormat(Player& p);

}  // namespace docenta
