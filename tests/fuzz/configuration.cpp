// The course configuration: any bytes as COURSE.cnf, then the course it names, so that the
// colours and names read from it are used as a course uses them.
#include "app/configuration.h"

#include <cstdint>

#include "app/startup.h"
#include "fuzz/fuzz_harness.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::ConfigBytes;
  using testing::ConfigSpec;
  ConfigSpec coloured;
  coloured.normal_fore = 11;
  coloured.normal_back = 1;
  coloured.highlight_fore = 143;
  coloured.highlight_back = 4;
  ConfigSpec long_names;
  long_names.start_chapter = "STARTING";
  long_names.help_name = "HELPFILE";
  long_names.hyper_name = "";
  long_names.screens_name = "SCR";
  ConfigSpec missing;
  missing.start_chapter = "NOWHERE";
  const std::string plain = ConfigBytes({});
  return {plain,
          ConfigBytes(coloured),
          ConfigBytes(long_names),
          ConfigBytes(missing),
          plain.substr(0, 40),
          plain.substr(0, 20),
          plain + "extra"};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  fuzz::WriteCourseFile("COURSE.cnf", fuzz::AsText(data, size));
  fuzz::WriteCourseFile("START.chp",
                        testing::TextChapter({"~IHighlighted~I and normal", "#EF", "#X"}));
  fuzz::Course course;
  try {
    ConfigureCourse(course.p, "COURSE");
    RunCourse(course.p);
  } catch (const ProgramStop&) {
  }
  return 0;
}
