/*
 * Replaces the contents of an output folder with a new build while leaving files it does not know
 * alone. WriteBuiltFiles first checks names and folder, then clears leftover temporary files,
 * checks the targets, writes, and last removes what the previous build made and this one does not.
 * The manifest ties builds together: it is read at the start, widened before the first course file
 * is written and narrowed at the end, and that order is what lets a stopped build be tidied up by
 * the next.
 */
#include "author/output_folder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "author/atomic_write.h"
#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// Does not follow links, so a symbolic link to a regular file gives false and is not read as a
// manifest or removed. A missing file gives false too.
bool IsRegularFileItself(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// The test against the source folder needs an existing folder, so for a new one it is skipped;
// that is why WriteBuiltFiles calls this again after creating it.
void RefuseFolder(const fs::path& out, const std::string& source_folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(out, ec);
  if (status.type() == fs::file_type::symlink) {
    throw SourceError(out.string(), 0,
                      "is a symbolic link: docenta writes a course only into a real folder");
  }
  if (fs::exists(status) && status.type() != fs::file_type::directory) {
    throw SourceError(out.string(), 0, "is not a folder");
  }
  if (!source_folder.empty() && fs::exists(status) && LeadsInside(out.string(), source_folder)) {
    throw SourceError(out.string(), 0,
                      "is the course's source folder or holds it: the build would write over "
                      "its sources (give another folder with -o)");
  }
}

// Temporary files of an earlier build that was stopped part-way; also those of docenta
// versions that named them ".NAME.XXXXXX" after a file they were building.
bool IsLeftOver(const std::string& name, const std::set<std::string>& built_names) {
  if (name.rfind(kTemporaryPrefix, 0) == 0) return true;
  // For ".MAIN.mnu.a1B2c3" the dot before the last six characters is at size - 7, and the part
  // between the dots is "MAIN.mnu", looked up in upper case. Nine is the shortest such name: two
  // dots, one character and six more.
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  const std::string target = name.substr(1, name.size() - 8);
  return built_names.count(screen::UpperText(target)) > 0;
}

// No manifest means no earlier files. Lines that are not plain file names are dropped, because the
// names are joined to the folder and may be deleted there.
std::vector<std::string> ReadManifest(const fs::path& out) {
  std::vector<std::string> names;
  const fs::path path = out / kManifestName;
  if (!IsRegularFileItself(path)) return names;
  std::istringstream in(ReadRegularFile(path.string(), 1u << 20));
  for (std::string line; std::getline(in, line);) {
    if (IsPlainFileName(line) && line != kManifestName) names.push_back(line);
  }
  return names;
}

}  // namespace

void WriteBuiltFiles(const BuiltFiles& files, const std::string& out_folder,
                     const std::string& source_folder) {
  const fs::path out(out_folder);
  // All names are checked before the disk is touched. The manifest's own name is refused because
  // the manifest would overwrite that file.
  for (const auto& [name, bytes] : files) {
    if (!IsPlainFileName(name) || name == kManifestName)
      throw SourceError(name, 0, "is no name for a course file");
  }
  RefuseFolder(out, source_folder);
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!fs::is_directory(fs::symlink_status(out, ec)))
    throw SourceError(out_folder, 0, "cannot be made a folder");
  RefuseFolder(out, source_folder);

  const std::vector<std::string> earlier = ReadManifest(out);
  std::set<std::string> built_names;
  for (const auto& [name, bytes] : files) built_names.insert(screen::UpperText(name));
  for (const auto& name : earlier) built_names.insert(screen::UpperText(name));
  // Names of the earlier build count too, so a temporary file is still recognised when its source
  // has since been removed.
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsLeftOver(name, built_names) && IsRegularFileItself(entry.path()))
      fs::remove(entry.path(), ec);
  }
  // A separate pass before the writing: a folder standing where the last file belongs stops the
  // build before the first file is replaced.
  for (const auto& [name, bytes] : files) {
    const fs::path target = out / name;
    const auto type = fs::symlink_status(target, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular &&
        type != fs::file_type::symlink) {
      throw SourceError(target.string(), 0, "is in the way: not a regular file");
    }
  }
  // The new manifest first: a build stopped after it still knows every file it may have written.
  std::string manifest;
  // With A and B from earlier and B and C now, this holds A, B, B, C. The repeated name does no
  // harm: when a later build removes B, the second time it no longer finds a regular file.
  for (const auto& name : earlier) manifest += name + "\n";
  for (const auto& [name, bytes] : files) manifest += name + "\n";
  WriteFileAtomically((out / kManifestName).string(), manifest);
  for (const auto& [name, bytes] : files) WriteFileAtomically((out / name).string(), bytes);
  // What an earlier build wrote and this one does not: a renamed or removed source.
  for (const auto& name : earlier) {
    if (files.count(name) || !IsRegularFileItself(out / name)) continue;
    fs::remove(out / name, ec);
  }
  // From here on the manifest lists this build alone. It is written after the removals, so a build
  // stopped among them still leaves the old names for the next one.
  manifest.clear();
  for (const auto& [name, bytes] : files) manifest += name + "\n";
  WriteFileAtomically((out / kManifestName).string(), manifest);
}

}  // namespace docenta::author
