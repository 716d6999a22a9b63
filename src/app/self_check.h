#pragma once
// The program's check of its own file: the build appends the CRC-32 of the rest of the file
// as its last four bytes, little-endian.
#include <string>

namespace docenta {

struct Player;

// False when the file cannot be read, is too short to hold a seal, or its seal does not match.
bool SealIntact(const std::string& path);
// What standard error says about a program file that fails its check, and how to mend it.
std::string SealFailureReport(const std::string& program_file);
// Shows the warning and ends the program when the program file has been changed; once the
// terminal is restored, standard error says why.
void CheckProgramFile(Player& p);

}  // namespace docenta
