// A whole text chapter run: any bytes as START.chp of a course, interpreted line by line with a
// few keys typed, so that every command reads its arguments from untrusted lines.
#include <cstdint>

#include "fuzz/fuzz_harness.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::TextChapter;
  return {
      TextChapter({"Hello ~Iworld~I", "#EF,1,2", "#BN,10,5,40,9,2,14,1", "in a box", "#X"}),
      TextChapter({"#T14,1,Title", "#C10,R5", "#D0.5", "#HH,1,10,80,2", "#HV,40,1,25,1"}),
      TextChapter({"#YA", "~U0 was typed", "%", "page two", "#P"}),
      TextChapter({"#MMENU", "#X"}),
      TextChapter({"#EW,1,3", "#EL,5", "#ES,10,5,20,8,1,3", "#HF,1,1,40,12,35", "#HP,A,R,10,5"}),
  };
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  docenta::fuzz::RunWholeCourse("START.chp", docenta::fuzz::AsText(data, size));
  return 0;
}
