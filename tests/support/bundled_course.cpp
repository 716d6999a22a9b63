#include "support/bundled_course.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/configuration_file.h"

namespace docenta::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void CopyBundledCourse(const CourseDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(DOCENTA_EXAMPLE_COURSE))
    dir.Write(entry.path().filename().string(), ReadFile(entry.path()));
}

void UseTextForm(const CourseDir& dir, const std::string& chapter) {
  std::filesystem::remove(dir.path() + "/" + chapter + ".bin");
  dir.Write(chapter + ".chp",
            ReadFile(std::string(DOCENTA_SOURCE_DIR) + "/examples/" + chapter + ".chp"));
}

void WriteConfigurationStartingAt(const CourseDir& dir, const std::string& name,
                                  const std::string& chapter) {
  formats::CourseConfiguration c = formats::ParseConfiguration(dir.Read("tour.cnf"));
  c.start_chapter = chapter;
  dir.Write(name + ".cnf", formats::WriteConfiguration(c));
}

const char* const kWholeTourKeys =
    "Enter Enter "
    "Enter wait:600000 "                      // Text and colours
    "Right Enter wait:600000 "                // Titles, cursor, pauses, sounds
    "Right Enter \"Ada\" Enter wait:600000 "  // Your own words
    "Right Enter wait:600000 "                // Boxes, lines and clearing
    "Right Enter wait:600000 "                // Stored screens and ANSI art
    "Right Enter wait:600000 "                // Screen stores and scrolling
    "Right Enter wait:600000 "                // Pictures and big letters
    "Right Enter wait:600000 "                // Music and voice
    "Right Enter x \"3\" Enter x y \"planet\" b wait:2500 Ctrl+X "  // Questions: the quiz
    "Enter h Esc a wait:300 a wait:300 a wait:300 wait:600000 "     // and the test
    "Right Enter";                                                  // QUIT
}  // namespace docenta::testing
