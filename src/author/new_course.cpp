/*
 * Writes a small starter course and derives a course name from a folder's name. WriteNewCourse
 * checks the name and the folder before it creates anything, then writes the configuration and two
 * chapters. CourseNameOfFolder touches no file: it filters the last part of the path down to what
 * a DOS name may hold.
 */
#include "author/new_course.h"

#include <filesystem>

#include "author/atomic_write.h"
#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// The files WriteNewCourse creates, used to name those it would overwrite. Keep the list in step
// with the writes at its end.
constexpr const char* kWrites[] = {"course.toml", "START.chp", "LESSON1.chp"};

}  // namespace

// Characters are tested one at a time and unsuitable ones dropped, until 8 are kept: "Intro to
// Physics" gives "IntrotoP".
std::string CourseNameOfFolder(const std::string& folder) {
  // "mycourse/" (as a shell completes it) and "." name their folder too.
  fs::path path = fs::absolute(folder).lexically_normal();
  // A path that ends in a slash has an empty filename, so its parent is taken. For the root folder
  // that is empty too, which leads to the error below.
  if (path.filename().empty()) path = path.parent_path();
  std::string name;
  for (const char c : path.filename().string()) {
    if (name.size() < 8 && !DosNameProblem(std::string(1, c), "")) name.push_back(c);
  }
  if (name.empty()) {
    throw SourceError(folder, 0,
                      "makes no course name (a DOS name: letters, digits, at most 8): give one "
                      "with --name");
  }
  return name;
}

// The name goes into course.toml between quotes just as it is, so it must be checked before any
// text is put together.
void WriteNewCourse(const std::string& folder, const std::string& name) {
  if (const auto problem = DosNameProblem(name, "the course name")) {
    throw SourceError(name, 0, *problem);
  }
  const fs::path dir(folder);
  std::error_code ec;
  // symlink_status looks at a link itself and does not follow it, so a link to a folder is refused
  // as well.
  if (fs::exists(fs::symlink_status(dir, ec))) {
    if (!fs::is_directory(fs::symlink_status(dir, ec)))
      throw SourceError(folder, 0, "is there and is not a folder");
    std::string in_the_way;
    bool empty = true;
    // The loop does not stop at the first entry, so that the message can name every file in the
    // way. Hidden files count as content too.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      empty = false;
      for (const char* written : kWrites) {
        if (e.path().filename() == written)
          in_the_way += std::string(in_the_way.empty() ? "" : ", ") + written;
      }
    }
    if (!empty) {
      throw SourceError(
          folder, 0,
          "is not empty; new writes only into an empty or new folder" +
              (in_the_way.empty() ? std::string() : " (it would overwrite " + in_the_way + ")"));
    }
  }
  fs::create_directories(dir, ec);
  // The first raw string ends just after the opening quote of the name, and the next begins with
  // its closing quote. The three files refer to one another: first_chapter names START.chp, its
  // #MMAIN line names the menu, and the menu's entry names LESSON1.chp. Rename one and the others
  // must follow.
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
