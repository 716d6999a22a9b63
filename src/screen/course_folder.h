#pragma once
// The course folder: the one way the player finds and opens course files. Course files come
// from DOS, where a name is at most 8 characters and an extension, without case, in one
// folder. Every name a course gives is cut to its name and extension here (a directory part
// is dropped), and no file outside the folder is ever opened: a symlink whose target lies
// outside it is a missing file, as is anything that is not a regular file.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docenta::screen {

// What opening a course file gives: its bytes, or the runtime's error number (2: not found,
// 5: access denied, as the PC reports them).
struct OpenedFile {
  int error = 0;
  std::string name_in_folder;  // the folder's own spelling of the name
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  // The system refused a read after `bytes`: the file opened, but reading beyond them is the
  // runtime's read error rather than the end of the file.
  bool read_failed = false;
  // Why the system refused the file or its read ("permission denied"), for the author's report;
  // empty when the error number says all.
  std::string reason = {};
  bool ok() const { return error == 0 && bytes != nullptr; }
};

class CourseFolder {
 public:
  virtual ~CourseFolder() = default;

  // The folder's spelling of a course name: the name as written, else the first regular file
  // (in List's order) whose name differs from it only in case. A name whose extension is "*"
  // (or that has no extension and is given with allow_any_extension) finds the first file of
  // that name part with any extension or none. The directory part of name is dropped.
  std::optional<std::string> Find(std::string_view name, bool allow_any_extension = false);
  bool Exists(std::string_view name) { return Find(name).has_value(); }

  // Reads a whole course file found by Find's rules. A name that finds nothing is read as
  // written, so that what stands there (a directory: error 5) gives its own error.
  OpenedFile Open(std::string_view name);
  // Reads a file by the name List gave it, without looking the name up again.
  OpenedFile OpenListed(const std::string& name_in_folder);

  // The regular files of the folder (a symlink counts when it stays inside the folder), in a
  // stable order.
  virtual std::vector<std::string> List() = 0;

  // Where the folder is, for an author's report; empty when it has no place of its own.
  virtual std::string Where() const { return {}; }
  // Why the last List could not read the folder ("permission denied"), for the author's
  // report: such a folder seems to hold no file at all. Empty when it could.
  virtual std::string ListingProblem() const { return {}; }
  // For an author's hint only, never for reading: a path with a directory part, as the command
  // line gave it, when a file of that name (in any case) lies there outside this folder.
  virtual std::optional<std::string> FindOutside(std::string_view /*path*/) { return std::nullopt; }

 protected:
  // Reads the file of exactly this name (no directory part) in the folder.
  virtual OpenedFile ReadExact(const std::string& name_in_folder) = 0;
};

// A folder held in memory: for tests, the toolkit's smoke run and the browser.
class InMemoryCourseFolder : public CourseFolder {
 public:
  void Put(std::string name, std::vector<std::uint8_t> bytes);
  void Put(std::string name, std::string_view text);
  std::vector<std::string> List() override;

 protected:
  OpenedFile ReadExact(const std::string& name_in_folder) override;

 private:
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> files_;
};

// The file name part of a course name: without its directory, as DOS would have it.
std::string WithoutFolder(std::string_view name);

}  // namespace docenta::screen
