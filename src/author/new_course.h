#pragma once
// The small working course that `docenta new` writes to start from.
#include <string>

namespace docenta::author {

// Writes course.toml and two chapters into folder, which must not hold a course.toml yet.
// name is the course's (configuration) name, up to 8 characters.
void WriteNewCourse(const std::string& folder, const std::string& name);

}  // namespace docenta::author
