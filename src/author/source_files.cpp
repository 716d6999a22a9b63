#include "author/source_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "author/source_error.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// Besides letters and digits, the characters DOS allows in a file name.
bool DosNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the zero that ends its list, so without the second test a zero byte would
  // pass as allowed.
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

fs::path Resolved(const std::string& path) {
  std::error_code ec;
  // weakly_canonical follows links in the part of the path that exists and only tidies the rest,
  // so a path that does not exist yet still gets an answer. Its error becomes an empty path, which
  // LeadsInside takes for a no.
  fs::path resolved = fs::weakly_canonical(fs::absolute(path), ec);
  return ec ? fs::path() : resolved;
}

}  // namespace

std::optional<std::string> DosNameProblem(const std::string& name, const std::string& what) {
  if (name.empty()) return what + " is empty";
  if (name.size() > 8) {
    return what + " \"" + name + "\" has " + std::to_string(name.size()) +
           " characters; a DOS name has at most 8";
  }
  for (char c : name) {
    if (!DosNameCharacter(c)) {
      std::string shown = c == ' ' ? "a blank" : std::string("\"") + c + "\"";
      if (c == '/' || c == '\\') shown = "a folder separator";
      if (static_cast<unsigned char>(c) >= 0x80) shown = "a character outside A-Z and 0-9";
      return what + " \"" + name + "\" holds " + shown +
             ", which a DOS name cannot (letters, digits and !#$%&'()-@^_`{}~)";
    }
  }
  return std::nullopt;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

bool LeadsInside(const std::string& folder, const std::string& path) {
  const fs::path root = Resolved(folder);
  const fs::path target = Resolved(path);
  if (root.empty() || target.empty()) return false;
  auto r = root.begin();
  auto t = target.begin();
  // Compared part by part, not as text: with the root /a/course, the path /a/course2/x fails at
  // "course2", where a test of the leading characters would let it through.
  for (; r != root.end(); ++r, ++t) {
    if (t == target.end() || *r != *t) return false;
  }
  return true;
}

std::string ReadSourceFile(const std::string& folder, const std::string& path,
                           std::size_t most_bytes) {
  if (!LeadsInside(folder, path)) {
    throw SourceError(path, 0, "leads outside the course folder (a link?): not read");
  }
  return ReadRegularFile(path, most_bytes);
}

std::string ReadRegularFile(const std::string& path, std::size_t most_bytes) {
  // Opened without waiting, so that a FIFO cannot hold the toolkit; checked before reading.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw SourceError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
  struct stat st {};
  // Asked of the descriptor, not of the path, so the file checked is the one read even if the name
  // is replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw SourceError(path, 0, "is not a regular file (a FIFO, a device or a folder): not read");
  }
  if (static_cast<std::size_t>(st.st_size) > most_bytes) {
    ::close(fd);
    throw SourceError(path, 0,
                      "is " + std::to_string(st.st_size) + " bytes long; docenta reads at most " +
                          std::to_string(most_bytes));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept before close, which may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      throw SourceError(path, 0, "cannot be read: " + why);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The size was checked before reading, but a file can grow meanwhile, so the bytes that really
    // arrive are counted too.
    if (bytes.size() > most_bytes) {
      ::close(fd);
      throw SourceError(path, 0, "grew past " + std::to_string(most_bytes) + " bytes: not read");
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace docenta::author
