#pragma once
// The control families C, D, N, O, R, T, U, Y and the shared sounds and title bar.
#include <string>

namespace docenta {

struct Player;

void HandleCursorColumn(Player& p);  // #C
void HandlePause(Player& p);         // #D
void HandleSound(Player& p);         // #N
void HandleTextCursor(Player& p);    // #O
void HandleCursorRow(Player& p);     // #R
void HandleTitle(Player& p);         // #T
void HandleDosCommand(Player& p);    // #U
void HandleUserText(Player& p);      // #Y

void ShowTitleBar(Player& p);
void RunDosCommand(Player& p, const std::string& command_line);

// Fills the dispatch table with the families of this folder.
void RegisterControlCommands(Player& p);

}  // namespace docenta
