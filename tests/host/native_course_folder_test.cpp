#include "host/native_course_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/course_builder.h"

namespace docenta::host {
namespace {

using Confinement = NativeCourseFolder::Confinement;

std::string Text(const screen::OpenedFile& opened) {
  return opened.bytes ? std::string(opened.bytes->begin(), opened.bytes->end()) : "";
}

// A course folder "course" inside a scratch folder that also holds a file beside it, with an
// entry of every kind a folder can hold.
class NativeFolder : public ::testing::TestWithParam<Confinement> {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(At("course").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(At("course/FOLDER.CHP").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(At("course/art").c_str(), 0755), 0);
    dir.Write("BESIDE.ANS", "beside the course");
    dir.Write("course/LESSON.CHP", "lesson");
    dir.Write("course/art/PIC.ANS", "picture");
    ASSERT_EQ(mkfifo(At("course/PIPE.CHP").c_str(), 0644), 0);
    Link("/etc/passwd", "PASSWD.ANS");
    Link("../BESIDE.ANS", "BESIDE.ANS");
    Link("art/PIC.ANS", "INSIDE.ANS");
    Link(At("course/art/PIC.ANS"), "ABSOLUTE.ANS");
    Link("art", "ARTLINK");
    Link("LOOP.ANS", "LOOP.ANS");
  }
  std::string At(const std::string& name) const { return dir.path() + "/" + name; }
  void Link(const std::string& target, const std::string& name) {
    ASSERT_EQ(symlink(target.c_str(), At("course/" + name).c_str()), 0) << name;
  }
  testing::CourseDir dir;
  NativeCourseFolder folder{dir.path() + "/course", GetParam()};
};

TEST_P(NativeFolder, ListsRegularFilesAndLinksThatStayInsideInOrder) {
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"ABSOLUTE.ANS", "INSIDE.ANS", "LESSON.CHP"}));
}

TEST_P(NativeFolder, OpensEachEntryOnlyWhenItIsARegularFileInside) {
  // The reason is for the author's report: why a file that is there was not read.
  const struct {
    const char* name;
    int error;
    const char* text;
    const char* reason;
  } cases[] = {
      {"LESSON.CHP", 0, "lesson", ""},
      {"lesson.chp", 0, "lesson", ""},     // DOS names ignore case
      {"art/PIC.ANS", 2, "", ""},          // the directory is dropped: PIC.ANS is not in the folder
      {"INSIDE.ANS", 0, "picture", ""},    // a link that stays inside works
      {"ABSOLUTE.ANS", 0, "picture", ""},  // also when it is written as an absolute path
      // a link out of the folder is a missing file
      {"PASSWD.ANS", 2, "", "it leads out of the course folder"},
      {"BESIDE.ANS", 2, "", "it leads out of the course folder"},
      {"../BESIDE.ANS", 2, "", "it leads out of the course folder"},
      {"MISSING.CHP", 2, "", ""},
      {"FOLDER.CHP", 5, "", "it is a folder"},  // a directory cannot be opened as a file
      {"ARTLINK", 5, "", "it is a folder"},
      {"PIPE.CHP", 5, "", "it is not a regular file"},  // nor a FIFO, which must not block
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const screen::OpenedFile opened = folder.Open(c.name);
    EXPECT_EQ(opened.error, c.error);
    EXPECT_EQ(Text(opened), c.text);
    EXPECT_EQ(opened.reason, c.reason);
    EXPECT_EQ(folder.Exists(c.name), c.error == 0);
  }
  // A loop of links is missing too; what the system says of it differs by confinement.
  EXPECT_EQ(folder.Open("LOOP.ANS").error, 2);
  EXPECT_FALSE(folder.Exists("LOOP.ANS"));
  EXPECT_EQ(folder.ListingProblem(), "");
}

// Permissions bind only a user without the power to pass them by.
bool PermissionsApply() { return geteuid() != 0; }

TEST_P(NativeFolder, AFileTheUserMayNotReadIsDeniedWithTheSystemsReason) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not bind root";
  ASSERT_EQ(chmod(At("course/LESSON.CHP").c_str(), 0), 0);
  const screen::OpenedFile opened = folder.Open("LESSON.CHP");
  EXPECT_EQ(opened.error, 5);
  EXPECT_EQ(opened.reason, "permission denied");
  EXPECT_TRUE(folder.Exists("LESSON.CHP")) << "it is there, only not readable";
}

TEST_P(NativeFolder, AFolderThatCannotBeListedSaysWhy) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not bind root";
  // Searchable but not readable: its files cannot be listed, nor opened.
  ASSERT_EQ(chmod(At("course").c_str(), 0311), 0);
  EXPECT_EQ(folder.List(), std::vector<std::string>{});
  EXPECT_EQ(folder.ListingProblem(), "permission denied");
  const screen::OpenedFile opened = folder.Open("LESSON.CHP");
  EXPECT_EQ(opened.error, 2);
  EXPECT_EQ(opened.reason, "the course folder cannot be opened: permission denied");
  ASSERT_EQ(chmod(At("course").c_str(), 0755), 0);
  EXPECT_EQ(folder.List().size(), 3u);
  EXPECT_EQ(folder.ListingProblem(), "") << "the problem is that of the last listing";
}

TEST_P(NativeFolder, SaysWhereItIsAndFindsAConfigurationNamedWithItsFolder) {
  char real[4096];
  ASSERT_NE(realpath((dir.path() + "/course").c_str(), real), nullptr);
  EXPECT_EQ(folder.Where(), real);
  const std::string sub = dir.path() + "/course/art";
  EXPECT_EQ(folder.FindOutside(sub + "/PIC.ANS"), sub + "/PIC.ANS");
  EXPECT_EQ(folder.FindOutside(sub + "/pic.ans"), sub + "/PIC.ANS");
  EXPECT_EQ(folder.FindOutside(sub + "/NONE.ANS"), std::nullopt);
  EXPECT_EQ(folder.FindOutside("PIC.ANS"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Confinements, NativeFolder,
                         ::testing::Values(Confinement::kBest, Confinement::kRealPath),
                         [](const auto& info) {
                           return std::string(info.param == Confinement::kBest ? "Kernel"
                                                                               : "RealPath");
                         });

// A relative folder follows the working directory, as the current directory of DOS did.
TEST(NativeCourseFolder, ARelativeFolderIsTheWorkingDirectoryOfEachLookup) {
  testing::CourseDir first, second;
  first.Write("ONE.CHP", "1");
  second.Write("TWO.CHP", "2");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  NativeCourseFolder here(".");
  ASSERT_EQ(chdir(first.path().c_str()), 0);
  EXPECT_TRUE(here.Exists("ONE.CHP"));
  ASSERT_EQ(chdir(second.path().c_str()), 0);
  EXPECT_FALSE(here.Exists("ONE.CHP"));
  EXPECT_EQ(Text(here.Open("two.chp")), "2");
  ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
}  // namespace docenta::host
