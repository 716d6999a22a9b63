#include "script/messages.h"

#include <string>

#include "screen/program_end.h"
#include "script/player.h"

namespace docenta {

void SetTextColours(Player& p, std::uint8_t fore, std::uint8_t back) {
  p.current_colours = ColourPair{fore, back};
  p.pc.console().TextColour(fore);
  p.pc.console().TextBackground(back);
}

void ShowMessageBox(Player& p, std::string_view text) {
  constexpr std::uint8_t kFore = 14, kBack = 4;
  const FixedString<255> message = text;
  auto& kit = p.pc.kit();
  // The kit refuses a window when its stack is full: then there is nothing of ours to close.
  const bool opened = kit.OpenWindow(1, 18, 80, 20, kFore, kBack, 2);
  kit.WriteCentred(1, 80, 19, kFore, kBack, message.substr(0, 80));
  // The console read takes a key already waiting and leaves the second code of an extended
  // key behind, as the message box always has.
  p.pc.console().ReadKey();
  if (opened) kit.CloseWindow();
}

void FatalMissingFile(Player& p, std::string_view name) { FatalMissingFile(p, name, ""); }

void FatalMissingFile(Player& p, std::string_view name, std::string_view note) {
  const std::string message = "ERROR - Unable to find the file " + std::string(name) + ".";
  const std::string folder = p.folder.Where();
  p.author_reports.push_back(message + (folder.empty() ? "" : " (looked for in " + folder + ")"));
  const std::string listing_problem = p.folder.ListingProblem();
  if (!listing_problem.empty())
    p.author_reports.push_back("the course folder cannot be read (" + listing_problem +
                               "), so none of its files can be found");
  if (!note.empty()) p.author_reports.emplace_back(note);
  ShowMessageBox(p, message);
  throw ProgramEnd{0, StopReason::End};
}

void ReportBadFormat(Player& p) {
  const std::string message = "ERROR - The file is not in the correct format.";
  p.author_reports.push_back(p.current_file_name.str() + ": " + message);
  ShowMessageBox(p, message);
}

}  // namespace docenta
