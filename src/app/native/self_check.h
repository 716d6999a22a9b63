#pragma once
// The program's check of its own file: the build appends the CRC-32 of the rest of the file
// as its last four bytes, little-endian.
#include <optional>
#include <string>

namespace docenta {

// False when the file cannot be read, is too short to hold a seal, or its seal does not match.
bool SealIntact(const std::string& path);
// What standard error says about a program file that fails its check, and how to mend it.
std::string SealFailureReport(const std::string& program_file);
// Checks the sealed file (empty: nothing to check); nothing when it is intact, else the
// report for standard error. The course shows its own warning for it.
std::optional<std::string> CheckProgramFile(const std::string& sealed_file);

}  // namespace docenta
