// The menu file reader: any bytes as COURSE.MNU read by #M, then the chapter menu it defines
// shown and moved through, as a learner does, so that its layout and colours are used.
#include <cstdint>

#include "app/chapter_menu.h"
#include "fuzz/fuzz_harness.h"
#include "menu/menu_command.h"
#include "support/course_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::MenuFileBytes;
  using testing::MenuSpec;
  MenuSpec one;
  one.entries = {{"Introduction", "INTRO"}};
  MenuSpec two_columns;
  two_columns.title = "A course";
  two_columns.subtitle = "in nine chapters";
  for (int i = 1; i <= 9; ++i) {
    two_columns.entries.push_back({"Chapter " + std::to_string(i), "CH" + std::to_string(i)});
  }
  MenuSpec shadowed = one;
  shadowed.frame_style = 7;
  shadowed.heading = std::string(40, 'H');
  MenuSpec wrong_tag = one;
  wrong_tag.tag = "MNX";
  const std::string whole = MenuFileBytes(two_columns);
  return {MenuFileBytes({}),       MenuFileBytes(one),       whole,
          MenuFileBytes(shadowed), MenuFileBytes(wrong_tag), whole.substr(0, whole.size() / 2)};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  fuzz::WriteCourseFile("COURSE.MNU", fuzz::AsText(data, size));
  fuzz::Course course;
  Player& p = course.p;
  constexpr std::uint8_t kDownScan = 0x50, kRightScan = 0x4D;
  course.host.Key(0, kDownScan);
  course.host.Key(0, kRightScan);
  course.host.Key(0, kDownScan);
  course.host.Key('\r');
  course.host.Key('\r');  // for the message of a chapter that is not there
  try {
    p.script_line = "COURSE";
    HandleMenuCommand(p);
    if (p.menu_mode) RunChapterMenu(p);
  } catch (const ProgramStop&) {
  }
  return 0;
}
