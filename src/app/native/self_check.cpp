#include "app/native/self_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace docenta {
namespace {
constexpr std::size_t kSealBytes = 4;
// zlib's crc32 counts its length in an unsigned int: a larger file goes in pieces this big.
constexpr std::size_t kCrcPieceBytes = std::size_t{1} << 30;

std::string ProgramFileName(const std::string& sealed_file) {
  std::error_code error;
  const auto resolved = std::filesystem::canonical(sealed_file, error);
  return error ? sealed_file : resolved.string();
}

// The file mapped for reading, unmapped and closed on every way out.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0) return;
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (mapped == MAP_FAILED) {
      size_ = 0;
      return;
    }
    bytes_ = static_cast<const unsigned char*>(mapped);
    // The whole file is read once, front to back.
    madvise(mapped, size_, MADV_SEQUENTIAL);
  }
  ~MappedFile() {
    if (bytes_ != nullptr) munmap(const_cast<unsigned char*>(bytes_), size_);
    if (fd_ >= 0) close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* bytes() const { return bytes_; }
  std::size_t size() const { return bytes_ != nullptr ? size_ : 0; }

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
  const unsigned char* bytes_ = nullptr;
};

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
  const MappedFile file(path);
  if (file.size() < kSealBytes) return false;
  const std::size_t covered = file.size() - kSealBytes;
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < covered;) {
    const std::size_t n = std::min(covered - at, kCrcPieceBytes);
    crc = crc32(crc, file.bytes() + at, static_cast<uInt>(n));
    at += n;
  }
  std::uint32_t seal = 0;
  for (std::size_t i = 0; i < kSealBytes; ++i) {
    seal |= static_cast<std::uint32_t>(file.bytes()[covered + i]) << (8 * i);
  }
  return seal == static_cast<std::uint32_t>(crc);
}

std::optional<std::string> CheckProgramFile(const std::string& sealed_file) {
  if (sealed_file.empty() || SealIntact(sealed_file)) return std::nullopt;
  return SealFailureReport(ProgramFileName(sealed_file));
}

}  // namespace docenta
