#include "fuzz/fuzz_harness.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/all_families.h"
#include "app/configuration.h"
#include "app/startup.h"
#include "script/chapter_loop.h"
#include "support/course_builder.h"

namespace docenta::fuzz {
namespace {

PlayerOptions FuzzOptions() {
  PlayerOptions options;
  options.allow_shell = false;
  return options;
}

int WriteSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const std::string& seed : Seeds()) {
    std::ofstream out(dir / ("seed-" + std::to_string(++n)), std::ios::binary | std::ios::trunc);
    out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    if (!out) {
      std::cerr << "cannot write the seeds into " << dir << "\n";
      return 1;
    }
  }
  return 0;
}

std::filesystem::path& ScratchFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Each fuzzing process works in a folder of its own, so that parallel jobs do not share files.
// It is entered at the first course file, so that a process that only starts jobs (-jobs=N)
// keeps the current directory where libFuzzer writes their logs.
void EnterScratchFolder() {
  if (!ScratchFolder().empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/docenta-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::cerr << "cannot make a scratch folder " << pattern << "\n";
    std::exit(1);
  }
  ScratchFolder() = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
  });
}

// The target runs in its scratch folder, but libFuzzer opens the corpus files, the artifacts
// and the dictionary by the paths it was given, some of them only after the first input: a
// relative path is made absolute before libFuzzer reads its arguments, and findings go to the
// folder the target was started in unless an artifact prefix says otherwise.
void MakePathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  // A trailing slash stays: an artifact prefix may name a folder or the start of a name.
  const auto absolute = [](std::string_view path) {
    std::string out = std::filesystem::absolute(path).lexically_normal().string();
    if (path.ends_with('/') && !out.ends_with('/')) out += '/';
    return out;
  };
  bool artifact_prefix = false;
  args.assign(*argv, *argv + *argc);
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (arg.empty()) continue;
    if (arg[0] != '-') {
      arg = absolute(arg);
      continue;
    }
    for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
      if (arg.starts_with(flag) && arg.size() > flag.size()) {
        arg = std::string(flag) + absolute(std::string_view(arg).substr(flag.size()));
        artifact_prefix = artifact_prefix || flag != "-dict=";
      }
    }
  }
  if (!artifact_prefix) args.push_back("-artifact_prefix=" + absolute("./"));
  pointers.clear();
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

}  // namespace

void WriteCourseFile(const std::string& name, std::string_view bytes) {
  EnterScratchFolder();
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "cannot write " << name << " in the scratch folder\n";
    std::abort();
  }
}

void WriteRecordChapter(const std::string& command, const std::string& file_name,
                        std::string_view record, bool compiled) {
  EnterScratchFolder();
  const std::vector<std::string> lines = {command, "after the record", "#X"};
  // Only one form of the chapter may be there, or the other would be found first.
  std::error_code ignored;
  std::filesystem::remove(compiled ? "START.chp" : "START.bin", ignored);
  std::filesystem::remove(file_name, ignored);
  if (compiled) {
    testing::CompiledChapterSpec spec;
    spec.lines = lines;
    spec.embedded_after[0] = std::string(record);
    WriteCourseFile("START.bin", testing::CompiledChapterBytes(spec));
  } else {
    WriteCourseFile(file_name, record);
    WriteCourseFile("START.chp", testing::TextChapter(lines));
  }
}

void RunStartChapter(Player& p) {
  try {
    p.current_file_name = "START";
    RunChapter(p);
  } catch (const ProgramStop&) {
  }
}

void RunRecordInput(const std::uint8_t* data, std::size_t size, const std::string& command,
                    const std::string& file_name,
                    bool (*file_reads)(std::span<const std::uint8_t> file),
                    void (*check)(std::span<const std::uint8_t> record),
                    void (*queue)(testing::FakeHost& host)) {
  if (size == 0) return;
  const bool compiled = (data[0] & 1) != 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  if (compiled) {
    check(bytes);
  } else if (file_reads(bytes)) {
    check(bytes.subspan(4));
  }
  WriteRecordChapter(command, file_name, AsText(bytes.data(), bytes.size()), compiled);
  Course course;
  queue(course.host);
  RunStartChapter(course.p);
}

void RunWholeCourse(const std::string& chapter_file, std::string_view bytes) {
  WriteCourseFile("COURSE.cnf", testing::ConfigBytes({}));
  WriteCourseFile(chapter_file, bytes);
  Course course;
  course.host.Type(
      "a\r\x1b"
      "1 \ry\r");
  try {
    ConfigureCourse(course.p, "COURSE");
    RunCourse(course.p);
  } catch (const ProgramStop&) {
  }
}

Course::Course() : p(pc, FuzzOptions(), folder) { RegisterAllFamilies(p); }

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i + 1 < *argc; ++i) {
    if (std::string_view((*argv)[i]) == "--write-seeds") {
      std::exit(docenta::fuzz::WriteSeeds((*argv)[i + 1]));
    }
  }
  docenta::fuzz::MakePathsAbsolute(argc, argv);
  return 0;
}
