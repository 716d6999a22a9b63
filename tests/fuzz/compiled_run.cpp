// A whole compiled chapter run: any bytes as START.bin of a course, interpreted with a few
// keys typed, so that the jumps through the header's tables and the data embedded after
// command lines meet untrusted positions.
#include <cstdint>

#include "fuzz/fuzz_harness.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::CompiledChapterBytes;
  using testing::CompiledChapterSpec;
  CompiledChapterSpec text;
  text.lines = {"Hello ~Iworld~I", "#EF,1,2", "#BN,10,5,40,9,2,14,1", "in a box", "#X"};
  CompiledChapterSpec pages;
  pages.lines = {"one", "%", "two", "#P", "%", "three", "#X"};
  CompiledChapterSpec menu;
  menu.lines = {"#MMENU", "#X"};
  testing::MenuSpec spec;
  spec.entries = {{"First", "START"}, {"Second", "OTHER"}};
  menu.embedded_after[0] = testing::MenuFileBytes(spec, false);
  CompiledChapterSpec blocks;
  blocks.lines = {"#QQ,B,1", "question", "answer", "#X"};
  blocks.blocks = {{1100, 1120, {1105, 1110}}};
  return {CompiledChapterBytes(text), CompiledChapterBytes(pages), CompiledChapterBytes(menu),
          CompiledChapterBytes(blocks)};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  docenta::fuzz::RunWholeCourse("START.bin", docenta::fuzz::AsText(data, size));
  return 0;
}
