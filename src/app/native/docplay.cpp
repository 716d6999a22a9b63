#include "app/native/docplay.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/native/command_line.h"
#include "app/native/results_file.h"
#include "app/native/resume_store.h"
#include "app/native/self_check.h"
#include "app/play_course.h"
#include "host/hosts.h"
#include "host/native_course_folder.h"
#include "screen/text_helpers.h"

namespace docenta {
namespace {

// The program's own file as the kernel maps it, whatever name it was started by.
constexpr const char* kProgramFile = "/proc/self/exe";

// -C DIR: the course is played in DIR, as make -C and git -C work. The files the command line
// names (keys, dump, trace, WAV, results) stay where the user's own folder puts them.
bool EnterCourseFolder(CommandLine& line, std::ostream& err) {
  if (!line.folder) return true;
  for (std::string* path : {&line.host.keys_file, &line.host.dump_path, &line.host.trace_path,
                            &line.host.wav_path, &line.results_log}) {
    if (!path->empty()) *path = std::filesystem::absolute(*path).string();
  }
  if (chdir(line.folder->c_str()) != 0) {
    err << "docplay: cannot play in the folder " << *line.folder << ": " << std::strerror(errno)
        << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunDocplay(int argc, char** argv) {
  CommandLine line;
  if (auto status = ParseCommandLine(argc, argv, line, std::cout, std::cerr)) return *status;
  if (!EnterCourseFolder(line, std::cerr)) return 2;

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

  PlayerOptions options;
  options.scramble_addend = line.scramble_addend;
  options.allow_shell = ShellAllowed(line);
  options.monochrome = line.mono;
  options.program_path = argc > 0 ? argv[0] : "docplay";
  options.damaged_program_report = CheckProgramFile(kProgramFile);
  options.seed = line.seed;
  options.start_chapter = line.start_chapter;
  if (!line.results_log.empty()) {
    options.results = [path = line.results_log](const ResultRecord& record) {
      AppendResult(path, record);
    };
  }
  options.course_name = course_name;
  if (place) {
    options.resume_from = std::move(kept_place);
    options.keep_place = [&place](const ResumeRecord& record) { place->Keep(record); };
  }

  host::NativeCourseFolder folder(".");
  const CourseEnd end = PlayCourse(*host, options, folder, line.config);
  // Only now is the terminal itself again: the messages the learner saw in the box, with the
  // files they concern, for the author who wonders why the course stopped.
  for (const std::string& report : end.reports) std::cerr << "docplay: " << report << "\n";
  if (place)
    for (const std::string& problem : place->problems())
      std::cerr << "docplay: " << problem << "\n";
  return end.exit_status;
}

}  // namespace docenta
