#include "app/configuration.h"

#include <cstdint>
#include <span>
#include <string>

#include "formats/byte_io.h"
#include "formats/configuration_file.h"
#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

[[noreturn]] void EndAfterMessage() { throw ProgramEnd{0, StopReason::End}; }

// A configuration named with its folder is still read from the course folder; when it is
// there at the path given, the author is told what to do.
std::string NoteConfigurationElsewhere(Player& p, const std::string& argument) {
  const auto cut = argument.find_last_of('/');
  if (cut == std::string::npos) return {};
  const std::string folder = cut == 0 ? "/" : argument.substr(0, cut);
  const auto found =
      p.folder.FindOutside(argument.substr(0, cut + 1) + screen::BaseName(argument) + ".cnf");
  if (!found) return {};
  return "course files are read from the current directory, and " + *found +
         " is not in it: run docplay in " + folder;
}

}  // namespace

void LoadConfiguration(Player& p) {
  CourseFile& file = p.chapter.compiled;
  file.Open(p.folder, p.current_file_name.str());
  const std::int64_t size = file.Size();
  if (size == static_cast<std::int64_t>(formats::kOldConfigurationBytes)) {
    file.Close();
    const std::string message = "Wrong format. Please update " + p.current_file_name.str() +
                                " with DOCENTA \"Configure\" option";
    p.author_reports.push_back(message);
    ShowMessageBox(p, message);
    p.pc.console().ClrScr();
    p.pc.kit().CursorOn();
    EndAfterMessage();
  }
  // The record starts where the file is now; a file shorter than it is the read error.
  const std::span<const std::uint8_t> record = file.Rest();
  if (record.size() < formats::kConfigurationBytes) {
    file.Skip(record.size());
    file.FailPastEnd();
  }
  const formats::CourseConfiguration c =
      formats::ParseConfiguration(formats::AsBytes(record.first(formats::kConfigurationBytes)),
                                  formats::FieldLengths::kCutToField);
  file.Close();

  p.normal_colours = ColourPair{c.normal_fore, c.normal_back};
  p.highlight_colours = ColourPair{c.highlight_fore, c.highlight_back};
  p.current_file_name = c.start_chapter;
  p.help_name = c.help_name;
  p.hyper_name = c.hyper_name;
  p.screens_name = c.screens_name;
}

void ConfigureCourse(Player& p, const std::optional<std::string>& argument) {
  if (!argument) {
    const std::string program = screen::BaseName(p.options.program_path);
    const std::string message = "Please use the format : " + program + " Configfile ";
    p.author_reports.push_back(message);
    ShowMessageBox(p, message);
    p.pc.kit().CursorOn();
    p.pc.console().ClrScr();
    EndAfterMessage();
  }
  p.current_file_name = screen::BaseName(*argument) + ".cnf";
  if (!p.folder.Exists(p.current_file_name.str())) {
    FatalMissingFile(p, p.current_file_name, NoteConfigurationElsewhere(p, *argument));
  }
  LoadConfiguration(p);
  if (!p.options.start_chapter.empty()) p.current_file_name = p.options.start_chapter;
  // The chapter layer finds a chapter by its name part in the course folder, whatever folder
  // or extension the configuration gives with it; so does this check.
  const std::string start_chapter = screen::BaseName(p.current_file_name);
  if (!p.folder.Find(start_chapter, /*allow_any_extension=*/true)) {
    FatalMissingFile(p, start_chapter);
  }
}

}  // namespace docenta
