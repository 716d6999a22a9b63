// PlayCourse on a host of the test's own: every way a run ends reaches the host's finish once,
// with the status the program then ends with, and the reports for standard error come back in
// the order the learner met them.
#include "app/play_course.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/course_folder.h"
#include "support/case_names.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

class EndingHost : public testing::FakeHost {
 public:
  void Present(screen::TextPage& visible, screen::CursorShape shape) override {
    shown = visible;
    FakeHost::Present(visible, shape);
  }
  void WaitForInput(screen::InputState& input) override {
    row_19_at_wait.clear();
    for (int x = 1; x <= screen::TextPage::kColumns; ++x)
      row_19_at_wait.push_back(static_cast<char>(shown.Get(x, 19).ch));
    if (fail_waiting) throw std::runtime_error("the terminal went away");
    FakeHost::WaitForInput(input);
  }
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override {
    ++finishes;
    finished_with = exit_code;
    finished_for = reason;
    FakeHost::Finish(visible, shape, exit_code, reason);
    if (fail_finishing) throw std::runtime_error("cannot write the dump file d.json");
  }
  bool fail_waiting = false;
  bool fail_finishing = false;
  int finishes = 0;
  int finished_with = -1;
  std::optional<StopReason> finished_for;
  screen::TextPage shown;
  std::string row_19_at_wait;  // the message box's row while the learner reads it
};

const std::string kUsage = "Please use the format : docplay Configfile ";
const std::string kDamaged = "/usr/bin/docplay does not match the check value";

struct Case {
  std::string name;
  bool key = false;           // one key for the message box
  bool damaged = false;       // the native check found the program file changed
  bool fail_waiting = false;  // the host fails while the course waits
  bool fail_finishing = false;
  int status = 0;
  StopReason reason = StopReason::End;
  std::vector<std::string> reports;
  int finished_with = 0;  // what the host's finish is told
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlayCourseEnds : public ::testing::TestWithParam<Case> {};

TEST_P(PlayCourseEnds, FinishTheHostOnceAndReturnTheStatusAndReports) {
  const Case& c = GetParam();
  EndingHost host;
  if (c.key) host.Key(13);
  host.fail_waiting = c.fail_waiting;
  host.fail_finishing = c.fail_finishing;
  screen::InMemoryCourseFolder folder;  // holds no file
  PlayerOptions options;
  options.program_path = "/usr/bin/docplay";
  if (c.damaged) options.damaged_program_report = kDamaged;
  const CourseEnd end = PlayCourse(host, options, folder,
                                   c.damaged ? std::optional<std::string>("course") : std::nullopt);
  EXPECT_EQ(end.exit_status, c.status);
  EXPECT_EQ(end.reason, c.reason);
  EXPECT_EQ(end.reports, c.reports);
  EXPECT_EQ(host.finishes, 1);
  EXPECT_EQ(host.finished_with, c.finished_with);
  EXPECT_EQ(host.finished_for, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayCourseEnds,
    ::testing::Values(
        // The usage message waits for a key; a host with none ends the run from its wait.
        Case{"UsageWithNoKeyLeft", false, false, false, false, 75, StopReason::Input, {kUsage}, 75},
        Case{"UsageAnswered", true, false, false, false, 0, StopReason::End, {kUsage}, 0},
        Case{"DamagedProgram", true, true, false, false, 0, StopReason::End, {kDamaged}, 0},
        Case{"HostFailsWhileWaiting",
             false,
             false,
             true,
             false,
             1,
             StopReason::End,
             {kUsage, "internal error: the terminal went away"},
             1},
        // The run itself ended well; the host could not finish its files.
        Case{"HostCannotFinish",
             true,
             false,
             false,
             true,
             1,
             StopReason::End,
             {kUsage, "internal error: cannot write the dump file d.json"},
             0}),
    testing::NameBy(&Case::name));

TEST(PlayCourse, TheDamagedProgramWarningIsInTheMessageBoxOfTheCourseScreen) {
  EndingHost host;
  host.Key(13);
  screen::InMemoryCourseFolder folder;  // holds no file
  PlayerOptions options;
  options.damaged_program_report = kDamaged;
  PlayCourse(host, options, folder, std::string("course"));
  EXPECT_NE(host.row_19_at_wait.find(
                "WARNING - The program file has been changed or damaged. Please install it again."),
            std::string::npos)
      << host.row_19_at_wait;
}

}  // namespace
}  // namespace docenta
