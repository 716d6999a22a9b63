// Help and hypertext files: any bytes after a first one as HELP.hlp or HYPER.hyp (the first
// byte's lowest bit chooses; the rest of it, which topic). The index is read and every page it
// names, and a file read whole is written back and read again unchanged. Then the button
// bar's path runs on the player: the topic list with a topic picked and its page shown, or a
// hot word looked up and its definition shown.
#include "formats/help_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "help/help_pages.h"
#include "support/help_builder.h"

namespace docenta::fuzz {

std::vector<std::string> Seeds() {
  using testing::HelpFileBytes;
  using testing::HelpFileOf;
  using testing::HelpFileSpec;
  HelpFileSpec pages;
  pages.topics = {{"Getting started", {"Press Enter to go on.", "", "Esc leaves."}, {}, {}},
                  {"Keys", {"Up and Down move", "through the list."}, {}, {}},
                  {"]", {"A name may start with the end mark."}, {}, {}}};
  HelpFileSpec largest;
  largest.topics = {{"Largest", std::vector<std::string>(22, std::string(75, 'w')), {}, {}}};
  HelpFileSpec too_tall = largest;
  too_tall.topics[0].rows = 23;
  HelpFileSpec hyper = HelpFileOf({"WORD", "word", "WORD"}, "HYP");
  hyper.topics[2].lines = {"The later definition wins."};
  HelpFileSpec empty_pages;
  empty_pages.topics = {{"Nothing", {}, {}, {}}, {std::string(40, 'n'), {""}, 0, 0}};
  std::vector<std::string> many;
  for (int i = 1; i <= 30; ++i) many.push_back("Topic " + std::to_string(i));
  const std::string whole = HelpFileBytes(pages);
  // The first byte: help (even) or hypertext (odd), and the topic to pick.
  const auto with = [](char choice, const std::string& file) { return choice + file; };
  return {with('\x02', whole),
          with('\x00', HelpFileBytes(largest)),
          with('\x00', HelpFileBytes(too_tall)),
          with('\x01', HelpFileBytes(hyper)),
          with('\x03', HelpFileBytes(hyper)),
          with('\x02', HelpFileBytes(empty_pages)),
          with('\x28', HelpFileBytes(HelpFileOf(many))),
          with('\x01', HelpFileBytes(HelpFileOf({"WORD"}))),
          with('\x00', whole.substr(0, whole.size() - 5)),
          with('\x00', whole.substr(0, 60))};
}

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kDownScan = 0x50;

struct WholeFile {
  bool read = false;
  std::vector<formats::HelpTopic> topics;
};

WholeFile ReadWhole(std::span<const std::uint8_t> file, std::string_view tag, std::uint8_t addend) {
  WholeFile whole;
  const formats::HelpIndexRead index = formats::ParseHelpIndex(file, tag);
  if (index.error != formats::HelpFileError::kNone) return whole;
  for (const formats::HelpEntry& entry : index.index.entries) {
    formats::HelpPageRead page = formats::ParseHelpPage(file, entry.position, addend);
    if (page.error != formats::HelpFileError::kNone) return whole;
    whole.topics.push_back({entry.name, std::move(page.page)});
  }
  whole.read = true;
  return whole;
}

bool SameTopics(const std::vector<formats::HelpTopic>& a, const WholeFile& b) {
  if (!b.read || a.size() != b.topics.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const formats::HelpPage& x = a[i].page;
    const formats::HelpPage& y = b.topics[i].page;
    if (a[i].name != b.topics[i].name || x.rows != y.rows || x.width != y.width ||
        x.lines != y.lines)
      return false;
  }
  return true;
}

}  // namespace
}  // namespace docenta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace docenta;
  if (size == 0) return 0;
  const bool hyper = (data[0] & 1) != 0;
  const std::size_t topic = data[0] >> 1;
  const std::span<const std::uint8_t> file(data + 1, size - 1);
  const std::string_view tag = hyper ? formats::kHyperTag : formats::kHelpTag;
  const std::string file_name = hyper ? "HYPER.hyp" : "HELP.hlp";
  fuzz::WriteCourseFile(file_name, fuzz::AsText(file.data(), file.size()));

  fuzz::Course course;
  Player& p = course.p;
  const std::uint8_t addend = p.options.scramble_addend;
  const fuzz::WholeFile whole = fuzz::ReadWhole(file, tag, addend);
  if (whole.read) {
    const auto written = formats::WriteHelpFile(tag, whole.topics, addend);
    if (!fuzz::SameTopics(whole.topics, fuzz::ReadWhole(written, tag, addend))) __builtin_trap();
  }

  try {
    if (hyper) {
      // A word the file defines, when it defines any.
      const formats::HelpIndexRead index = formats::ParseHelpIndex(file, tag);
      const auto& entries = index.index.entries;
      const std::string word = entries.empty() ? "WORD" : entries[topic % entries.size()].name;
      course.host.Key(fuzz::kEnter);  // closes the page, or the format message
      RunHypertextPath(p, word);
    } else {
      for (std::size_t i = 0; i < topic; ++i) course.host.Key(0, fuzz::kDownScan);
      course.host.Key(fuzz::kEnter);  // picks the topic
      course.host.Key(fuzz::kEnter);  // closes its page, or the format message
      RunHelpPath(p);
    }
  } catch (const ProgramStop&) {
  }
  return 0;
}
