/*
 * Stops the program at start-up when its own file no longer matches the CRC-32 stored in its last
 * four bytes. SealIntact does the reading and comparing; CheckProgramFile stores a report, warns
 * the learner and ends the run by throwing ProgramEnd. An empty sealed_file skips the check.
 */
#include "app/self_check.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "screen/program_end.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {
constexpr std::size_t kSealSize = 4;

// Falls back to the name as given when the path cannot be resolved.
std::string ProgramFileName(const std::string& sealed_file) {
  std::error_code error;
  const auto resolved = std::filesystem::canonical(sealed_file, error);
  return error ? sealed_file : resolved.string();
}
}  // namespace

std::string SealFailureReport(const std::string& program_file) {
  // Main writes it on standard error once the terminal is restored, after "docplay: ".
  return program_file +
         " does not match the check value stored at its end, so it will not start: the file "
         "was changed after it was sealed (stripping it does this) or is damaged.\n"
         "docplay: install it again (cmake --install seals the installed program), or, after "
         "stripping it yourself, seal it again: docenta_seal " +
         program_file;
}

bool SealIntact(const std::string& path) {
  // Opened at its end, so the first position read is the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // Keeps the subtraction of the seal's size below from wrapping.
  if (size < static_cast<std::streamoff>(kSealSize)) return false;
  in.seekg(0);
  std::vector<unsigned char> chunk(1 << 16);
  uLong crc = crc32(0L, Z_NULL, 0);
  // Reads in pieces of 65536 bytes: a file of 150004 bytes is summed as 65536, 65536 and 18928,
  // leaving the seal unread.
  for (auto left = static_cast<std::size_t>(size) - kSealSize; left > 0;) {
    const std::size_t n = std::min(left, chunk.size());
    if (!in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(n))) {
      return false;
    }
    crc = crc32(crc, chunk.data(), static_cast<uInt>(n));
    left -= n;
  }
  std::array<unsigned char, kSealSize> seal_bytes{};
  if (!in.read(reinterpret_cast<char*>(seal_bytes.data()), kSealSize)) return false;
  std::uint32_t seal = 0;
  for (std::size_t i = 0; i < kSealSize; ++i) {
    // Low byte first: 78 56 34 12 gives 0x12345678.
    seal |= static_cast<std::uint32_t>(seal_bytes[i]) << (8 * i);
  }
  return seal == static_cast<std::uint32_t>(crc);
}

void CheckProgramFile(Player& p) {
  if (p.options.sealed_file.empty() || SealIntact(p.options.sealed_file)) return;
  // Stored before the throw, which leaves RunProgram before ConfigureCourse is reached.
  p.author_reports.push_back(SealFailureReport(ProgramFileName(p.options.sealed_file)));
  ShowMessageBox(
      p, "WARNING - The program file has been changed or damaged. Please install it again.");
  throw ProgramEnd{0, StopReason::End};
}

}  // namespace docenta
