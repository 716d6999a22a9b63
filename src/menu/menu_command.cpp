/*
 * Answers the #M command by turning a stored definition into the player's chapter menu. The
 * definition comes from the compiled chapter's own stream or from a tagged .MNU file; both routes
 * meet in ReadDefinition, which checks the length before parsing and hands the result to
 * MakeChapterMenu. Install then stores the menu and sets menu_mode, the flag that makes a further
 * #M end the chapter while it is set. A refused definition installs nothing.
 */
#include "menu/menu_command.h"

#include <memory>
#include <string>

#include "formats/byte_io.h"
#include "formats/menu_file.h"
#include "screen/machine.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/command_families.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::int32_t kAlreadyCreatedWaitMs = 20000;

void ReportMenuExists(Player& p) {
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
  p.pc.console().WriteLine("Menu has already been created!");
  TimedWait(p, kAlreadyCreatedWaitMs);
  p.end_of_chapter = true;
}

// Reads the definition from N on, the same in a menu file and in a compiled chapter, and moves
// the file past it. A count above the menu's capacity gives nothing back; a definition cut
// short by the end of the file is the read error.
std::unique_ptr<menu::ChapterMenu> ReadDefinition(Player& p, CourseFile& file) {
  const std::span<const std::uint8_t> rest = file.Rest();
  // Reading rest[0] below needs at least one byte.
  if (rest.empty()) file.FailPastEnd();
  const std::uint8_t n = rest[0];
  if (n > formats::kMenuMaxChapters) {
    file.Skip(1);
    return nullptr;
  }
  // The length includes the count byte, since both the slice and the parser start at it.
  const std::size_t length = formats::MenuBodyLength(n);
  if (rest.size() < length) {
    file.Skip(rest.size());
    file.FailPastEnd();
  }
  formats::ByteReader in(formats::AsBytes(rest.first(length)), 0,
                         formats::FieldLengths::kCutToField);
  const formats::MenuDefinition d = formats::ParseMenuBody(in);
  file.Skip(length);

  return menu::MakeChapterMenu(p, d);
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

std::unique_ptr<menu::ChapterMenu> menu::MakeChapterMenu(Player& p,
                                                         const formats::MenuDefinition& d) {
  auto cm = std::make_unique<menu::ChapterMenu>();
  const auto n = static_cast<std::uint8_t>(d.entries.size());
  cm->definition = d;
  menu::MenuRecord& r = cm->record;
  // The defaults come first, because this call would wipe the headings and colours set below.
  menu::InitMenuRecord(r, p.pc.kit().ColourScreen());
  r.title = d.title;
  r.subtitle = d.subtitle;
  r.high_fore = d.high_fore;
  r.high_back = d.high_back;
  r.norm_fore = d.norm_fore;
  r.norm_back = d.norm_back;
  r.frame_fore = d.frame_fore;
  r.frame_style = d.frame_style;
  // Entries count from 0 and items from 1: three chapters fill items 1 to 3, the quit item becomes
  // 4 and count is 4.
  for (int i = 1; i <= n; ++i) r.items[i] = d.entries[i - 1].item;
  r.items[n + 1] = p.labels.menu_quit_item;
  r.count = static_cast<std::int16_t>(n + 1);
  // The test leaves out the quit item, so five chapters give six items in one column and six give
  // seven in two.
  r.columns = n > 5 ? 2 : 1;
  r.pick_style = menu::kPickByMoving;
  r.left = 0;
  r.top = 10;
  r.gap = 3;
  // Esc then moves the bar to the last item, which is the quit item, instead of leaving.
  r.escape_allowed = false;
  return cm;
}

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
  if (!p.folder.Exists(name)) FatalMissingFile(p, name);
  CourseFile file;
  file.Open(p.folder, name);
  std::uint8_t tag[4];
  // Reading the tag leaves the file at the count byte, where ReadDefinition has to start.
  file.Read(tag, sizeof tag);
  if (!formats::HasKindTag(std::span<const std::uint8_t>(tag), "MNU")) {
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
