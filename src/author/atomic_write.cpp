/*
 * Writes the bytes to a uniquely named file beside the target and renames it over the target once
 * it is complete; a failure in between removes that file and throws SourceError.
 */
#include "author/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "author/source_error.h"

namespace docenta::author {

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  // A bare file name has no parent path; its own folder is the current one.
  if (folder.empty()) folder = ".";
  std::string temp =
      (folder / (std::string(kTemporaryPrefix) + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) throw SourceError(path, 0, std::string("cannot be written: ") + std::strerror(errno));
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close and unlink may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      throw SourceError(path, 0, "cannot be written: " + why);
    }
    // A write may take fewer bytes than asked.
    written += static_cast<std::size_t>(n);
  }
  if (fchmod(fd, 0644) != 0) {
    // Keeps the private mode of the temporary file; the bytes are still right.
  }
  // A failed close prevents the rename, so the target keeps its old content.
  if (::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    throw SourceError(path, 0, "cannot be written: " + why);
  }
}

}  // namespace docenta::author
