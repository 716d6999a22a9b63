#pragma once
// The bundled tour as the build makes it from examples/ (DOCENTA_EXAMPLE_COURSE), copied into
// a scratch folder for a test to play.
#include <string>

#include "support/course_builder.h"

namespace docenta::testing {

// Every file of the built course.
void CopyBundledCourse(const CourseDir& dir);

// The chapter's text source from examples/ in place of its compiled form.
void UseTextForm(const CourseDir& dir, const std::string& chapter);

// A configuration like the tour's, starting at another chapter: NAME.cnf.
void WriteConfigurationStartingAt(const CourseDir& dir, const std::string& name,
                                  const std::string& chapter);

// The keys that walk the whole tour: both welcome pages, every chapter of the menu in turn
// (each one's timed waits left to run out), then QUIT.
extern const char* const kWholeTourKeys;

}  // namespace docenta::testing
