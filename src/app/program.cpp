#include "app/program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/all_families.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "host/hosts.h"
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
  options.allow_shell = !line.no_shell;
  options.program_path = argc > 0 ? argv[0] : "docplay";
  options.seed = line.seed;
  options.results_log = line.results_log;
  options.course_name = line.config ? screen::BaseName(*line.config) : std::string();
  Player player(machine, std::move(options));
  RegisterAllFamilies(player);

  int exit_code = 0;
  StopReason reason = StopReason::End;
  std::optional<std::string> report;  // for standard error, once the terminal is back
  bool report_when_headless = false;
  try {
    RunProgram(player, line.config);
  } catch (const ProgramEnd& end) {
    exit_code = end.exit_code;
    reason = end.reason;
  } catch (const IoError& error) {
    ReportRuntimeError(player, error);
    exit_code = error.code;
    report = RuntimeErrorText(error);
  } catch (const std::exception& e) {
    exit_code = 1;
    report = std::string("docplay: internal error: ") + e.what();
    report_when_headless = true;
  }

  auto& display = machine.display();
  try {
    host->Finish(display.visible(), display.shape(), exit_code, reason);
  } catch (const std::exception& e) {
    std::cerr << "docplay: " << e.what() << "\n";
    return 2;
  }
  if (report && (!line.host.headless || report_when_headless)) std::cerr << *report << "\n";
  if (reason != StopReason::End) return 75;
  return exit_code;
}

}  // namespace docenta
