// The bundled course built with --compiled shows the same screens as its text form, chapter by
// chapter, given the same keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "author/course_build.h"
#include "author/output_folder.h"
#include "formats/configuration_file.h"
#include "support/bundled_course.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;
using docenta::testing::RunHeadless;

struct Both {
  CourseDir text, compiled;
  std::vector<std::string> chapters;
  std::string config;
};

void BuildBoth(Both& b) {
  std::vector<Finding> errors;
  const CourseSource source =
      LoadCourseSource(std::string(DOCENTA_SOURCE_DIR) + "/examples", errors);
  ASSERT_TRUE(errors.empty());
  WriteBuiltFiles(FilesOrFirstError(BuildCourse(source, {})), b.text.path(), "");
  BuildOptions compiled;
  compiled.compiled = true;
  WriteBuiltFiles(FilesOrFirstError(BuildCourse(source, compiled)), b.compiled.path(), "");
  for (const auto& c : source.chapters) {
    b.chapters.push_back(c.name);
    // A chapter the course always compiles is played from its source on the text side.
    if (std::filesystem::exists(b.text.path() + "/" + c.name + ".bin"))
      docenta::testing::UseTextForm(b.text, c.name);
  }
  b.config = b.text.Read("tour.cnf");
}

// Keys for one chapter on its own, cut at each wait along the way: the learner's name for the
// chapter that asks for it, answers for the questions chapter, then a key for each pause.
std::vector<std::string> KeySteps(const std::string& chapter) {
  if (chapter == "ASK") {
    return {"x",
            "\"3\" Enter",
            "x y",
            "\"planet\"",
            "b wait:2500",
            "Ctrl+X",
            "Enter h",
            "Esc a wait:300",
            "a wait:300 a wait:300",
            "x",
            "x"};
  }
  return {"\"Ada\" Enter", "Space", "Space", "Space"};
}

void ExpectSameScreens(const docenta::testing::RunResult& text,
                       const docenta::testing::RunResult& compiled, const std::string& what) {
  EXPECT_EQ(text.status, compiled.status) << what;
  EXPECT_EQ(text.dump.stopped, compiled.dump.stopped) << what;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(text.dump.Row(row), compiled.dump.Row(row)) << what << ", row " << row;
    EXPECT_TRUE(text.dump.attrs.at(row - 1) == compiled.dump.attrs.at(row - 1))
        << what << ", colours of row " << row;
  }
  EXPECT_EQ(text.dump.cursor_x, compiled.dump.cursor_x) << what;
  EXPECT_EQ(text.dump.cursor_y, compiled.dump.cursor_y) << what;
  EXPECT_EQ(text.dump.time_ms, compiled.dump.time_ms) << what;
}

TEST(CompiledCourse, EveryChapterShowsWhatItsTextFormShows) {
  Both b;
  BuildBoth(b);
  ASSERT_TRUE(std::filesystem::exists(b.compiled.path() + "/TOUR.bin"));
  ASSERT_FALSE(std::filesystem::exists(b.compiled.path() + "/TOUR.chp"));
  // Each chapter on its own, at every wait for a key along the way.
  for (const std::string& chapter : b.chapters) {
    formats::CourseConfiguration c = formats::ParseConfiguration(b.config);
    c.start_chapter = chapter;
    b.text.Write("one.cnf", formats::WriteConfiguration(c));
    b.compiled.Write("one.cnf", formats::WriteConfiguration(c));
    std::string keys;
    const auto steps = KeySteps(chapter);
    for (std::size_t step = 0; step <= steps.size(); ++step) {
      ExpectSameScreens(RunHeadless(b.text, "one", keys), RunHeadless(b.compiled, "one", keys),
                        chapter + " after " + keys);
      if (step < steps.size()) keys += steps[step] + " ";
    }
  }
}

TEST(CompiledCourse, TheWholeTourThroughItsMenuIsTheSame) {
  Both b;
  BuildBoth(b);
  // Past the welcome, then each chapter of the menu in turn and back, then QUIT; and cut short
  // inside each chapter on the way.
  const std::string keys = docenta::testing::kWholeTourKeys;
  const auto text = RunHeadless(b.text, "tour", keys);
  EXPECT_EQ(text.dump.stopped, "end") << "the tour reaches QUIT";
  ExpectSameScreens(text, RunHeadless(b.compiled, "tour", keys), "the tour");
  for (std::size_t at = keys.find("Enter wait:"); at != std::string::npos;
       at = keys.find("Enter wait:", at + 1)) {
    const std::string inside = keys.substr(0, at) + "Enter wait:1500 stop";
    ExpectSameScreens(RunHeadless(b.text, "tour", inside), RunHeadless(b.compiled, "tour", inside),
                      "the tour, " + std::to_string(at));
  }
}

}  // namespace
}  // namespace docenta::author
