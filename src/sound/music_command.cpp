#include "sound/music_command.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/text_helpers.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"
#include "sound/tune.h"

namespace docenta {
namespace {

// The first line of a text file, as a read into a 255-character string gives it: it ends at
// a line break or a Ctrl+Z, and what is longer is cut.
std::string FirstLine(CourseFile& file) {
  const auto n = static_cast<std::size_t>(
      std::min<std::int64_t>(file.Size(), static_cast<std::int64_t>(kScriptLineCapacity)));
  std::vector<std::uint8_t> bytes(n);
  if (n > 0) file.Read(bytes.data(), n);
  std::string line;
  for (const std::uint8_t b : bytes) {
    if (b == '\r' || b == '\n' || b == 0x1A) break;
    line.push_back(static_cast<char>(b));
  }
  return line;
}

}  // namespace

void HandleMusic(Player& p) {
  const std::string name = screen::BaseName(p.script_line) + ".MUS";
  if (!p.folder.Exists(name)) FatalMissingFile(p, name);
  CourseFile file;
  file.Open(p.folder, name);
  p.script_line = FirstLine(file);
  file.Close();
  PlayTune(p.pc, p.script_line);
}

}  // namespace docenta
