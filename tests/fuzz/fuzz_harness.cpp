#include "fuzz/fuzz_harness.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/all_families.h"

namespace docenta::fuzz {
namespace {

PlayerOptions FuzzOptions() {
  PlayerOptions options;
  options.sealed_file.clear();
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

Course::Course() : p(pc, FuzzOptions()) { RegisterAllFamilies(p); }

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i + 1 < *argc; ++i) {
    if (std::string_view((*argv)[i]) == "--write-seeds") {
      std::exit(docenta::fuzz::WriteSeeds((*argv)[i + 1]));
    }
  }
  return 0;
}
