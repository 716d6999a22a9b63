#include "app/play_course.h"

#include <exception>

#include "app/all_families.h"
#include "app/startup.h"
#include "screen/machine.h"

namespace docenta {
namespace {

// A host that could not finish its files: not 2, which is option misuse and the runtime's
// error 2 (a missing file).
constexpr int kInternalErrorStatus = 1;

}  // namespace

CourseEnd PlayCourse(host::Host& host, const PlayerOptions& options, screen::CourseFolder& folder,
                     const std::optional<std::string>& configuration_name) {
  screen::Machine machine(host, !options.monochrome);
  Player player(machine, options, folder);
  RegisterAllFamilies(player);

  CourseEnd end;
  std::optional<std::string> internal_error;
  try {
    RunProgram(player, configuration_name);
  } catch (const ProgramEnd& program_end) {
    // Each way to end carries its own status: 0 for the course's own ends, 75 for a headless
    // run stopped from outside.
    end.exit_status = program_end.exit_code;
    end.reason = program_end.reason;
  } catch (const IoError& error) {
    ReportRuntimeError(player, error);
    end.exit_status = error.code;
    player.author_reports.push_back(RuntimeErrorText(error) +
                                    (error.file.empty() ? "" : " in " + error.file) +
                                    (error.reason.empty() ? "" : ": " + error.reason));
  } catch (const std::exception& e) {
    end.exit_status = kInternalErrorStatus;
    internal_error = e.what();
  }

  auto& display = machine.display();
  std::optional<std::string> finish_error;
  try {
    host.Finish(display.visible(), display.shape(), end.exit_status, end.reason);
  } catch (const std::exception& e) {
    finish_error = e.what();
  }
  end.reports = std::move(player.author_reports);
  if (internal_error) end.reports.push_back("internal error: " + *internal_error);
  if (finish_error) {
    end.reports.push_back("internal error: " + *finish_error);
    end.exit_status = kInternalErrorStatus;
  }
  return end;
}

}  // namespace docenta
