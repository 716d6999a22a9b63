#pragma once
// The small working course that `docenta new` writes to start from.
#include <string>

namespace docenta::author {

// Writes course.toml and two chapters into folder, which must be new or empty (SourceError
// naming what it would overwrite otherwise). name is the course's (configuration) name, a DOS
// name part.
void WriteNewCourse(const std::string& folder, const std::string& name);

// A course name made from the folder's name: its letters, digits and the other characters of
// DOS names, at most 8 of them ("my course" gives "mycourse"). SourceError asking for --name
// when none is left.
std::string CourseNameOfFolder(const std::string& folder);

}  // namespace docenta::author
