/*
 * Resolves a course's file name to one entry of the folder's list and reads it. Names are first
 * cut to their last part, then matched against List, exact spelling before any case-blind match.
 * Find yields only the spelling; Open passes it through OpenListed to the virtual ReadExact, which
 * a concrete folder supplies. The in-memory folder does so from a map of shared byte vectors.
 */
#include "screen/course_folder.h"

#include "screen/program_end.h"
#include "screen/text_helpers.h"

namespace docenta::screen {
namespace {

// DOS has one extension, after the only dot; "NAME" and "NAME.EXT" both have the name part
// NAME.
bool HasNamePart(std::string_view file, std::string_view wanted_upper) {
  const std::string upper = UpperText(file);
  // With wanted "README", both "readme" and "Readme.txt" match, while "README2.TXT" and
  // "README.A.B" don't.
  if (upper == wanted_upper) return true;
  return upper.size() > wanted_upper.size() &&
         upper.compare(0, wanted_upper.size(), wanted_upper) == 0 &&
         upper[wanted_upper.size()] == '.' &&
         upper.find('.', wanted_upper.size() + 1) == std::string::npos;
}

bool NamesAFile(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

}  // namespace

std::string WithoutFolder(std::string_view name) {
  // "C:\DOCS\A.TXT" gives "A.TXT"; a name ending in a separator gives an empty string, which
  // NamesAFile turns away.
  const auto cut = name.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::optional<std::string> CourseFolder::Find(std::string_view name, bool allow_any_extension) {
  std::string part = WithoutFolder(name);
  if (!NamesAFile(part)) return std::nullopt;
  const std::vector<std::string> files = List();
  const bool star = part.size() >= 2 && part.compare(part.size() - 2, 2, ".*") == 0;
  if (star || (allow_any_extension && part.find('.') == std::string::npos)) {
    // "INTRO.*" becomes "INTRO"; a bare ".*" leaves nothing to match and finds no file.
    if (star) part.resize(part.size() - 2);
    if (part.empty()) return std::nullopt;
    const std::string wanted = UpperText(part);
    for (const std::string& file : files)
      if (HasNamePart(file, wanted)) return file;
    return std::nullopt;
  }
  // A full pass for the exact spelling comes first, so "a.txt" wins even when "A.TXT" is listed
  // before it.
  for (const std::string& file : files)
    if (file == part) return file;
  const std::string wanted = UpperText(part);
  for (const std::string& file : files)
    if (UpperText(file) == wanted) return file;
  return std::nullopt;
}

OpenedFile CourseFolder::Open(std::string_view name) {
  const std::string part = WithoutFolder(name);
  if (!NamesAFile(part)) return OpenedFile{io_error::kFileNotFound, part, nullptr};
  return OpenListed(Find(part).value_or(part));
}

OpenedFile CourseFolder::OpenListed(const std::string& name_in_folder) {
  OpenedFile opened = ReadExact(name_in_folder);
  // Callers never get error 0 without bytes.
  if (opened.error == 0 && opened.bytes == nullptr) opened.error = io_error::kFileNotFound;
  return opened;
}

void InMemoryCourseFolder::Put(std::string name, std::vector<std::uint8_t> bytes) {
  // Storing under an existing name replaces the entry, but an OpenedFile handed out earlier keeps
  // its old bytes alive.
  files_[std::move(name)] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

void InMemoryCourseFolder::Put(std::string name, std::string_view text) {
  Put(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> InMemoryCourseFolder::List() {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

OpenedFile InMemoryCourseFolder::ReadExact(const std::string& name_in_folder) {
  const auto found = files_.find(name_in_folder);
  if (found == files_.end()) return OpenedFile{io_error::kFileNotFound, name_in_folder, nullptr};
  return OpenedFile{0, name_in_folder, found->second};
}

}  // namespace docenta::screen
