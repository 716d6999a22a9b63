#include "help/help_pages.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/help_file.h"
#include "help/pick_list.h"
#include "screen/keyboard.h"
#include "screen/machine.h"
#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::size_t kFileNameCapacity = 12;
constexpr int kTopicStore = 10;
constexpr std::int32_t kUndefinedWordWaitMs = 20000;
constexpr int kPageWindowStyle = 2;  // double lines
constexpr ColourPair kHelpColours{14, 1};
constexpr ColourPair kHyperColours{0, 3};

// Course files are read from the course folder only: a directory in the configured name is
// dropped.
std::string IndexFileName(std::string_view base, std::string_view extension) {
  return screen::WithoutFolder(
      (std::string(base) + std::string(extension)).substr(0, kFileNameCapacity));
}

// The largest index a file can hold (its count is a byte), and more than any page needs: a
// page of 22 lines of 255 characters takes under 6 KiB.
constexpr std::int64_t kIndexReadLimit =
    formats::kHelpIndexStart + formats::kHelpEntrySize * formats::kHelpMaxEntries;
constexpr std::int64_t kPageReadLimit = 64 * 1024;

struct FilePart {
  std::vector<std::uint8_t> bytes;
  bool cut = false;  // the file goes on beyond the bytes read
};

// At most limit bytes from a position, so that no parser sees more than a page needs; a position
// outside the file gives no bytes.
FilePart ReadPart(Player& p, const std::string& name, std::int64_t from, std::int64_t limit) {
  CourseFile file;
  file.Open(p.folder, name);
  const std::int64_t size = file.Size();
  FilePart part;
  if (from >= 0 && from < size) {
    const std::int64_t n = std::min(limit, size - from);
    part.bytes.resize(static_cast<std::size_t>(n));
    part.cut = from + n < size;
    file.Seek(from);
    file.Read(part.bytes.data(), part.bytes.size());
  }
  file.Close();
  return part;
}

struct LoadedIndex {
  std::optional<formats::HelpIndex> index;
  LookupEnd without_index = LookupEnd::kBarGoesOn;
};

// A missing file ends the program and a field beyond the end of the file is the runtime's
// read error. A file of the wrong kind is reported and ends the bar; an index too long for
// the player is reported and the bar comes back.
LoadedIndex LoadHelpIndex(Player& p, const std::string& name, std::string_view tag) {
  if (!p.folder.Exists(name)) FatalMissingFile(p, name);
  formats::HelpIndexRead read =
      formats::ParseHelpIndex(ReadPart(p, name, 0, kIndexReadLimit).bytes, tag);
  switch (read.error) {
    case formats::HelpFileError::kNone:
      return {std::move(read.index)};
    case formats::HelpFileError::kPastEnd:
      throw IoError{io_error::kReadPastEnd, name};
    case formats::HelpFileError::kWrongTag:
      ReportBadFormat(p);
      return {std::nullopt, LookupEnd::kBarEnds};
    default:
      ReportBadFormat(p);
      return {std::nullopt, LookupEnd::kBarGoesOn};
  }
}

bool EndsPage(std::uint8_t key) {
  namespace k = screen::key;
  return key == k::kEnter || key == k::kEsc || key == k::kMouseLeftButton ||
         key == k::kMouseRightButton;
}

help::PickListSettings& PickListSettingsOf(Player& p) {
  // A player that did not go through start-up (an in-process test) gets the defaults here.
  if (!p.pick_list_settings) {
    p.pick_list_settings =
        std::make_shared<help::PickListSettings>(help::PickListDefaults(p.pc.kit().ColourScreen()));
  }
  return *p.pick_list_settings;
}

}  // namespace

void ShowHelpPage(Player& p, std::int32_t position, const std::string& file_name,
                  std::string_view tag) {
  const ColourPair colours = tag == formats::kHelpTag ? kHelpColours : kHyperColours;
  const FilePart part = ReadPart(p, file_name, position, kPageReadLimit);
  formats::HelpPageRead read = formats::ParseHelpPage(part.bytes, 0, p.options.scramble_addend);
  if (read.error == formats::HelpFileError::kPastEnd && !part.cut) {
    throw IoError{io_error::kReadPastEnd, file_name};
  }
  if (read.error != formats::HelpFileError::kNone) {
    // Too large a page would be drawn off the screen, and a page without its end within the
    // limit is no page the authoring tool makes.
    ReportBadFormat(p);
    return;
  }
  const formats::HelpPage& page = read.page;

  // Floor division: a page of 18 or more rows starts above row 4.
  const int top = 4 + (17 - page.rows >= 0 ? (17 - page.rows) / 2 : (17 - page.rows - 1) / 2);
  const int left = (77 - page.width) / 2;
  const int bottom = top + page.rows + 2;
  const int right = left + page.width + 3;
  auto& kit = p.pc.kit();
  auto& console = p.pc.console();
  // The kit refuses a window while a hidden page is active or its stack is full; then there
  // is nowhere to show the page.
  if (!kit.OpenWindow(left, top, right, bottom, colours.fore, colours.back, kPageWindowStyle)) {
    return;
  }
  console.Window(left + 2, top + 1, right - 1, bottom - 1);
  console.TextColour(colours.fore);
  console.TextBackground(colours.back);
  console.ClrScr();
  for (const std::string& line : page.lines) console.WriteLine(line);

  while (!EndsPage(p.pc.keyboard().GetKey())) {
  }
  kit.CloseWindow();
  // The console keeps the page's colours: console output after the page is in them until a
  // line sets the colours again.
  console.Window(1, 1, 80, 25);
}

LookupEnd RunHelpPath(Player& p) {
  const std::string name = IndexFileName(p.help_name, ".hlp");
  const LoadedIndex loaded = LoadHelpIndex(p, name, formats::kHelpTag);
  if (!loaded.index) return loaded.without_index;
  const formats::HelpIndex* index = &*loaded.index;

  std::vector<std::string> topics;
  topics.reserve(index->entries.size());
  for (const auto& entry : index->entries) topics.push_back(entry.name);

  help::PickListSettings& settings = PickListSettingsOf(p);
  settings.select_keys = help::DefaultSelectKeys();
  auto& kit = p.pc.kit();
  kit.SaveScreen(kTopicStore);
  const help::PickListResult chosen = help::RunPickList(p.pc, settings, topics);
  kit.RestoreScreen(kTopicStore);
  kit.DisposeScreen(kTopicStore);

  if (chosen.last_key == screen::key::kEsc || chosen.last_key == screen::key::kMouseRightButton) {
    return LookupEnd::kBarGoesOn;
  }
  // An index of no topics offers nothing to show.
  if (chosen.choice < 1 || chosen.choice > index->entries.size()) return LookupEnd::kBarGoesOn;
  ShowHelpPage(p, index->entries[chosen.choice - 1u].position, name, formats::kHelpTag);
  return LookupEnd::kBarGoesOn;
}

LookupEnd RunHypertextPath(Player& p, std::string_view word) {
  const std::string name = IndexFileName(p.hyper_name, ".hyp");
  const LoadedIndex loaded = LoadHelpIndex(p, name, formats::kHyperTag);
  if (!loaded.index) return loaded.without_index;
  const formats::HelpIndex* index = &*loaded.index;

  const formats::HelpEntry* found = nullptr;
  for (const auto& entry : index->entries) {
    if (entry.name == word) found = &entry;  // a later definition wins
  }
  if (found != nullptr) {
    ShowHelpPage(p, found->position, name, formats::kHyperTag);
  } else {
    p.pc.console().WriteLine("That word is not defined!");
    TimedWait(p, kUndefinedWordWaitMs);
  }
  return LookupEnd::kBarGoesOn;
}

}  // namespace docenta
