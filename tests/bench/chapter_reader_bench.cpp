// The chapter reader's speed: plain text lines and compiled lines read from a chapter held in
// memory, as the player reads them. Compare with `cat` of the same bytes (scripts/bench).
#include <benchmark/benchmark.h>

#include <string>

#include "screen/course_folder.h"
#include "screen/machine.h"
#include "script/chapter_file.h"
#include "script/player.h"
#include "support/course_builder.h"
#include "support/fake_host.h"

namespace docenta {
namespace {

// Both benchmarks build this many lines and each pass reads the same number, so no pass asks for
// more lines than were put in.
constexpr int kLines = 100000;

std::string LineOf(int i) { return "Line " + std::to_string(i) + " of a plain text chapter page"; }

// Times whole passes over a chapter: open, kLines reads, close. The host, machine and folder are
// set up once, outside the timed loop.
void ReadWholeChapter(benchmark::State& state, const std::string& name, const std::string& bytes) {
  testing::FakeHost host;
  screen::Machine pc{host, true};
  screen::InMemoryCourseFolder folder;
  folder.Put(name, bytes);
  Player p{pc, PlayerOptions{}, folder};
  std::int64_t lines = 0;
  for (auto _ : state) {
    // OpenChapter gets no name as an argument, so the name is put in the player before each
    // opening.
    p.current_file_name = name;
    OpenChapter(p);
    for (int i = 0; i < kLines; ++i) {
      ReadScriptLine(p);
      benchmark::DoNotOptimize(p.script_line.size());
    }
    lines += kLines;
    CloseChapter(p);
  }
  // kIsRate divides the total by the measured time; ten passes count 1,000,000 lines.
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void TextLines(benchmark::State& state) {
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(LineOf(i));
  ReadWholeChapter(state, "START.chp", testing::TextChapter(lines));
}
BENCHMARK(TextLines)->Unit(benchmark::kMillisecond);

// Uses the same line texts as TextLines, so the two line rates compare the chapter forms on equal
// content.
void CompiledLines(benchmark::State& state) {
  testing::CompiledChapterSpec spec;
  for (int i = 0; i < kLines; ++i) spec.lines.push_back(LineOf(i));
  ReadWholeChapter(state, "START.bin", testing::CompiledChapterBytes(spec));
}
BENCHMARK(CompiledLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace docenta

BENCHMARK_MAIN();
