// docplay -C DIR: the course in DIR is played from any folder, its files are looked for in DIR
// only, and the files the command line names stay where the caller's folder puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

namespace fs = std::filesystem;

RunOptions InFolder(const std::string& folder, std::vector<std::string> more = {}) {
  RunOptions options;
  options.extra_args = {"-C", folder};
  options.extra_args.insert(options.extra_args.end(), more.begin(), more.end());
  return options;
}

class CourseFolderOption : public ::testing::Test {
 protected:
  void SetUp() override {
    course.Write("course.cnf", ConfigBytes({}));
    course.Write("START.chp", TextChapter({"Played from its own folder", "#X"}));
  }
  CourseDir course;     // the course the option names
  CourseDir elsewhere;  // where docplay is started
};

TEST_F(CourseFolderOption, PlaysTheCourseOfTheFolderWhateverFolderTheNameGives) {
  for (const std::string name : {"course", "course.cnf", "some/where/course"}) {
    const RunResult r = RunHeadless(elsewhere, name, "", InFolder(course.path()));
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    EXPECT_NE(r.dump.Row(1).find("Played from its own folder"), std::string::npos) << name;
  }
}

TEST_F(CourseFolderOption, LooksForTheCourseFilesInThatFolderOnly) {
  // The course folder lacks its first chapter; the folder docplay starts in has it, and must
  // not lend it.
  fs::remove(fs::path(course.path()) / "START.chp");
  elsewhere.Write("course.cnf", ConfigBytes({}));
  elsewhere.Write("START.chp", TextChapter({"The caller's own chapter", "#X"}));
  const RunResult r = RunHeadless(elsewhere, "course", "Enter", InFolder(course.path()));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.Row(1).find("The caller's own chapter"), std::string::npos);
  EXPECT_NE(r.output.find("Unable to find the file START"), std::string::npos) << r.output;
}

TEST_F(CourseFolderOption, FilesOfTheCommandLineStayInTheCallersFolder) {
  const RunResult r =
      RunHeadless(elsewhere, "course", "", InFolder(course.path(), {"--wav", "sound.wav"}));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(fs::path(elsewhere.path()) / "sound.wav"));
  EXPECT_FALSE(fs::exists(fs::path(course.path()) / "sound.wav"));
}

TEST_F(CourseFolderOption, AFolderThatCannotBeEnteredEndsWithStatusTwo) {
  course.Write("plain-file", "not a folder");
  for (const std::string& folder : {course.path() + "/missing", course.path() + "/plain-file"}) {
    const RunResult r = RunHeadless(elsewhere, "course", "", InFolder(folder));
    EXPECT_EQ(r.status, 2) << folder;
    EXPECT_NE(r.output.find("docplay: cannot play in the folder " + folder + ": "),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(r.dump.text.empty()) << "the run must not start";
  }
}

TEST(CourseFolderOptionOnTheTour, PlaysTheBundledCourseFromAnotherFolder) {
  CourseDir elsewhere;
  const RunResult r = RunHeadless(elsewhere, "tour", "stop", InFolder(DOCENTA_EXAMPLE_COURSE));
  EXPECT_EQ(r.status, 75) << r.output;
  EXPECT_EQ(r.dump.stopped, "stop");
  EXPECT_EQ(r.output.find("Unable to find"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace docenta::testing
