/*
 * Runs the player as a child process on a course folder and gathers what it leaves behind.
 * RunHeadless passes file names inside that folder for the dump and trace, waits for the child,
 * then parses both into a RunResult. RunTextChapter builds a one-chapter course and goes through
 * the same path, and TraceEvents filters the result.
 */
#include "support/course_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace docenta::testing {
namespace {

// Two digits make one byte, so "C907" gives C9 07; an odd digit at the end is dropped.
std::string Unhex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// A file that cannot be opened reads as an empty string, which RunHeadless relies on when the
// child wrote no dump or trace.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::uint8_t Dump::Char(int x, int y) const {
  // Coordinates outside the dump throw std::out_of_range: a 0 becomes a huge unsigned index, which
  // at() rejects.
  return static_cast<std::uint8_t>(chars.at(y - 1).at(x - 1));
}
std::uint8_t Dump::Attr(int x, int y) const {
  return static_cast<std::uint8_t>(attrs.at(y - 1).at(x - 1));
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool Dump::Shows(const std::string& glyphs) const {
  for (const std::string& row : text)
    if (row.find(glyphs) != std::string::npos) return true;
  return false;
}

Dump ParseDump(const std::string& dump_text) {
  Dump dump;
  // Malformed JSON or a missing key throws here instead of leaving a default in the dump.
  const auto j = nlohmann::json::parse(dump_text);
  dump.text = j.at("text").get<std::vector<std::string>>();
  for (const auto& row : j.at("chars")) dump.chars.push_back(Unhex(row));
  for (const auto& row : j.at("attrs")) dump.attrs.push_back(Unhex(row));
  dump.cursor_x = j.at("cursor").at("x");
  dump.cursor_y = j.at("cursor").at("y");
  dump.cursor_visible = j.at("cursor").at("visible");
  dump.time_ms = j.at("time_ms");
  dump.exit = j.at("exit");
  dump.stopped = j.at("stopped");
  return dump;
}

RunResult RunHeadless(const CourseDir& dir, const std::string& config, const std::string& keys,
                      const RunOptions& options) {
  const std::string dump_path = dir.path() + "/.dump.json";
  const std::string trace_path = dir.path() + "/.trace.jsonl";
  const std::string out_path = dir.path() + "/.output.txt";
  std::vector<std::string> args = {options.program, "--headless", "--keys",  keys,
                                   "--dump",        dump_path,    "--trace", trace_path};
  args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());
  if (!config.empty()) args.push_back(config);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child leaves only through execv or _exit, so it never returns into the test runner or runs
  // its exit handlers. Status 126 means the folder could not be entered, 127 that the program
  // could not be started.
  if (pid == 0) {
    const std::string folder =
        options.subfolder.empty() ? dir.path() : dir.path() + "/" + options.subfolder;
    if (chdir(folder.c_str()) != 0) _exit(126);
    FILE* out = std::fopen(out_path.c_str(), "w");
    if (out != nullptr) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    // execv wants a null-terminated array of writable pointers; these point into args, which must
    // stay unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  // The files are read only after the child has ended, when it can write no more to them.
  waitpid(pid, &status, 0);

  RunResult result;
  // Death by a signal is reported as the shell does it: signal 11 gives 139.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.output = ReadAll(out_path);
  const std::string dump_text = ReadAll(dump_path);
  // Without a dump the defaults stay, so dump.exit is -1.
  if (!dump_text.empty()) result.dump = ParseDump(dump_text);
  std::istringstream trace(ReadAll(trace_path));
  for (std::string line; std::getline(trace, line);) {
    if (!line.empty()) result.trace.push_back(nlohmann::json::parse(line));
  }
  // Removed so that a later run in the same folder cannot pick up stale results. The output file
  // stays, as opening it with "w" empties it.
  std::remove(dump_path.c_str());
  std::remove(trace_path.c_str());
  return result;
}

std::vector<nlohmann::json> TraceEvents(const RunResult& run, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const auto& e : run.trace)
    if (e.at("ev") == kind) out.push_back(e);
  return out;
}

RunResult RunTextChapter(const std::vector<std::string>& lines, const std::string& keys,
                         const RunOptions& options) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter(lines));
  return RunHeadless(dir, "COURSE", keys, options);
}

}  // namespace docenta::testing
