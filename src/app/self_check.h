#pragma once
// The program's check of its own file: the build appends the CRC-32 of the rest of the file
// as its last four bytes, little-endian.
#include <string>

namespace docenta {

struct Player;

// False when the file cannot be read, is too short to hold a seal, or its seal does not match.
bool SealIntact(const std::string& path);
// Shows the warning and ends the program when the program file has been changed.
void CheckProgramFile(Player& p);

}  // namespace docenta
