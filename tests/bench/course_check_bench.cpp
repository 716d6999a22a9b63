// What check's smoke run costs beside the checks alone (check --no-run), on a generated course
// of 300 chapters: each a screen of text in colours, a box with its lines and a wait for a key.
#include <benchmark/benchmark.h>

#include <string>

#include "author/course_check.h"
#include "support/course_builder.h"

namespace {

constexpr int kChapters = 300;

std::string ChapterName(int i) { return "CH" + std::to_string(i); }

// Written once, removed when the program ends.
const docenta::testing::CourseDir& GeneratedCourse() {
  static const docenta::testing::CourseDir dir;
  static const bool written = [] {
    dir.Write("course.toml", "[configuration]\nname = \"big\"\nfirst_chapter = \"" +
                                 ChapterName(0) + "\"\n[check]\nallow = [\"W005\"]\n");
    for (int i = 0; i < kChapters; ++i) {
      std::string text = "#EF,7,0\n#T15,1,Chapter " + std::to_string(i) + "\n";
      for (int line = 0; line < 12; ++line)
        text += "A line of ~Gtext~W number " + std::to_string(line) + ", as a lesson has it.\n";
      text += "#BN,10,16,70,22,2,0,1,3,15,1\nIn the box\nits second line\nand its third\n";
      text += "~HPress a key.~N\n#D30\n#X\n";
      dir.Write(ChapterName(i) + ".chp", text);
    }
    return true;
  }();
  (void)written;
  return dir;
}

void Check(benchmark::State& state, bool smoke_run) {
  const std::string& folder = GeneratedCourse().path();
  docenta::author::CheckOptions options;
  options.smoke_run = smoke_run;
  for (auto _ : state) {
    const auto report = docenta::author::CheckCourse(folder, options);
    if (!report.errors.empty() || report.smoke_run.size() != (smoke_run ? kChapters : 0u))
      state.SkipWithError("the generated course does not check clean");
    benchmark::DoNotOptimize(report);
  }
}

void BM_CheckNoRun(benchmark::State& state) { Check(state, false); }
void BM_CheckWithSmokeRun(benchmark::State& state) { Check(state, true); }

BENCHMARK(BM_CheckNoRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckWithSmokeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
