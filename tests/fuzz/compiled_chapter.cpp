// The compiled chapter reader: any bytes as START.bin. The header's tables are read, the line
// stream is read to its end, and then every position the tables hold is sought and its line
// read, as page backs and question blocks do. A menu definition embedded after a #M line is
// read as the menu command reads it.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "menu/menu_command.h"
#include "script/chapter_file.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::CompiledChapterBytes;
  using testing::CompiledChapterSpec;
  CompiledChapterSpec plain;
  plain.lines = {"Hello", "#EF", "#X"};
  CompiledChapterSpec pages;
  pages.lines = {"one", "%", "two", "%", "three", "#X"};
  CompiledChapterSpec blocks;
  blocks.lines = {"#QQ,B,1", "question", "answer", "#X"};
  blocks.blocks = {{1100, 1120, {1105, 1110}}, {1100, 1130, {1, 2, 3, 4, 5, 6}}};
  CompiledChapterSpec blank;
  blank.lines = {"#X\x9c", "#X"};  // a stored blank: the first line does not end the chapter
  CompiledChapterSpec with_menu;
  with_menu.lines = {"#MMENU", "#X"};
  with_menu.embedded_after[0] = testing::MenuFileBytes({}, false);
  CompiledChapterSpec no_end;
  no_end.lines = {"runs off the end"};
  const std::string whole = CompiledChapterBytes(plain);
  return {whole,
          CompiledChapterBytes(pages),
          CompiledChapterBytes(blocks),
          CompiledChapterBytes(blank),
          CompiledChapterBytes(with_menu),
          CompiledChapterBytes(no_end),
          whole.substr(0, 600)};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  fuzz::WriteCourseFile("START.bin", fuzz::AsText(data, size));
  fuzz::Course course;
  Player& p = course.p;
  auto read_to_end = [&p, size] {
    // Every line takes at least one byte: a reader that goes on longer never ends.
    for (std::size_t lines = 0; !p.end_of_chapter; ++lines) {
      if (lines > size + 1) __builtin_trap();
      ReadScriptLine(p);
      // A menu's definition follows its #M line in the stream: read it as the command does.
      if (!p.end_of_chapter && !p.menu_mode && p.script_line.str().starts_with("#M")) {
        p.script_line = p.script_line.str().substr(2);
        HandleMenuCommand(p);
      }
    }
  };
  try {
    p.current_file_name = "START";
    LocateChapter(p);
    OpenChapter(p);
    if (!p.chapter_is_compiled || p.end_of_chapter) return 0;
    std::vector<std::int32_t> positions;
    for (int i = 1; i <= p.tables.page_count; ++i) positions.push_back(p.tables.page_table[i]);
    for (int i = 0; i <= p.tables.highest_block; ++i) {
      const auto& block = p.tables.blocks[i];
      positions.push_back(block.question);
      positions.push_back(block.continue_at);
      for (int m = 1; m <= block.answer_count; ++m) positions.push_back(block.answers[m]);
    }
    try {
      read_to_end();
    } catch (const IoError&) {
      // Running off the end of the stream is the runtime's error; the seeks still matter.
    }
    for (std::int32_t position : positions) {
      try {
        p.end_of_chapter = false;
        SeekChapter(p, position);
        ReadScriptLine(p);
      } catch (const IoError&) {
      }
    }
    CloseChapter(p);
  } catch (const ProgramStop&) {
  }
  return 0;
}
