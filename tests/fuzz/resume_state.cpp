// A kept place as the state file, browser storage or an LMS hands it back: any text is read,
// and what is read goes out and comes back the same.
#include "app/resume_state.h"

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_harness.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  ResumeRecord first;
  first.course = "COURSE";
  first.checksum = "0123456789abcdef";
  first.chapter = "START";
  first.texts[0] = "Ann";
  ResumeRecord in_menu = first;
  in_menu.chapter = "TWO";
  in_menu.menu_choice = 2;
  formats::MenuDefinition menu;
  menu.entries = {{"One", "ONE"}, {"Two \x82", "TWO"}};
  in_menu.menu = menu;
  in_menu.results = {{"TEST", "test", 10, 2}};
  in_menu.title = "\x01\xdb";
  return {EncodeResumeRecord(first), EncodeResumeRecord(in_menu), "{}", "[[[[]]]]",
          "{\"docenta_place\":1}"};
}

}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  std::string problem;
  const auto record = DecodeResumeRecord(fuzz::AsText(data, size), problem);
  if (!record) return 0;
  const std::string text = EncodeResumeRecord(*record);
  const auto again = DecodeResumeRecord(text, problem);
  // Only the results may be cut to fit; everything else must survive the round.
  if (!again || again->chapter != record->chapter || again->texts != record->texts ||
      again->menu != record->menu)
    std::abort();
  return 0;
}
