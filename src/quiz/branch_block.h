#pragma once
// The block of chapter lines after a type C or K question: "&1" right lines "&2" wrong lines
// "&3". Markers do not nest: a question inside a branch takes the next markers for its own.
namespace docenta {

struct Player;

// Runs the lines of the branch the verdict chooses and leaves the reader after "&3".
void RunBranchBlock(Player& p, bool right);

}  // namespace docenta
