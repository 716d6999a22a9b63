#include "host/native_course_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "screen/program_end.h"
#include "screen/text_helpers.h"

namespace docenta::host {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct DirectoryCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

std::optional<std::string> RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

bool Inside(const std::string& real_folder, const std::string& real_file) {
  const std::string prefix = real_folder == "/" ? real_folder : real_folder + "/";
  return real_file.size() > prefix.size() && real_file.compare(0, prefix.size(), prefix) == 0;
}

// The runtime's number for a failed open: what cannot be found, or leads out of the folder,
// is a missing file; anything else that is there but cannot be read is access denied.
int ErrorOfOpen(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EXDEV:
    case ENAMETOOLONG:
      return io_error::kFileNotFound;
    default:
      return io_error::kAccessDenied;
  }
}

// The system's message for an error number, as a clause for the author's report.
std::string SystemReason(int error) {
  if (error == EXDEV) return "it leads out of the course folder";
  std::string text = std::generic_category().message(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Why a missing file is missing, when that is more than its absence.
std::string ReasonOfOpen(int error) {
  return error == ENOENT || error == ENOTDIR ? std::string() : SystemReason(error);
}

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

NativeCourseFolder::NativeCourseFolder(std::string directory, Confinement confinement)
    : directory_(std::move(directory)), confinement_(confinement) {}

int NativeCourseFolder::OpenBeneath(int directory_fd, const std::string& name, int flags) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    errno = ENOENT;
    return -1;
  }
  if (confinement_ == Confinement::kBest) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, directory_fd, name.c_str(), &how, sizeof how);
    // The kernel refuses every absolute symlink, even one that leads back inside: that one
    // is judged by its real path below.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EXDEV)) {
      return static_cast<int>(fd);
    }
  }
  // The file's real path must lie beneath the folder's, before it is opened (nothing outside
  // is ever opened) and again for what was opened (the link may have changed meanwhile).
  const auto real_folder = RealPath(directory_);
  const auto real_file = RealPath(directory_ + "/" + name);
  if (!real_folder || !real_file) {
    errno = ENOENT;
    return -1;
  }
  if (!Inside(*real_folder, *real_file)) {
    errno = EXDEV;
    return -1;
  }
  const int fd = ::openat(directory_fd, name.c_str(), flags);
  if (fd < 0) return fd;
  const auto opened = RealPath("/proc/self/fd/" + std::to_string(fd));
  if (opened && !Inside(*real_folder, *opened)) {
    ::close(fd);
    errno = EXDEV;
    return -1;
  }
  return fd;
}

std::vector<std::string> NativeCourseFolder::List() {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirectoryCloser> dir(::opendir(directory_.c_str()));
  listing_problem_ = dir ? std::string() : SystemReason(errno);
  if (!dir) return names;
  const int directory_fd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type != DT_REG) {
      // A symlink (or an entry of unknown kind) counts when it leads to a regular file
      // beneath the folder.
      if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
      const Descriptor fd(OpenBeneath(directory_fd, name, O_PATH | O_CLOEXEC));
      struct stat st {};
      if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

screen::OpenedFile NativeCourseFolder::ReadExact(const std::string& name_in_folder) {
  screen::OpenedFile opened;
  opened.name_in_folder = name_in_folder;
  const Descriptor directory(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) {
    opened.error = io_error::kFileNotFound;
    opened.reason = "the course folder cannot be opened: " + SystemReason(errno);
    return opened;
  }
  const Descriptor fd(OpenBeneath(directory.get(), name_in_folder, kReadFlags));
  if (fd.get() < 0) {
    const int error = errno;
    opened.error = ErrorOfOpen(error);
    opened.reason = ReasonOfOpen(error);
    return opened;
  }
  struct stat st {};
  // A directory cannot be opened as a file, as on the PC; a FIFO or a device is no course file.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    opened.error = io_error::kAccessDenied;
    opened.reason = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    return opened;
  }
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  // The size is a hint only: some files (of /proc) say 0 and have more.
  std::size_t capacity = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
  bytes->resize(capacity);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes->size()) bytes->resize(bytes->size() * 2);
    const ssize_t n = ::read(fd.get(), bytes->data() + got, bytes->size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      opened.read_failed = true;
      opened.reason = SystemReason(errno);
      break;
    }
  }
  bytes->resize(got);
  bytes->shrink_to_fit();
  opened.bytes = std::move(bytes);
  return opened;
}

std::string NativeCourseFolder::Where() const { return RealPath(directory_).value_or(directory_); }

std::optional<std::string> NativeCourseFolder::FindOutside(std::string_view path) {
  const auto cut = path.find_last_of('/');
  if (cut == std::string_view::npos) return std::nullopt;
  struct stat exact {};
  if (::stat(std::string(path).c_str(), &exact) == 0 && S_ISREG(exact.st_mode))
    return std::string(path);
  const std::string folder(path.substr(0, cut == 0 ? 1 : cut));
  const std::string wanted = screen::UpperText(path.substr(cut + 1));
  std::unique_ptr<DIR, DirectoryCloser> dir(::opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (screen::UpperText(entry->d_name) != wanted) continue;
    const std::string at = std::string(path.substr(0, cut + 1)) + entry->d_name;
    struct stat st {};
    if (::stat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(at);
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());
  return found.front();
}

}  // namespace docenta::host
