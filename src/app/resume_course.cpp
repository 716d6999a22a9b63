/*
 * Ties a run to the learner's kept place. Before the first chapter it weighs the record in the
 * options against the course as it stands now and asks the learner; afterwards it hands out a
 * fresh record at each chapter entry and at the end. What those records need beyond the player's
 * own fields gathers in p.resume. OfferKeptPlace has to run first, because it computes the
 * checksum that later records carry. When the options neither take nor supply a place, only
 * chapter_started is still called.
 */
#include "app/resume_course.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "menu/menu_command.h"
#include "screen/machine.h"
#include "screen/text_helpers.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

// The files a course is made of; a results log or anything else in the folder is not.
constexpr std::array<std::string_view, 11> kCourseExtensions = {
    "CNF", "BIN", "CHP", "SCR", "MNU", "QIZ", "TST", "HLP", "HYP", "MUS", "VOI"};

// Goes by the text after the last dot, in any case: "intro.scr" counts, a name without a dot does
// not.
bool IsCourseFile(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = screen::UpperText(name.substr(dot + 1));
  return std::find(kCourseExtensions.begin(), kCourseExtensions.end(), extension) !=
         kCourseExtensions.end();
}

// 64-bit FNV-1a that runs on across calls: adding "ab" gives the same sum as adding "a" and then
// "b", so callers must mark the boundaries themselves.
class Checksum {
 public:
  void Add(std::string_view bytes) {
    for (const unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;
  }
  void AddNumber(std::uint64_t n) {
    char bytes[8];
    // Low byte first and eight bytes every time, so the sum does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    Add(std::string_view(bytes, sizeof bytes));
  }
  std::string Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // The lowest four bits land in the last place; leading zeros stay, so the text keeps its 16
    // digits.
    for (int i = 0; i < 16; ++i) out[15 - i] = kDigits[(hash_ >> (4 * i)) & 0xF];
    return out;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A place to resume from is enough: its checksum must be compared even when no new place is taken.
bool KeepingPlace(const Player& p) {
  return static_cast<bool>(p.options.keep_place) || p.options.resume_from.has_value();
}

ResumeRecord PlaceNow(const Player& p) {
  ResumeRecord r;
  r.course = p.options.course_name;
  r.checksum = p.resume.checksum;
  r.chapter = p.resume.chapter;
  r.menu_choice = p.resume.menu_choice;
  if (r.menu_choice > 0 && p.chapter_menu) r.menu = p.chapter_menu->definition;
  // Choice and menu go together: RecordOf refuses a record that has one without the other.
  if (!r.menu) r.menu_choice = 0;
  for (std::size_t i = 0; i < r.texts.size(); ++i) r.texts[i] = p.user_variables[i].str();
  r.current_block = p.current_block;
  r.colours = p.current_colours;
  r.title = p.last_title.str();
  r.results = p.resume.results;
  return r;
}

void Keep(const Player& p, const ResumeRecord& r) {
  if (p.options.keep_place) p.options.keep_place(r);
}

// Rows 17..21 in the course's own colours, the keys in its highlight colours.
bool LearnerGoesOn(Player& p, const std::string& chapter) {
  auto& kit = p.pc.kit();
  const ColourPair n = p.normal_colours;
  const ColourPair h = p.highlight_colours;
  const bool opened = kit.OpenWindow(1, 17, 80, 21, n.fore, n.back, 2);
  kit.WriteCentred(1, 80, 18, n.fore, n.back, "Welcome back. You were in chapter " + chapter + ".");
  kit.WriteCentred(1, 80, 20, h.fore, h.back, "Y = go on there    N = start again");
  bool go_on = true;
  // Other keys are ignored. Enter counts as yes and 27, Escape, as no.
  for (;;) {
    const std::uint8_t key = p.pc.keyboard().GetKey();
    if (key == 'y' || key == 'Y' || key == '\r') break;
    if (key == 'n' || key == 'N' || key == 27) {
      go_on = false;
      break;
    }
  }
  if (opened) kit.CloseWindow();
  return go_on;
}

// Puts back what PlaceNow saved, except the chapter and the menu, which OfferKeptPlace sets
// itself. It runs only after the learner agrees, so a refusal leaves the player's texts and
// colours alone.
void TakeBack(Player& p, const ResumeRecord& r) {
  for (std::size_t i = 0; i < r.texts.size(); ++i) p.user_variables[i] = r.texts[i];
  p.current_block = r.current_block;
  SetTextColours(p, r.colours.fore, r.colours.back);
  p.last_title = r.title;
  p.resume.results = r.results;
}

}  // namespace

std::string TextChecksum(std::string_view bytes) {
  Checksum sum;
  sum.Add(bytes);
  return sum.Hex();
}

std::string CourseChecksum(screen::CourseFolder& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder.List())
    if (IsCourseFile(name)) names.push_back(name);
  // The order in which the folder lists its files must not change the sum.
  std::sort(names.begin(), names.end());
  Checksum sum;
  for (const std::string& name : names) {
    const screen::OpenedFile file = folder.OpenListed(name);
    // The lengths keep bytes from moving unnoticed between a name, its contents and the next file.
    sum.AddNumber(name.size());
    sum.Add(name);
    if (!file.ok()) {
      // All ones stands for a file that cannot be opened, which keeps it apart from an empty one,
      // whose size is 0.
      sum.AddNumber(~std::uint64_t{0});
      continue;
    }
    sum.AddNumber(file.bytes->size());
    sum.Add(
        std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
  }
  return sum.Hex();
}

int OfferKeptPlace(Player& p) {
  if (!KeepingPlace(p)) return -1;
  // Computed even when there is nothing to resume, since PlaceNow writes it into each new record.
  p.resume.checksum = CourseChecksum(p.folder);
  if (!p.options.resume_from) return -1;
  const ResumeRecord& r = *p.options.resume_from;
  if (r.chapter.empty()) return -1;  // the course was finished
  if (screen::UpperText(r.course) != screen::UpperText(p.options.course_name)) {
    p.author_reports.push_back("the kept place is of another course (" + r.course +
                               "): starting afresh");
    return -1;
  }
  if (r.checksum != p.resume.checksum) {
    p.author_reports.push_back("the course has changed since the place was kept: starting afresh");
    return -1;
  }
  if (r.menu_choice > 0 && (!r.menu || !formats::MenuProblems(*r.menu).empty())) return -1;
  if (!p.folder.Find(screen::WithoutFolder(r.chapter), true)) return -1;

  if (!LearnerGoesOn(p, r.chapter)) return -1;
  TakeBack(p, r);
  // A menu item needs its menu rebuilt first, because the chapter that defined it is not run
  // again; RunCourse passes the item on to RunChapterMenu.
  if (r.menu_choice > 0) {
    p.chapter_menu = menu::MakeChapterMenu(p, *r.menu);
    p.menu_mode = true;
    return r.menu_choice;
  }
  p.current_file_name = r.chapter;
  return 0;
}

// current_file_name must already name the chapter. The place is kept before the chapter runs, so a
// run broken off inside it can go on from there.
void EnterChapter(Player& p, std::int16_t menu_choice) {
  if (p.options.chapter_started) p.options.chapter_started(p.current_file_name.str());
  if (!KeepingPlace(p)) return;
  p.resume.chapter = p.current_file_name.str();
  p.resume.menu_choice = menu_choice;
  Keep(p, PlaceNow(p));
}

void KeepPlaceAtEnd(Player& p, bool course_finished) {
  // Ended before any chapter (at the question, say): the place kept before stands.
  if (!KeepingPlace(p) || (!course_finished && p.resume.chapter.empty())) return;
  // After an early end the chapter is still the one entered last, but texts, colours and results
  // are those of this moment.
  ResumeRecord r = PlaceNow(p);
  if (course_finished) {
    // An empty chapter is how OfferKeptPlace recognises a finished course.
    r.chapter.clear();
    r.menu_choice = 0;
    r.menu.reset();
  }
  Keep(p, r);
}

}  // namespace docenta
