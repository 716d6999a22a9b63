#include "author/smoke_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "author/atomic_write.h"
#include "formats/configuration_file.h"

namespace docenta::author {

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder, int timeout_ms) {
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<SmokeResult> SmokeRunChapters(const std::string& docplay,
                                          const std::string& course_folder,
                                          const std::string& config_bytes,
                                          const std::vector<std::string>& chapters) {
  std::vector<SmokeResult> results;
  formats::CourseConfiguration config = formats::ParseConfiguration(config_bytes);
  const std::string config_name = "DOCSMOKE";
  const std::string config_path = course_folder + "/" + config_name + ".cnf";
  const std::string dump_path = course_folder + "/docsmoke.json";
  for (const std::string& chapter : chapters) {
    SmokeResult r;
    r.chapter = chapter;
    config.start_chapter = chapter.substr(0, formats::kConfigurationNameCapacity);
    WriteFileAtomically(config_path, formats::WriteConfiguration(config));
    const int status =
        RunProgram(docplay, {"--headless", "--no-shell", "--dump", dump_path, config_name},
                   course_folder, 60000);
    if (status == -1) {
      r.passed = false;
      r.problem = "the player did not finish within a minute";
    } else if (status != 0 && status != 75) {
      r.passed = false;
      r.problem = "the player ended with exit status " + std::to_string(status);
    } else {
      std::ifstream in(dump_path);
      const auto dump = nlohmann::json::parse(in, nullptr, false);
      if (dump.is_object() && dump.contains("text")) {
        for (const auto& row : dump["text"]) {
          const std::string text = row.get<std::string>();
          const auto at = text.find("ERROR - ");
          if (at != std::string::npos) {
            r.passed = false;
            const auto end = text.find_last_not_of(" \xE2\x95\x91");  // blanks and the frame
            r.problem = "the player showed \"" + text.substr(at, end + 1 - at) + "\"";
          }
        }
      }
    }
    results.push_back(r);
  }
  std::remove(config_path.c_str());
  std::remove(dump_path.c_str());
  return results;
}

}  // namespace docenta::author
