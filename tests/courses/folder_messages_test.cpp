// What the author reads on standard error when the course folder refuses a file: the screen
// shows what the player always showed, and the report adds the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "in_process_play.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// A folder in memory that refuses some of its files as the system would.
class RefusingFolder : public screen::InMemoryCourseFolder {
 public:
  std::map<std::string, screen::OpenedFile> refusals;
  std::string listing_problem;
  bool unlistable = false;

  std::vector<std::string> List() override {
    return unlistable ? std::vector<std::string>{} : InMemoryCourseFolder::List();
  }
  std::string ListingProblem() const override { return listing_problem; }

 protected:
  screen::OpenedFile ReadExact(const std::string& name) override {
    const auto refused = refusals.find(name);
    return refused == refusals.end() ? InMemoryCourseFolder::ReadExact(name) : refused->second;
  }
};

InProcessRun Play(screen::CourseFolder& folder, const std::string& keys) {
  PlayerOptions options;
  options.program_path = "docplay";
  return PlayInProcess(folder, options, "COURSE", keys);
}

struct RefusalCase {
  const char* name;
  screen::OpenedFile refusal;
  int status;
  const char* screen;  // what the learner sees
  const char* report;  // what the author reads
};

TEST(FolderMessages, ARefusedChapterAddsTheSystemsReasonToTheRuntimeErrorReport) {
  const auto partial = std::make_shared<const std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>{'H', 'i', '\r', '\n'});
  const RefusalCase cases[] = {
      {"not readable",
       {5, "START.chp", nullptr, false, "permission denied"},
       5,
       "Runtime error 5",
       "Runtime error 5 in START.chp: permission denied"},
      {"read refused part way",
       {0, "START.chp", partial, true, "input/output error"},
       100,
       "Runtime error 100",
       "Runtime error 100 in START.chp: input/output error"},
      // Where the system has nothing to add, the report is the runtime's alone.
      {"refused without a reason",
       {5, "START.chp", nullptr, false, ""},
       5,
       "Runtime error 5",
       "Runtime error 5 in START.chp"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefusingFolder folder;
    folder.Put("COURSE.cnf", ConfigBytes({}));
    folder.Put("START.chp", TextChapter({"Hi"}));
    folder.refusals["START.chp"] = c.refusal;
    const InProcessRun played = Play(folder, "");
    EXPECT_EQ(played.end.exit_status, c.status);
    EXPECT_TRUE(played.dump.Shows(c.screen));
    if (!c.refusal.reason.empty()) {
      EXPECT_FALSE(played.dump.Shows(c.refusal.reason)) << "the reason is for the author only";
    }
    EXPECT_EQ(played.end.reports, std::vector<std::string>{c.report});
  }
}

TEST(FolderMessages, AFolderThatCannotBeListedStillShowsTheMissingFileAndSaysWhyOnStderr) {
  RefusingFolder folder;
  folder.Put("COURSE.cnf", ConfigBytes({}));
  folder.Put("START.chp", TextChapter({"Hi"}));
  folder.unlistable = true;
  folder.listing_problem = "permission denied";
  // No key for the box: the run stops while the box is on the screen.
  const InProcessRun played = Play(folder, "");
  EXPECT_EQ(played.end.exit_status, 75);
  EXPECT_TRUE(played.dump.Shows("ERROR - Unable to find the file COURSE.cnf."));
  EXPECT_EQ(played.end.reports,
            (std::vector<std::string>{
                "ERROR - Unable to find the file COURSE.cnf.",
                "the course folder cannot be read (permission denied), so none of its files "
                "can be found"}));
}

// The same through docplay on a folder of the machine, where the system itself refuses.
bool PermissionsApply() { return geteuid() != 0; }

TEST(FolderMessages, DocplaySaysWhyItCouldNotReadAChapter) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not bind root";
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Hi"}));
  ASSERT_EQ(chmod((dir.path() + "/START.chp").c_str(), 0), 0);
  const RunResult run = RunHeadless(dir, "COURSE", "");
  EXPECT_EQ(run.status, 5) << run.output;
  EXPECT_TRUE(run.dump.Shows("Runtime error 5"));
  EXPECT_NE(run.output.find("docplay: Runtime error 5 in START.chp: permission denied\n"),
            std::string::npos)
      << run.output;
}

TEST(FolderMessages, DocplaySaysThatTheCourseFolderCannotBeRead) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not bind root";
  CourseDir dir;
  const std::string course = dir.path() + "/course";
  ASSERT_EQ(mkdir(course.c_str(), 0755), 0);
  dir.Write("course/COURSE.cnf", ConfigBytes({}));
  dir.Write("course/START.chp", TextChapter({"Hi"}));
  ASSERT_EQ(chmod(course.c_str(), 0311), 0);
  RunOptions options;
  options.subfolder = "course";
  const RunResult run = RunHeadless(dir, "COURSE", "", options);
  chmod(course.c_str(), 0755);
  EXPECT_EQ(run.status, 75) << run.output;
  EXPECT_TRUE(run.dump.Shows("ERROR - Unable to find the file COURSE.cnf."));
  EXPECT_NE(run.output.find("docplay: the course folder cannot be read (permission denied)"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace docenta::testing
