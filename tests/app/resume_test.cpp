// docplay --resume: a learner who leaves in the middle of a chapter goes on at that chapter's
// start next time, with their texts, the chapter menu and its place; a damaged, foreign or
// out-of-date state file starts the course afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

constexpr std::uint8_t kMenuBar = AttrOf(15, 4);

// START asks the name and defines the menu; TWO shows both texts at its start, then asks for
// two more lines (the second is where the first run's keys run out).
class Resume : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    ConfigSpec config;
    config.normal_fore = 11;
    config.normal_back = 1;
    config.highlight_fore = 15;
    config.highlight_back = 4;
    course_.Write("course.cnf", ConfigBytes(config));
    course_.Write("START.chp", TextChapter({"Your name?", "#Y0", "#MCOURSE", "#X"}));
    MenuSpec menu;
    menu.entries = {{"One", "ONE"}, {"Two", "TWO"}};
    course_.Write("COURSE.MNU", MenuFileBytes(menu));
    course_.Write("ONE.chp", TextChapter({"Lesson one", "#D1", "#X"}));
    course_.Write("TWO.chp", TextChapter({"Two for ~U0, ~U1.", "#Y1", "#Y2", "#X"}));
  }

  RunResult Run(const std::string& keys, bool resume = true) {
    return RunHeadless(
        course_, "course", keys,
        RunOptions{resume ? std::vector<std::string>{"--resume"} : std::vector<std::string>{}});
  }

  // The first run: a name, the second item, a colour, and the keys run out at #Y2.
  void LeaveInTheMiddleOfTwo() {
    const RunResult left = Run("\"Ann\" Enter Down Enter \"red\" Enter");
    ASSERT_TRUE(Shows(left.dump, "Two for Ann, .")) << left.output;
  }

  std::vector<std::filesystem::path> StateFiles() const {
    std::vector<std::filesystem::path> files;
    const auto folder = std::filesystem::path(state_.path()) / "docenta";
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files.push_back(entry.path());
    return files;
  }

  void WriteStateFile(const std::string& text) {
    const auto files = StateFiles();
    ASSERT_EQ(files.size(), 1u);
    std::ofstream(files.front(), std::ios::binary | std::ios::trunc) << text;
  }

  static bool Shows(const Dump& d, const std::string& text) {
    for (const auto& row : d.text)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  static int RowOf(const Dump& d, const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (d.Row(y).find(text) != std::string::npos) return y;
    return 0;
  }

  CourseDir state_;
  CourseDir course_;
};

TEST_F(Resume, GoesOnAtTheStartOfTheChapterLeftWithTheTextsKept) {
  LeaveInTheMiddleOfTwo();
  const RunResult asked = Run("");
  const int row = RowOf(asked.dump, "You were in chapter TWO.");
  ASSERT_NE(row, 0) << asked.output;
  // In the course's own colours, not the error box's yellow on red.
  const int column = static_cast<int>(asked.dump.RowBytes(row).find("You")) + 1;
  EXPECT_EQ(asked.dump.Attr(column, row), AttrOf(11, 1));
  EXPECT_FALSE(Shows(asked.dump, "Your name?"));

  const RunResult resumed = Run("y");
  EXPECT_TRUE(Shows(resumed.dump, "Two for Ann, red.")) << resumed.output;
  EXPECT_FALSE(Shows(resumed.dump, "You were in chapter"));
  EXPECT_FALSE(Shows(resumed.dump, "Your name?"));
}

TEST_F(Resume, TheMenuComesBackAfterTheResumedChapterWithItsBarOnIt) {
  LeaveInTheMiddleOfTwo();
  const RunResult resumed = Run("y \"blue\" Enter \"x\" Enter");
  const int row = RowOf(resumed.dump, "Two");
  ASSERT_NE(row, 0) << resumed.output;
  const int column = static_cast<int>(resumed.dump.RowBytes(row).find("Two")) + 1;
  EXPECT_EQ(resumed.dump.Attr(column, row), kMenuBar);
  EXPECT_TRUE(Shows(resumed.dump, "One"));
}

TEST_F(Resume, StartingAgainRunsTheFirstChapter) {
  LeaveInTheMiddleOfTwo();
  const RunResult again = Run("n");
  EXPECT_TRUE(Shows(again.dump, "Your name?")) << again.output;
  // Leaving at the question keeps the place for the next run: it is only replaced once a
  // chapter starts.
  EXPECT_TRUE(Shows(Run("").dump, "You were in chapter START."));
}

TEST_F(Resume, LeavingAtTheQuestionKeepsThePlace) {
  LeaveInTheMiddleOfTwo();
  Run("");
  EXPECT_TRUE(Shows(Run("y").dump, "Two for Ann, red."));
}

TEST_F(Resume, AFinishedCourseStartsFromTheBeginningWithoutAsking) {
  // Name, QUIT (the item after Two), and the course is over.
  const RunResult finished = Run("\"Ann\" Enter Down Down Enter");
  EXPECT_EQ(finished.status, 0) << finished.output;
  const RunResult next = Run("");
  EXPECT_FALSE(Shows(next.dump, "You were in chapter")) << next.output;
  EXPECT_TRUE(Shows(next.dump, "Your name?"));
}

TEST_F(Resume, AChangedCourseStartsFromTheBeginning) {
  LeaveInTheMiddleOfTwo();
  course_.Write("ONE.chp", TextChapter({"Lesson one, rewritten", "#D1", "#X"}));
  const RunResult next = Run("");
  EXPECT_FALSE(Shows(next.dump, "You were in chapter")) << next.output;
  EXPECT_TRUE(Shows(next.dump, "Your name?"));
  EXPECT_NE(next.output.find("changed"), std::string::npos) << next.output;
}

TEST_F(Resume, AResultsLogInTheCourseFolderIsNotAChange) {
  LeaveInTheMiddleOfTwo();
  course_.Write("results.log", "{}\n");
  EXPECT_TRUE(Shows(Run("").dump, "You were in chapter TWO."));
}

TEST_F(Resume, WithoutTheOptionNothingIsKeptOrOffered) {
  Run("\"Ann\" Enter Down Enter \"red\" Enter", false);
  EXPECT_TRUE(StateFiles().empty());
  LeaveInTheMiddleOfTwo();
  const RunResult plain = Run("", false);
  EXPECT_TRUE(Shows(plain.dump, "Your name?"));
}

TEST_F(Resume, ADamagedOrForeignStateFileIsReportedAndTheCourseStartsAfresh) {
  const std::vector<std::string> cases = {
      "",
      "{\"docenta_place\":1,\"course\":\"course\"",
      "\x89PNG\r\n",
      "[1,2,3]",
      "{\"hello\":\"world\"}",
      "{\"docenta_place\":7}",
      std::string(70000, '['),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    std::filesystem::remove_all(std::filesystem::path(state_.path()) / "docenta");
    LeaveInTheMiddleOfTwo();
    WriteStateFile(text);
    const RunResult next = Run("");
    EXPECT_TRUE(next.status == 0 || next.status == 75) << next.output;
    EXPECT_TRUE(Shows(next.dump, "Your name?")) << next.output;
    EXPECT_NE(next.output.find("is not a kept place of this course"), std::string::npos)
        << next.output;
  }
}

TEST_F(Resume, AStateFileKeptForAnotherCourseIsNotOffered) {
  LeaveInTheMiddleOfTwo();
  const auto file = StateFiles().front();
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find("\"course\":\"course\"");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 17, "\"course\":\"other\"");
  WriteStateFile(text);
  const RunResult next = Run("");
  EXPECT_TRUE(Shows(next.dump, "Your name?")) << next.output;
  EXPECT_NE(next.output.find("another course"), std::string::npos) << next.output;
}

}  // namespace
}  // namespace docenta::testing
