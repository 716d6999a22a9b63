// The course folder as a learner's run meets it: a course held in memory plays as the same
// files on disk do, and nothing outside the folder reaches the screen, whether a name climbs
// out of it or a symlink leads out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "in_process_play.h"
#include "support/bundled_course.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/screen_builder.h"

namespace docenta::testing {
namespace {

const std::string kMissingMessage = "ERROR - Unable to find the file";

// docplay's run, in this process, over a folder that exists only in memory.
Dump RunInMemory(screen::CourseFolder& folder, const std::string& config, const std::string& keys) {
  PlayerOptions options;
  options.allow_shell = false;
  options.program_path = "docplay";
  options.course_name = config;
  return PlayInProcess(folder, options, config, keys).dump;
}

void ExpectSameDump(const Dump& disk, const Dump& memory) {
  EXPECT_EQ(memory.text, disk.text);
  EXPECT_EQ(memory.chars, disk.chars);
  EXPECT_EQ(memory.attrs, disk.attrs);
  EXPECT_EQ(memory.cursor_x, disk.cursor_x);
  EXPECT_EQ(memory.cursor_y, disk.cursor_y);
  EXPECT_EQ(memory.cursor_visible, disk.cursor_visible);
  EXPECT_EQ(memory.time_ms, disk.time_ms);
  EXPECT_EQ(memory.exit, disk.exit);
  EXPECT_EQ(memory.stopped, disk.stopped);
}

screen::InMemoryCourseFolder FolderOf(const CourseDir& dir) {
  screen::InMemoryCourseFolder folder;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.is_regular_file())
      folder.Put(entry.path().filename().string(), dir.Read(entry.path().filename().string()));
  return folder;
}

// The whole tour touches every reader: configuration, compiled chapters, the menu, screens,
// help and hypertext, quizzes and tests, music and voice.
TEST(CourseFolderCourse, TheTourInMemoryEndsOnTheSameScreenAsOnDisk) {
  CourseDir dir;
  CopyBundledCourse(dir);
  screen::InMemoryCourseFolder folder = FolderOf(dir);
  for (const std::string& keys :
       {std::string(kWholeTourKeys), std::string("Enter Enter Down Enter")}) {
    SCOPED_TRACE(keys);
    const RunResult disk = RunHeadless(dir, "tour", keys);
    ASSERT_FALSE(disk.dump.text.empty()) << disk.output;
    const Dump memory = RunInMemory(folder, "tour", keys);
    ExpectSameDump(disk.dump, memory);
  }
}

TEST(CourseFolderCourse, AMissingFileEndsTheRunInMemoryAsOnDisk) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Before the menu", "#MNOMENU", "after"}));
  screen::InMemoryCourseFolder folder = FolderOf(dir);
  for (const std::string& keys : {std::string(), std::string("Enter")}) {
    const RunResult disk = RunHeadless(dir, "COURSE", keys);
    if (keys.empty()) {
      ASSERT_TRUE(disk.dump.Shows(kMissingMessage + " NOMENU.MNU."));
    }
    ExpectSameDump(disk.dump, RunInMemory(folder, "COURSE", keys));
  }
}

// The screens name of the configuration is a name part: "../OUT" is OUT.SCR of the course
// folder, never the file of that name beside it.
TEST(CourseFolderCourse, AScreensNameThatClimbsOutOfTheFolderFindsNothingOutside) {
  CourseDir dir;
  ASSERT_EQ(mkdir((dir.path() + "/course").c_str(), 0755), 0);
  dir.Write("OUT.SCR", PlainScreenFile({{"SECRET", TextScreen({"outside the folder"}, 0x07)}}));
  ConfigSpec config;
  config.screens_name = "../OUT";
  dir.Write("course/COURSE.cnf", ConfigBytes(config));
  dir.Write("course/START.chp", TextChapter({"#GTSECRET", "after"}));
  RunOptions in_course;
  in_course.subfolder = "course";
  const RunResult run = RunHeadless(dir, "COURSE", "", in_course);
  EXPECT_TRUE(run.dump.Shows(kMissingMessage + " OUT.SCR.")) << run.output;
  EXPECT_FALSE(run.dump.Shows("outside the folder"));
}

struct SymlinkCase {
  const char* name;
  std::string target;  // relative to the course folder; empty: the inside file's absolute path
  bool inside;
};

class AnsiSymlink : public ::testing::TestWithParam<SymlinkCase> {};

// #GA shows an ANSI file through a symlink only when the link stays inside the folder.
TEST_P(AnsiSymlink, IsShownOnlyWhenItStaysInside) {
  const SymlinkCase& c = GetParam();
  CourseDir dir;
  ASSERT_EQ(mkdir((dir.path() + "/course").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir.path() + "/course/art").c_str(), 0755), 0);
  dir.Write("SECRET.ANS", "the secret beside the course\r\n");
  dir.Write("course/art/PICTURE.ANS", "a picture of the course\r\n");
  dir.Write("course/COURSE.cnf", ConfigBytes({}));
  dir.Write("course/START.chp", TextChapter({"#GA ART.ANS", "#GA ../SECRET.ANS", "#X"}));
  const std::string target = c.target.empty() ? dir.path() + "/course/art/PICTURE.ANS" : c.target;
  ASSERT_EQ(symlink(target.c_str(), (dir.path() + "/course/ART.ANS").c_str()), 0);
  RunOptions in_course;
  in_course.subfolder = "course";
  const RunResult run = RunHeadless(dir, "COURSE", "", in_course);
  EXPECT_EQ(run.dump.Shows("File not found - ART.ANS"), !c.inside) << run.output;
  EXPECT_EQ(run.dump.Shows("a picture of the course"), c.inside);
  EXPECT_TRUE(run.dump.Shows("File not found - ../SECRET.ANS"));
  EXPECT_FALSE(run.dump.Shows("secret"));
  EXPECT_FALSE(run.dump.Shows("root:"));
}

INSTANTIATE_TEST_SUITE_P(Targets, AnsiSymlink,
                         ::testing::Values(SymlinkCase{"PasswordFile", "/etc/passwd", false},
                                           SymlinkCase{"BesideTheFolder", "../SECRET.ANS", false},
                                           SymlinkCase{"IntoAFolderOfTheCourse", "art/PICTURE.ANS",
                                                       true},
                                           SymlinkCase{"AbsoluteButInside", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docenta::testing
