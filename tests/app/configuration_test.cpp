#include "app/configuration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/course_builder.h"

namespace docenta {
namespace {

TEST(FirstChapterCheck, AnyExtensionOfExactlyThatNameCounts) {
  testing::CourseDir dir;
  for (const char* name : {"PLAIN", "ANY.xyz", "STARTER.chp", "TWO.chp.bak", "lower.chp"}) {
    dir.Write(name, "x");
  }
  std::filesystem::create_directory(dir.path() + "/FOLDER.d");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const struct {
    const char* name_part;
    bool found;
  } cases[] = {
      {"PLAIN", true},                     // a name without extension matches NAME.* as well
      {"ANY", true},   {"START", false},   // STARTER is another name
      {"TWO", false},                      // TWO.chp is not there, only TWO.chp.bak
      {"LOWER", true},                     // names ignore case, as on DOS
      {"lower", true}, {"FOLDER", false},  // folders are not files
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileWithAnyExtension(c.name_part), c.found) << c.name_part;
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace docenta
