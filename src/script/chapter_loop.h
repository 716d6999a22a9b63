#pragma once
// Running a chapter line by line: the line kinds and the command dispatch.
namespace docenta {

struct Player;

void RunChapter(Player& p);
void InterpretLine(Player& p);
void CommandDispatcher(Player& p);

}  // namespace docenta
