// The text chapter reader: any bytes as START.chp, read line by line to its end, rewound once
// on the way (as a page back does).
#include <cstdint>

#include "fuzz/fuzz_harness.h"
#include "script/chapter_file.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::TextChapter;
  std::string no_final_end = TextChapter({"first", "second"});
  no_final_end.resize(no_final_end.size() - 2);
  return {
      TextChapter({"Hello", "~Ihighlighted~I text", "#EF", "#B10,5,70,20,2", "box line", "#X"}),
      TextChapter({"%", "page two", "#D1.5", "#T14,1,Title"}),
      TextChapter({std::string(300, 'x'), "after a long line"}),
      no_final_end,
      "unix\nline ends\nonly\n",
      "cr\ronly\r",
      "stops at\r\n\x1a hidden\r\n",
      "",
  };
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  fuzz::WriteCourseFile("START.chp", fuzz::AsText(data, size));
  fuzz::Course course;
  Player& p = course.p;
  try {
    p.current_file_name = "START";
    LocateChapter(p);
    OpenChapter(p);
    // Every line takes at least one byte and the file is read twice at most, so a reader that
    // goes on longer than this never reaches the end.
    const std::size_t most_lines = 2 * size + 8;
    std::size_t lines = 0;
    while (!p.end_of_chapter) {
      if (++lines > most_lines) __builtin_trap();
      ReadScriptLine(p);
      if (lines == 2) RewindChapter(p);
    }
    CloseChapter(p);
  } catch (const ProgramStop&) {
  }
  return 0;
}
