#include "app/program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/all_families.h"
#include "app/command_line.h"
#include "app/resume_store.h"
#include "app/startup.h"
#include "host/hosts.h"
#include "host/native_course_folder.h"
#include "quiz/results_log.h"
#include "screen/machine.h"
#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/player.h"

namespace docenta {

int RunDocplay(int argc, char** argv) {
  CommandLine line;
  if (auto status = ParseCommandLine(argc, argv, line, std::cout, std::cerr)) return *status;

  // Checked before the terminal is taken over, so the learner can read the report.
  if (!line.results_log.empty() && !ResultsLogWritable(line.results_log, std::cerr))
    line.results_log.clear();

  // Read before the terminal is taken over, so a damaged file's report can be read.
  const std::string course_name = line.config ? screen::BaseName(*line.config) : std::string();
  std::optional<ResumeStore> place;
  std::optional<ResumeRecord> kept_place;
  if (line.resume && !course_name.empty()) {
    if (const auto state_folder = StateFolder()) {
      place.emplace(*state_folder, course_name, ".");
      kept_place = place->Load(std::cerr);
    } else {
      std::cerr << "docplay: neither XDG_STATE_HOME nor HOME says where to keep the place\n";
    }
  }
  std::unique_ptr<host::Host> host;
  try {
    host = host::MakeHost(line.host);
  } catch (const std::exception& e) {
    std::cerr << "docplay: " << e.what() << "\n";
    return 2;
  }

  screen::Machine machine(*host, !line.mono);
  PlayerOptions options;
  options.scramble_addend = line.scramble_addend;
  options.allow_shell = ShellAllowed(line);
  options.program_path = argc > 0 ? argv[0] : "docplay";
  options.seed = line.seed;
  options.results_log = line.results_log;
  options.start_chapter = line.start_chapter;
  options.course_name = course_name;
  if (place) {
    options.resume_from = std::move(kept_place);
    options.keep_place = [&place](const ResumeRecord& record) { place->Keep(record); };
  }
  host::NativeCourseFolder folder(".");
  Player player(machine, std::move(options), folder);
  RegisterAllFamilies(player);

  int exit_code = 0;
  StopReason reason = StopReason::End;
  std::optional<std::string> internal_error;
  try {
    RunProgram(player, line.config);
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
    reason = end.reason;
  } catch (const IoError& error) {
    ReportRuntimeError(player, error);
    exit_code = error.code;
    player.author_reports.push_back(RuntimeErrorText(error) +
                                    (error.file.empty() ? "" : " in " + error.file));
  } catch (const std::exception& e) {
    exit_code = 1;
    internal_error = e.what();
  }

  auto& display = machine.display();
  std::optional<std::string> finish_error;
  try {
    host->Finish(display.visible(), display.shape(), exit_code, reason);
  } catch (const std::exception& e) {
    finish_error = e.what();
  }
  // Only now is the terminal itself again: the messages the learner saw in the box, with the
  // files they concern, for the author who wonders why the course stopped.
  for (const std::string& report : player.author_reports)
    std::cerr << "docplay: " << report << "\n";
  if (place)
    for (const std::string& problem : place->problems())
      std::cerr << "docplay: " << problem << "\n";
  if (internal_error) std::cerr << "docplay: internal error: " << *internal_error << "\n";
  if (finish_error) {
    // Not 2: that is option misuse and the runtime's error 2 (a missing file).
    std::cerr << "docplay: internal error: " << *finish_error << "\n";
    return 1;
  }
  return exit_code;
}

}  // namespace docenta
