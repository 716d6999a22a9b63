#include "menu/menu_command.h"

#include <memory>
#include <string>

#include "screen/machine.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/command_families.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr int kMaxChapters = 9;  // ten items with the quit item
constexpr std::int32_t kAlreadyCreatedWaitMs = 20000;

void ReportMenuExists(Player& p) {
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
  p.pc.console().WriteLine("Menu has already been created!");
  TimedWait(p, kAlreadyCreatedWaitMs);
  p.end_of_chapter = true;
}

bool HasMenuTag(CourseFile& file) {
  std::uint8_t tag[4];
  file.Read(tag, sizeof tag);
  return tag[0] == 3 && tag[1] == 'M' && tag[2] == 'N' && tag[3] == 'U';
}

// Reads the definition from N on, the same in a menu file and in a compiled chapter. A count
// above the menu's capacity gives nothing back.
std::unique_ptr<menu::ChapterMenu> ReadDefinition(Player& p, CourseFile& file) {
  auto cm = std::make_unique<menu::ChapterMenu>();
  const std::uint8_t n = file.ReadByte();
  if (n > kMaxChapters) return nullptr;
  cm->chapter_count = n;
  cm->heading = file.ReadLengthPrefixed(41);
  menu::MenuRecord& r = cm->record;
  menu::InitMenuRecord(r, p.pc.kit().ColourScreen());
  r.title = file.ReadLengthPrefixed(41);
  r.subtitle = file.ReadLengthPrefixed(41);
  cm->heading_fore = file.ReadByte();
  cm->heading_back = file.ReadByte();
  cm->screen_back = file.ReadByte();
  r.high_fore = file.ReadByte();
  r.high_back = file.ReadByte();
  r.norm_fore = file.ReadByte();
  r.norm_back = file.ReadByte();
  r.frame_fore = file.ReadByte();
  r.frame_style = file.ReadByte();
  for (int i = 1; i <= n; ++i) {
    r.items[i] = file.ReadLengthPrefixed(31);
    cm->chapter_names[i] = file.ReadLengthPrefixed(13);
  }
  r.items[n + 1] = p.labels.menu_quit_item;
  r.count = static_cast<std::int16_t>(n + 1);
  r.columns = n > 5 ? 2 : 1;
  r.pick_style = menu::kPickByMoving;
  r.left = 0;
  r.top = 10;
  r.gap = 3;
  r.escape_allowed = false;
  return cm;
}

void Install(Player& p, std::unique_ptr<menu::ChapterMenu> cm) {
  p.chapter_menu = std::shared_ptr<menu::ChapterMenu>(std::move(cm));
  p.menu_mode = true;
}

void RefuseMenu(Player& p) {
  ReportBadFormat(p);
  p.end_of_chapter = true;
}

}  // namespace

void HandleMenuCommand(Player& p) {
  if (p.menu_mode) {
    ReportMenuExists(p);
    return;
  }
  if (p.chapter_is_compiled) {
    // The definition follows the #M line in the chapter stream, without the file's tag.
    auto cm = ReadDefinition(p, p.chapter.compiled);
    if (!cm) return RefuseMenu(p);
    Install(p, std::move(cm));
    return;
  }
  const std::string name = screen::BaseName(p.script_line) + ".MNU";
  p.current_file_name = name;
  if (!screen::FileExists(name)) FatalMissingFile(p, name);
  CourseFile file;
  file.Open(name);
  if (!HasMenuTag(file)) {
    file.Close();
    return RefuseMenu(p);
  }
  auto cm = ReadDefinition(p, file);
  file.Close();
  if (!cm) return RefuseMenu(p);
  Install(p, std::move(cm));
}

void RegisterMenuCommands(Player& p) { RegisterFamily(p, 'M', HandleMenuCommand); }

}  // namespace docenta
