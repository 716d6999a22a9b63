#include "author/new_course.h"

#include <filesystem>

#include "author/atomic_write.h"
#include "author/source_error.h"
#include "author/source_text.h"

namespace docenta::author {

void WriteNewCourse(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  // Counted as the player counts it, in code page 437 characters; one without a glyph there
  // is reported here rather than by the first build.
  const std::string cp437_name = Utf8ToCp437(name, "the course name", 0);
  if (cp437_name.empty() || cp437_name.size() > 8) {
    throw SourceError(name, 0, "a course name has 1 to 8 characters");
  }
  const fs::path dir(folder);
  if (fs::exists(dir / "course.toml")) {
    throw SourceError((dir / "course.toml").string(), 0, "already exists: not overwritten");
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  WriteFileAtomically((dir / "course.toml").string(),
                      R"(# The course: its configuration, its menu, and any other course files.
# Chapters are the .chp files beside this one. Build with: docenta build
copy = []

[configuration]
name = ")" + name + R"("
normal = [14, 1]       # text colours of ~N: foreground, background
highlight = [15, 1]    # text colours of ~H
first_chapter = "START"
help = "HELP"
hypertext = "HYPER"
screens = "SCREENS"

[[menus]]
name = "MAIN"
heading = "My first course"
heading_colours = [15, 1]
screen_background = 1
title = "Chapters"
subtitle = ""
highlight = [15, 4]
normal = [0, 7]
frame_colour = 15
frame_style = 7
entries = [
  { item = "The first lesson", chapter = "LESSON1" },
]
)");
  WriteFileAtomically((dir / "START.chp").string(), R"(#EF
#T15,1,Welcome
~HWelcome to the course!~N

This first chapter defines the chapter menu below. When it ends,
the menu appears: pick a chapter with the arrow keys and Enter.
#MMAIN

~HPress a key for the menu.~N
#D60
#X
)");
  WriteFileAtomically((dir / "LESSON1.chp").string(), R"(#EF
#T15,1,The first lesson
Text lines are shown as you write them. ~Hhighlighted~N words,
box drawing ┌──┐ and accents (café) all work.
#BN,10,12,70,16,2,1,1,2,15,4
A box filled with the two lines
that follow its command.

~HPress a key to go back to the menu.~N
#D60
#X
)");
}

}  // namespace docenta::author
