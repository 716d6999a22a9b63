#include "app/native/self_check.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace docenta {
namespace {
constexpr std::size_t kSealBytes = 4;
// The file is read in blocks of this size: mapping it instead would add the whole file to the
// program's resident memory for the moment of the check.
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

std::string ProgramFileName(const std::string& sealed_file) {
  std::error_code error;
  const auto resolved = std::filesystem::canonical(sealed_file, error);
  return error ? sealed_file : resolved.string();
}

// The file descriptor, closed on every way out.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly size bytes at offset; false on a read error or an early end.
bool ReadAt(int fd, unsigned char* into, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = pread(fd, into, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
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
  const OpenFile file(path);
  struct stat info {};
  if (file.fd() < 0 || fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size < kSealBytes) return false;
  const std::size_t covered = size - kSealBytes;
  // The same CRC-32 as zlib's (the seal tool's), computed with the processor's carry-less
  // multiplication where there is one.
  std::uint32_t crc = 0;
  std::vector<unsigned char> block(std::min(covered, kBlockBytes));
  for (std::size_t at = 0; at < covered;) {
    const std::size_t n = std::min(covered - at, block.size());
    if (!ReadAt(file.fd(), block.data(), n, static_cast<off_t>(at))) return false;
    crc = libdeflate_crc32(crc, block.data(), n);
    at += n;
  }
  unsigned char seal_bytes[kSealBytes];
  if (!ReadAt(file.fd(), seal_bytes, kSealBytes, static_cast<off_t>(covered))) return false;
  std::uint32_t seal = 0;
  for (std::size_t i = 0; i < kSealBytes; ++i) {
    seal |= static_cast<std::uint32_t>(seal_bytes[i]) << (8 * i);
  }
  return seal == crc;
}

std::optional<std::string> CheckProgramFile(const std::string& sealed_file) {
  if (sealed_file.empty() || SealIntact(sealed_file)) return std::nullopt;
  return SealFailureReport(ProgramFileName(sealed_file));
}

}  // namespace docenta
