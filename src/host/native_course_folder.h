#pragma once
// A course folder over a directory of the machine. The directory is opened afresh for every
// lookup, so a relative path follows the process's working directory as a DOS program's
// current directory would. Every file is opened beneath the directory: a symlink that leads
// out of it, a FIFO, a device or a directory is never read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/course_folder.h"

namespace docenta::host {

class NativeCourseFolder : public screen::CourseFolder {
 public:
  // How a file is kept beneath the directory: by the kernel (openat2 with RESOLVE_BENEATH,
  // where it has it), or by comparing the file's real path with the directory's.
  enum class Confinement { kBest, kRealPath };

  explicit NativeCourseFolder(std::string directory, Confinement confinement = Confinement::kBest);

  std::vector<std::string> List() override;
  std::string Where() const override;
  std::string ListingProblem() const override { return listing_problem_; }
  std::optional<std::string> FindOutside(std::string_view path) override;

 protected:
  screen::OpenedFile ReadExact(const std::string& name_in_folder) override;

 private:
  // A descriptor of the file beneath the directory descriptor, or -1 with errno set.
  int OpenBeneath(int directory_fd, const std::string& name, int flags) const;
  std::string directory_;
  Confinement confinement_;
  std::string listing_problem_;
};

}  // namespace docenta::host
