// The core on its own: played on a host written here, with nothing but the core linked (no
// test framework either, which would bring threads). It shows the usage message when no
// configuration is named and the program file's warning when the native check failed.
#include <cstdio>
#include <string>
#include <vector>

#include "app/play_course.h"
#include "screen/course_folder.h"
#include "support/fake_host.h"

namespace {

using docenta::CourseEnd;
using docenta::PlayerOptions;
using docenta::StopReason;

class ShownPage : public docenta::testing::FakeHost {
 public:
  void Present(docenta::screen::TextPage& visible, docenta::screen::CursorShape shape) override {
    shown = visible;
    FakeHost::Present(visible, shape);
  }
  std::string Row(int y) const {
    std::string text;
    for (int x = 1; x <= docenta::screen::TextPage::kColumns; ++x)
      text.push_back(static_cast<char>(shown.Get(x, y).ch));
    return text;
  }
  docenta::screen::TextPage shown;
};

int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "core_alone: %s\n", what.c_str());
  ++failures;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

int main() {
  {
    ShownPage host;
    docenta::screen::InMemoryCourseFolder folder;  // holds no file
    PlayerOptions options;
    options.program_path = "/usr/bin/docplay";
    const CourseEnd end = PlayCourse(host, options, folder, std::nullopt);
    // The message box waits for a key; with none left the host ends the run.
    Expect(end.exit_status == 75 && end.reason == StopReason::Input, "usage run's end");
    Expect(Contains(host.Row(19), "Please use the format : docplay Configfile"),
           "usage message on row 19: " + host.Row(19));
    Expect(!end.reports.empty() && Contains(end.reports.front(), "Please use the format"),
           "usage message for standard error");
  }
  {
    ShownPage host;
    host.Key(13);
    docenta::screen::InMemoryCourseFolder folder;  // holds no file
    PlayerOptions options;
    options.damaged_program_report = "the program file is damaged";
    const CourseEnd end = PlayCourse(host, options, folder, std::string("course"));
    Expect(end.exit_status == 0 && end.reason == StopReason::End, "damaged program's end");
    Expect(Contains(host.Row(19), "WARNING - The program file has been changed or damaged."),
           "warning on row 19: " + host.Row(19));
    Expect(end.reports == std::vector<std::string>{"the program file is damaged"},
           "the native check's report, alone");
  }
  return failures == 0 ? 0 : 1;
}
