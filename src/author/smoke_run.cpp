#include "author/smoke_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "app/play_course.h"
#include "formats/configuration_file.h"
#include "host/headless_host.h"
#include "screen/course_folder.h"
#include "screen/cp437.h"
#include "screen/program_end.h"
#include "script/player.h"

namespace docenta::author {
namespace {

// The configuration each run starts from, beside the course's own.
constexpr char kConfigName[] = "DOCSMOKE";
// What docplay ends with when no key is left for a wait: the chapter came to the learner.
constexpr int kEndOfKeysStatus = 75;
// A run that the command budget does not end (one that waits in a loop for ever, say) is
// stopped after this long.
constexpr std::chrono::seconds kRunLimit{60};
constexpr int kStoppedStatus = -1;

// The headless host of one run: no dump file, the screen of the end kept in memory instead,
// and a run past its time stopped at its next command or wait.
class SmokeHost : public host::HeadlessHost {
 public:
  SmokeHost()
      : HeadlessHost({}, host::HeadlessFiles{}),
        deadline_(std::chrono::steady_clock::now() + kRunLimit) {}

  void CommandRun() override {
    StopWhenLate();
    HeadlessHost::CommandRun();
  }
  void Sleep(std::int64_t ms, host::WaitKind kind, screen::InputState& input) override {
    StopWhenLate();
    HeadlessHost::Sleep(ms, kind, input);
  }
  void KeepFinalScreen(const screen::TextPage& visible, screen::CursorShape shape) override {
    kept_ = visible;
    HeadlessHost::KeepFinalScreen(visible, shape);
  }
  void Finish(const screen::TextPage& visible, screen::CursorShape shape, int exit_code,
              StopReason reason) override {
    if (!final_screen_) final_screen_ = kept_ ? *kept_ : visible;
    HeadlessHost::Finish(visible, shape, exit_code, reason);
  }

  // The screen a dump would show.
  const std::optional<screen::TextPage>& final_screen() const { return final_screen_; }

 private:
  void StopWhenLate() {
    if (std::chrono::steady_clock::now() > deadline_) throw ProgramEnd{kStoppedStatus};
  }

  std::chrono::steady_clock::time_point deadline_;
  std::optional<screen::TextPage> kept_;
  std::optional<screen::TextPage> final_screen_;
};

// One run of the player's core from the configuration kConfigName in folder, as docplay runs
// it with --headless --no-shell; its exit status.
int PlayCourseInMemory(SmokeHost& host, screen::CourseFolder& folder) {
  PlayerOptions options;
  options.allow_shell = false;
  options.program_path = "docplay";
  options.course_name = kConfigName;
  return PlayCourse(host, options, folder, std::string(kConfigName)).exit_status;
}

// The first error message on the screen, as a row of text shows it, up to its frame.
std::optional<std::string> ErrorShown(const screen::TextPage& page) {
  std::optional<std::string> shown;
  for (int y = 1; y <= screen::TextPage::kRows; ++y) {
    std::string row;
    for (int x = 1; x <= screen::TextPage::kColumns; ++x)
      row.push_back(static_cast<char>(page.Get(x, y).ch));
    const std::string text = screen::Cp437ToUtf8(row);
    const auto at = text.find("ERROR - ");
    if (at == std::string::npos) continue;
    const auto end = text.find_last_not_of(" \xE2\x95\x91");  // blanks and the frame
    shown = text.substr(at, end + 1 - at);
  }
  return shown;
}

SmokeResult RunChapter(const screen::InMemoryCourseFolder& course,
                       formats::CourseConfiguration config, const std::string& chapter) {
  SmokeResult r;
  r.chapter = chapter;
  config.start_chapter = chapter.substr(0, formats::kConfigurationNameCapacity);
  screen::InMemoryCourseFolder folder = course;
  folder.Put(std::string(kConfigName) + ".cnf", formats::WriteConfiguration(config));
  SmokeHost host;
  const int status = PlayCourseInMemory(host, folder);
  if (status == kStoppedStatus) {
    r.passed = false;
    r.problem = "the player did not finish within a minute";
  } else if (status != 0 && status != kEndOfKeysStatus) {
    r.passed = false;
    r.problem = "the player ended with exit status " + std::to_string(status);
  } else if (host.final_screen()) {
    if (const auto shown = ErrorShown(*host.final_screen())) {
      r.passed = false;
      r.problem = "the player showed \"" + *shown + "\"";
    }
  }
  return r;
}

}  // namespace

std::vector<SmokeResult> SmokeRunChapters(const BuiltFiles& built, const std::string& config_bytes,
                                          const std::vector<std::string>& chapters) {
  screen::InMemoryCourseFolder course;
  for (const auto& [name, bytes] : built) course.Put(name, bytes);
  const formats::CourseConfiguration config = formats::ParseConfiguration(config_bytes);

  std::vector<SmokeResult> results(chapters.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < chapters.size(); i = next++) {
      try {
        results[i] = RunChapter(course, config, chapters[i]);
      } catch (const std::exception& e) {
        results[i] = {chapters[i], false, std::string("the player could not run: ") + e.what()};
      }
    }
  };
  const std::size_t threads =
      std::min<std::size_t>(chapters.size(), std::max(1u, std::thread::hardware_concurrency()));
  {
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
  }  // every run has ended here
  return results;
}

}  // namespace docenta::author
