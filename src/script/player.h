#pragma once
// The course-wide state of one run, passed by reference to every handler. No globals.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "screen/colour.h"
#include "screen/course_folder.h"
#include "screen/fixed_string.h"
#include "screen/machine.h"
#include "script/chapter_file.h"
#include "script/result_record.h"
#include "script/resume_record.h"
#include "script/scramble.h"

namespace docenta {

namespace menu {
struct ChapterMenu;  // built by the menu command
}
namespace help {
struct PickListSettings;  // the pick list's look and keys, set at start-up
}

struct ButtonLabels {
  FixedString<10> continue_button = " CONTINUE ";
  FixedString<10> help_button = "   HELP   ";
  FixedString<10> quit_button = "   QUIT   ";
  FixedString<10> page_back_button = " PAGEBACK ";
  FixedString<10> remember_heading = "REMEMBER";
  FixedString<23> right_verdict = "Yes - that's right";
  FixedString<23> wrong_verdict = "Sorry - that's wrong";
  FixedString<10> answer_prompt = "ANSWER :";
  FixedString<10> question_heading = "Question :";
  FixedString<23> menu_quit_item = "QUIT";
};

struct HotWord {
  std::int16_t column = 0;
  std::int16_t row = 0;
  FixedString<30> word;
};

struct HotWordTable {
  static constexpr int kCapacity = 10;
  std::uint8_t count = 0;
  std::array<HotWord, kCapacity> entries;
};

struct ScreenPoint {
  std::uint8_t x = 1;
  std::uint8_t y = 1;
};

struct Player;
using CommandHandler = std::function<void(Player&)>;

struct PlayerOptions {
  std::uint8_t scramble_addend = kScrambleAddend;
  bool allow_shell = true;   // whether #U runs its command (see ShellAllowed)
  bool monochrome = false;   // --mono: the machine has a monochrome adapter
  std::string program_path;  // the program's name as it was started, for messages
  // What the program's check of its own file found wrong, for standard error; start-up then
  // shows the learner its warning and ends. Nothing: the file is intact or was not checked.
  std::optional<std::string> damaged_program_report{};
  // --seed: one generator for every random order of the run, so a course can be checked.
  std::optional<std::uint32_t> seed{};
  // --results: where judged answers and scores go; empty keeps none.
  std::function<void(const ResultRecord&)> results{};
  std::string course_name{};  // the configuration's name, for the results log
  // --chapter: the chapter the course starts with instead of the configuration's first one.
  std::string start_chapter{};
  // --resume: the place kept by the last run of this course (nothing: none kept, or none
  // asked for), and where the new place goes at each chapter change and at the end (unset:
  // the place is not kept).
  std::optional<ResumeRecord> resume_from{};
  std::function<void(const ResumeRecord&)> keep_place{};
  // Called as each chapter starts, with its file name (code page 437): a host that reports
  // progress elsewhere (the web page to a learning management system) learns of it here.
  std::function<void(const std::string&)> chapter_started{};
};

struct Player {
  Player(screen::Machine& machine, PlayerOptions options, screen::CourseFolder& course_folder)
      : pc(machine), options(std::move(options)), folder(course_folder) {}
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  screen::Machine& pc;
  PlayerOptions options;
  // Where every course file is found and read.
  screen::CourseFolder& folder;

  // Colours and the configuration.
  ColourPair current_colours{7, 0};
  ColourPair normal_colours{14, 0};
  ColourPair highlight_colours{15, 0};
  FixedString<255> help_name = "HELP";
  FixedString<255> hyper_name = "HYPER";
  FixedString<255> screens_name = "SCREENS";
  ButtonLabels labels;

  // The chapter.
  FixedString<255> current_file_name;
  bool chapter_is_compiled = false;
  ChapterFile chapter;
  CompiledTables tables;
  FixedString<255> script_line;
  bool end_of_chapter = false;
  std::int16_t page_counter = 0;
  ScreenPoint line_start;

  // TakeNumber's last good value, returned again after a bad number.
  std::uint8_t last_number = 0;

  // Text lines.
  bool click_mode = false;
  bool slow_mode = false;
  HotWordTable hot_words;

  // Control commands.
  FixedString<255> last_title;
  std::array<FixedString<30>, 10> user_variables;

  // The chapter menu.
  bool menu_mode = false;
  std::shared_ptr<menu::ChapterMenu> chapter_menu;
  // The learner's place, kept for the next run when the options ask for it.
  ResumeProgress resume;

  // What an author needs to see why a course stopped or skipped a file: the fatal and format
  // messages with the file each concerns, written to standard error once the run is over.
  std::vector<std::string> author_reports;
  // Questions, quizzes and tests: the block of the last #QM,A (kept across chapters), the
  // comments of the last quiz or test loaded, and the generator that --seed fixes.
  std::uint8_t current_block = 0;
  std::array<FixedString<20>, 12> result_comments;
  std::optional<std::mt19937> seeded_random;
  // Help and hypertext.
  std::shared_ptr<help::PickListSettings> pick_list_settings;

  // Command families 'A'..'Z'; an empty entry is a letter that names no family.
  std::array<CommandHandler, 26> families;
};

}  // namespace docenta
