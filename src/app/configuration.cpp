#include "app/configuration.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr std::size_t kNameField = 9;  // a length byte and up to 8 characters

[[noreturn]] void EndAfterMessage() { throw ProgramEnd{0, StopReason::End}; }

// A configuration named with its folder is still read from the current directory; when it is
// there at the path given, the author is told what to do.
std::string NoteConfigurationElsewhere(const std::string& argument) {
  const std::filesystem::path folder = std::filesystem::path(argument).parent_path();
  if (folder.empty()) return {};
  const std::string at_path = (folder / (screen::BaseName(argument) + ".cnf")).string();
  const auto found = screen::FindFile(at_path);
  if (!found) return {};
  return "course files are read from the current directory, and " + *found +
         " is not in it: run docplay in " + folder.string();
}

}  // namespace

bool FileWithAnyExtension(const std::string& name_part) {
  if (name_part.empty()) return false;
  std::error_code ec;
  // DOS names ignore case.
  const std::string wanted = screen::UpperText(name_part);
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string file = screen::UpperText(entry.path().filename().string());
    if (file == wanted) return true;  // a name without extension matches NAME.* too
    if (file.size() > wanted.size() && file.compare(0, wanted.size(), wanted) == 0 &&
        file[wanted.size()] == '.' && file.find('.', wanted.size() + 1) == std::string::npos) {
      return true;
    }
  }
  return false;
}

void LoadConfiguration(Player& p) {
  CourseFile& file = p.chapter.compiled;
  file.Open(p.current_file_name.str());
  const std::int64_t size = file.Size();
  if (size == static_cast<std::int64_t>(kOldConfigurationSize)) {
    file.Close();
    const std::string message = "Wrong format. Please update " + p.current_file_name.str() +
                                " with DOCENTA \"Configure\" option";
    p.author_reports.push_back(message);
    ShowMessageBox(p, message);
    p.pc.console().ClrScr();
    p.pc.kit().CursorOn();
    EndAfterMessage();
  }
  // Nothing has been read yet: the record starts where the file is now.
  std::array<std::uint8_t, 4> colours{};
  file.Read(colours.data(), colours.size());
  const std::string start_chapter = file.ReadLengthPrefixed(kNameField);
  const std::string help_name = file.ReadLengthPrefixed(kNameField);
  const std::string hyper_name = file.ReadLengthPrefixed(kNameField);
  const std::string screens_name = file.ReadLengthPrefixed(kNameField);
  file.ReadByte();  // the record's last byte, not used
  file.Close();

  p.normal_colours = ColourPair{colours[0], colours[1]};
  p.highlight_colours = ColourPair{colours[2], colours[3]};
  p.current_file_name = start_chapter;
  p.help_name = help_name;
  p.hyper_name = hyper_name;
  p.screens_name = screens_name;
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
  if (!screen::FileExists(p.current_file_name.str())) {
    FatalMissingFile(p, p.current_file_name, NoteConfigurationElsewhere(*argument));
  }
  LoadConfiguration(p);
  if (!p.options.start_chapter.empty()) p.current_file_name = p.options.start_chapter;
  // The chapter layer finds a chapter by its name part in the current directory, whatever
  // folder or extension the configuration gives with it; so does this check.
  const std::string start_chapter = screen::BaseName(p.current_file_name);
  if (!FileWithAnyExtension(start_chapter)) FatalMissingFile(p, start_chapter);
}

}  // namespace docenta
