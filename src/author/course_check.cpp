/*
 * Checks a course by loading and building it in memory and then going through its chapters, quiz
 * and test comments and menus for what the player would stumble over. Errors carry no code;
 * warnings carry a W code that the course itself may allow. Chapter lines are sorted by their
 * first character: commands go through letters, numbers and files, and ordinary text through hot
 * words and inline codes. Checks that need other files look them up among the built ones, so they
 * depend on the build and the configuration being handled first. A course without errors hands its
 * built files to the caller and may then be run for a trial.
 */
#include "author/course_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

#include "author/chapter_compiler.h"
#include "author/command_table.h"
#include "author/course_build.h"
#include "author/quiz_source.h"
#include "author/screen_source.h"
#include "author/smoke_run.h"
#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"
#include "author/suggest.h"
#include "author/taken_lines.h"
#include "author/test_source.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/configuration_file.h"
#include "formats/embedded_data.h"
#include "formats/help_file.h"
#include "formats/menu_file.h"
#include "formats/quiz_file.h"
#include "formats/screen_file.h"
#include "formats/test_file.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// Only blanks are cut, not tabs or other control characters; a text of nothing but blanks becomes
// empty.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last + 1 - first));
}

// A number as the player's own readers take it: blanks before it but none after, whole numbers
// also in hexadecimal after '$', seconds as decimals.
bool IsNumber(std::string_view text, bool decimal = false) {
  return decimal ? screen::TextToReal(text).has_value() : screen::TextToLong(text).has_value();
}

// There is at least one field: an empty text gives one empty field, and "3,5," gives "3", "5" and
// an empty last one. Callers can therefore tell a closing comma from none.
std::vector<std::string> Fields(std::string_view args) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto comma = args.find(',', start);
    out.emplace_back(args.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// The names of a help or hypertext file's entries, read as the player reads its index; empty
// when it is not one.
std::vector<std::string> IndexNames(const std::string& bytes, std::string_view tag) {
  std::vector<std::string> names;
  for (const auto& entry : formats::ParseHelpIndex(formats::ByteSpan(bytes), tag).index.entries)
    names.push_back(entry.name);
  return names;
}

// Every key that some table of course.toml may hold. A key outside it is most often a typing
// slip (`mdoe = 3`), which the build would pass over in silence and leave at its default.
constexpr const char* kKnownKeys[] = {
    "allow",
    "answers",
    "attributes",
    "blanks",
    "blocks",
    "bytes",
    "chapter",
    "check",
    "colour",
    "comments",
    "compiled",
    "compiled_chapters",
    "compressed",
    "configuration",
    "continue",
    "copy",
    "embedded",
    "end_byte",
    "end_line",
    "entries",
    "first_chapter",
    "frame_colour",
    "frame_style",
    "header_rest",
    "heading",
    "heading_colours",
    "help",
    "hex",
    "highlight",
    "hint",
    "hint_flag",
    "hypertext",
    "identifier",
    "instruction_column",
    "instructions",
    "intro",
    "intro_flag",
    "item",
    "last_byte",
    "left",
    "left_column",
    "line",
    "lines",
    "lms",
    "menu",
    "menus",
    "mode",
    "name",
    "normal",
    "page_table",
    "pairs",
    "pass_score",
    "pictures",
    "question",
    "questions",
    "quizzes",
    "raw_lines",
    "right",
    "right_column",
    "row",
    "rows",
    "scramble",
    "screen_background",
    "screens",
    "subtitle",
    "tests",
    "text",
    "title",
    "topics",
    "trailing",
    "width",
    "words",
};

// Goes down through lists and tables. The names form one set for the whole file, so a known key in
// the wrong table passes here. The table under an unknown key is searched as well, and a finding
// takes the line where the value stands.
void FindUnknownKeys(const toml::node& node, const std::string& file,
                     std::vector<Finding>& warnings) {
  if (const toml::array* list = node.as_array()) {
    for (const toml::node& item : *list) FindUnknownKeys(item, file, warnings);
    return;
  }
  const toml::table* table = node.as_table();
  if (!table) return;
  for (const auto& [key, value] : *table) {
    const std::string_view name = key.str();
    const bool known = std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                                   [name](const char* k) { return name == k; });
    if (!known) {
      const std::vector<std::string> keys(std::begin(kKnownKeys), std::end(kKnownKeys));
      warnings.push_back({file, static_cast<int>(value.source().begin.line),
                          "\"" + std::string(key.str()) +
                              "\" is no key docenta knows: it is ignored" +
                              DidYouMean(std::string(key.str()), keys),
                          "W002"});
    }
    FindUnknownKeys(value, file, warnings);
  }
}

// The command an author most likely meant by a line the player would not act on: the same
// letters in capitals, or two of them swapped.
std::string CommandSuggestion(const std::string& text) {
  const std::vector<std::string> heads = KnownCommandHeads();
  // Three characters are tried before two, so that a sub-letter counts when there is one. "#ef"
  // becomes "#EF" by its capitals, and "#FE" becomes "#EF" by swapping the last two letters.
  for (const std::size_t size : {std::size_t(3), std::size_t(2)}) {
    if (text.size() < size) continue;
    const std::string typed = text.substr(0, size);
    const std::string upper = screen::UpperText(typed);
    if (upper != typed && std::find(heads.begin(), heads.end(), upper) != heads.end())
      return "; did you mean " + upper + "?";
    if (size == 3) {
      const std::string swapped = {typed[0], typed[2], typed[1]};
      if (std::find(heads.begin(), heads.end(), screen::UpperText(swapped)) != heads.end())
        return "; did you mean " + screen::UpperText(swapped) + "?";
    }
    // The head is already right, so the problem lies further on, such as in a selector. Stopping
    // here keeps the shorter try from being made.
    if (std::find(heads.begin(), heads.end(), upper) != heads.end()) return "";
  }
  return "";
}

// The state of one check of one folder. The report is held by reference and has to outlive the
// checker. Members filled by an earlier step are read by later ones, so an object is meant for a
// single Run.
class Checker {
 public:
  Checker(const std::string& folder, CheckReport& report) : folder_(folder), report_(report) {}

  void Run(const CheckOptions& options) {
    // Loading problems go straight into the report. Without a readable course.toml there is
    // nothing to check the chapters against, so the whole block below is skipped and those
    // problems stand alone.
    source_ = LoadCourseSource(folder_, report_.errors);
    if (source_.toml_read) {
      FindUnknownKeys(source_.toml, source_.toml_file, report_.warnings);
      BuildResult built = BuildCourse(source_, options.build);
      report_.errors.insert(report_.errors.end(), built.errors.begin(), built.errors.end());
      data_ = std::move(built.files);
      described_ = std::move(built.described);
      // The order matters from here on. The chapters need the names in the configuration, the menu
      // check needs menu_name_, which the chapters set, and allowed codes are taken out last so
      // that the warnings of each step above are covered.
      LoadConfiguration();
      for (const auto& chapter : source_.chapters) CheckChapter(chapter);
      CheckMenusAndReach();
      CheckResultComments();
      LeaveOutAllowed();
    }
    SortFindings(report_.errors, true);
    SortFindings(report_.warnings, false);
    // With any error the report keeps no built files and there is no smoke run.
    if (!report_.errors.empty()) return;
    // data_ is empty in effect after the move, so Exists and Contents are of no use from here on;
    // Smoke reads report_.built instead.
    report_.built = std::move(data_);
    if (options.smoke_run) Smoke();
  }

 private:
  void Error(const std::string& file, int line, const std::string& message) {
    report_.errors.push_back({file, line, message, ""});
  }
  // The codes are listed in docs/authoring.md; a course allows one with [check] allow.
  void Warning(const char* code, const std::string& file, int line, const std::string& message) {
    report_.warnings.push_back({file, line, message, code});
  }

  void LeaveOutAllowed() {
    // Errors are not touched by this list, whatever it holds. Entries that are not texts are
    // passed over.
    const toml::array* allow = source_.toml.at_path("check.allow").as_array();
    if (!allow) return;
    std::set<std::string> codes;
    for (const toml::node& n : *allow) {
      if (const auto* code = n.as_string()) codes.insert(code->get());
    }
    std::erase_if(report_.warnings, [&](const Finding& f) { return codes.count(f.code) > 0; });
  }

  // A file the learner's course will have: one the build makes (a chapter, a copy, a file
  // course.toml describes), or one whose source is broken and has its own error already.
  bool Exists(const std::string& file_name) const {
    const std::string wanted = screen::UpperText(file_name);
    if (FindBuilt(data_, file_name) || described_.count(wanted)) return true;
    for (const auto& c : source_.chapters) {
      // Both endings count, because the same source becomes a .chp or a .bin file depending on the
      // build options.
      if (screen::UpperText(c.name + ".chp") == wanted ||
          screen::UpperText(c.name + ".bin") == wanted)
        return true;
    }
    for (const auto& name : source_.unreadable_chapters) {
      if (screen::UpperText(name + ".chp") == wanted) return true;
    }
    return false;
  }

  // A file of the folder that the build does not take into the course.
  bool LeftInFolder(const std::string& file_name) const {
    const std::string wanted = screen::UpperText(file_name);
    std::error_code ec;
    // With an error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and the answer is then false.
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
      if (screen::UpperText(e.path().filename().string()) == wanted) return true;
    }
    return false;
  }

  // A built file's bytes; null when it was not built (missing, or its source is broken).
  const std::string* Contents(const std::string& file_name) const {
    return FindBuilt(data_, file_name);
  }

  std::vector<std::string> ChapterNames() const {
    std::vector<std::string> names;
    for (const auto& c : source_.chapters) names.push_back(c.name);
    return names;
  }

  // Leaves one of three states. No table: neither flag is set, and later checks fall back on names
  // such as SCREENS or HYPER. A table that gave no file: config_broken_ alone, and checks that
  // depend on its names are left out. A built file: has_config_ alone, with config_ filled.
  void LoadConfiguration() {
    const toml::table* table = source_.toml.get_as<toml::table>("configuration");
    if (!table) {
      Error(source_.toml_file, 0, "there is no [configuration]: the player cannot start");
      return;
    }
    const auto* name = table->get_as<std::string>("name");
    // Set before the early return and cleared at the end, so that each way out short of success
    // leaves it true.
    config_broken_ = true;
    if (!name) return;  // already reported by the build
    config_file_ = name->get() + ".cnf";
    // The configuration is read back from the built bytes and not from the TOML, so the checks see
    // the names as the player will.
    if (const std::string* bytes = FindBuilt(data_, config_file_)) {
      config_bytes_ = *bytes;
      config_ = formats::ParseConfiguration(*bytes);
      has_config_ = true;
      config_broken_ = false;
    }
  }

  // The words of the hypertext file, read once for all the course's hot words; null when the
  // file is missing.
  const std::vector<std::string>* HyperWords(const std::string& hyper) {
    // The flag is kept apart from the words so that a missing file is looked for once and not at
    // each hot word. The name passed in the first call decides; it comes from the configuration,
    // which does not change during the chapter checks.
    if (!hyper_words_read_) {
      hyper_words_read_ = true;
      if (const std::string* bytes = Contents(hyper)) hyper_words_ = IndexNames(*bytes, "HYP");
    }
    // Null means there is no file. An empty list means there is one that gave no entries, and the
    // caller words its warning differently.
    return hyper_words_ ? &*hyper_words_ : nullptr;
  }

  // The screens file, read once for all the course's #GT lines; null when it is missing.
  const formats::ScreenFileContents* ScreensFile(const std::string& screens) {
    // The same scheme as for the hot words: the flag records the attempt, and the optional stays
    // empty when the file is missing.
    if (!screens_file_read_) {
      screens_file_read_ = true;
      if (const std::string* bytes = Contents(screens))
        screens_file_ = formats::ParseScreenFile(formats::ByteSpan(*bytes));
    }
    return screens_file_ ? &*screens_file_ : nullptr;
  }

  void NeedFile(const ChapterSource& c, int line, const std::string& file_name,
                const std::string& what) {
    // Three outcomes: nothing to say when the course will have the file, a hint to list it in copy
    // when it lies in the folder unused, and otherwise a plain message that it is missing.
    if (Exists(file_name)) return;
    if (LeftInFolder(file_name)) {
      Error(c.file, line,
            what + " " + file_name + " is in the folder but not in the course: list it in copy");
    } else {
      Error(c.file, line, what + " " + file_name + " is missing");
    }
  }

  // Runs after the letters have been accepted, so text has at least two characters, and three in
  // families with listed sub-letters. A bad number is an error at the chapter's line.
  void CheckNumbers(const ChapterSource& c, int line, const std::string& text) {
    const char family = text[1];
    const char sub = text.size() > 2 ? text[2] : 0;
    const std::string args = CommandArguments(text);
    // C, D, R and Y take no sub-letter: the third character is already the argument.
    const bool has_sub = family != 'C' && family != 'D' && family != 'R' && family != 'Y';
    const auto bad = [&](const std::string& what) {
      Error(c.file, line, "bad number in " + text.substr(0, has_sub ? 3 : 2) + ": " + what);
    };
    switch (family) {
      case 'D':
        if (!IsNumber(args, true)) bad("\"" + args + "\" is not a number of seconds");
        break;
      case 'R':
        if (!IsNumber(args)) bad("\"" + args + "\" is not a row");
        break;
      case 'Y':
        if (!IsNumber(args)) bad("\"" + args + "\" is not a slot 0..9");
        break;
      case 'C': {
        // The character before R is dropped as the separator: in "10,R5" R stands at 3, the column
        // is "10" and the row "5". With R at the very start the column is empty, and r - 1 must
        // not be formed.
        const auto r = args.find('R');
        const std::string column =
            r == std::string::npos ? args : args.substr(0, r == 0 ? 0 : r - 1);
        if (!IsNumber(column) || (r != std::string::npos && !IsNumber(args.substr(r + 1)))) {
          bad("\"" + args + "\" is not a column or \"column,Rrow\"");
        }
        break;
      }
      case 'B':
      case 'E':
      case 'H':
      case 'S': {
        // Letters first, where the command takes them, then only numbers (an empty last
        // field is no argument at all).
        const int letters = LeadingLetters(family, sub, args);
        // Here -1 means that there are no numbers to look at, which is different from 0, where
        // they start with the first field.
        if (letters < 0) break;
        const auto fields = Fields(args);
        // Starts behind the letters: for "#SK,R,x,5" two fields are letters and "5" is the first
        // one tested. If there are fewer fields than letters, the loop does not run. The first bad
        // field ends it, so a command gives one such error.
        for (std::size_t k = static_cast<std::size_t>(letters); k < fields.size(); ++k) {
          // This also lets a command without arguments pass, since "#EF" gives a single empty
          // field, which is the last one.
          if (fields[k].empty() && k + 1 == fields.size()) break;
          if (!IsNumber(fields[k])) {
            bad("\"" + fields[k] + "\" is not a number");
            break;
          }
        }
        break;
      }
      case 'Q': {
        const auto fields = Fields(args);
        // The second field is a count only after a first field that begins with R or B, and it may
        // be left out altogether.
        if (sub == 'Q' && fields.size() > 1 && !fields[0].empty() &&
            (fields[0][0] == 'R' || fields[0][0] == 'B') && !IsNumber(fields[1])) {
          bad("\"" + fields[1] + "\" is not a count of question lines");
        }
        if (sub == 'M') {
          // Field 0 is the selector letter, which has been checked already. This loop goes on
          // after a bad field, so each one is reported.
          for (std::size_t k = 1; k < fields.size(); ++k) {
            if (!IsNumber(fields[k])) bad("\"" + fields[k] + "\" is not a number");
          }
        }
        break;
      }
      default:
        break;
    }
  }

  // How many letter arguments come before the numbers; -1: the command takes no numbers.
  static int LeadingLetters(char family, char sub, const std::string& args) {
    switch (family) {
      case 'B':
        return sub == 'N' || sub == 'O' ? 0 : -1;
      case 'E':
        return 0;
      case 'H':
        return sub == 'P' ? 2 : 0;
      case 'S':
        if (sub == 'S' || sub == 'M') return 1;
        // The first letter after #SK decides: R and P are followed by a second letter argument,
        // the others by numbers at once.
        if (sub == 'K') return !args.empty() && (args[0] == 'R' || args[0] == 'P') ? 2 : 1;
        return -1;
      default:
        return -1;
    }
  }

  // The letter check comes first and ends the matter if it finds something: the code below reads
  // text[1], and text[2] for G and Q, without looking at the length. hot_words is the caller's
  // running count, which #W sets back to zero.
  void CheckCommand(const ChapterSource& c, int line, const std::string& text, int& hot_words) {
    if (const CommandProblem p = CheckCommandLetters(text); p.found) {
      Error(c.file, line, p.message + CommandSuggestion(text));
      return;
    }
    CheckNumbers(c, line, text);
    const char family = text[1];
    const std::string args = CommandArguments(text);
    const auto fields = Fields(args);
    switch (family) {
      case 'M': {
        NeedFile(c, line, screen::BaseName(args) + ".MNU", "the menu file");
        // Without a usable configuration the first chapter is not known, so the warning cannot be
        // given and the other branch is taken. There the first #M met gives menu_name_, and later
        // ones do not change it.
        if (has_config_ && screen::UpperText(screen::BaseName(c.name)) !=
                               screen::UpperText(screen::BaseName(FirstChapter()))) {
          // Only the menu leads to the other chapters, and the menu exists by then.
          Warning("W001", c.file, line,
                  "#M outside the first chapter: run from the menu, it shows \"Menu has already "
                  "been created!\" and ends the chapter");
        } else if (menu_name_.empty()) {
          menu_name_ = screen::BaseName(args);
        }
        break;
      }
      case 'G':
        if (config_broken_) break;  // the names come from the broken configuration
        if (text[2] == 'T') {
          const std::string screens = (has_config_ ? config_.screens_name : "SCREENS") + ".SCR";
          NeedFile(c, line, screens, "the screens file");
          CheckScreenName(c, line, screens);
        } else {
          std::string file = text.substr(3);
          // One comma after the sub-letter is optional, so "#GA,LOGO.ANS" and "#GALOGO.ANS" name
          // the same file. Blanks around the name are cut before it is looked up.
          if (!file.empty() && file[0] == ',') file.erase(0, 1);
          if (Trim(file).empty()) {
            Error(c.file, line,
                  "#GA names no file: the player writes \"Required parameter missing\"");
          } else {
            NeedFile(c, line, Trim(file), "the ANSI screen");
          }
        }
        break;
      case 'P':
        NeedFile(c, line, screen::BaseName(args) + ".MUS", "the music file");
        break;
      case 'V':
        NeedFile(c, line, screen::BaseName(args) + ".VOI", "the voice file");
        break;
      case 'Q':
        if (text[2] == 'T' && !fields.empty() && !fields[0].empty()) {
          const auto command = formats::EmbeddingCommandOf(text);
          // Some forms of #QT name no quiz or test file; they give kNone and need nothing here.
          // For the others the kind decides the file ending and the wording.
          if (command.kind != formats::EmbeddedKind::kNone) {
            NeedFile(
                c, line, screen::BaseName(command.name) + formats::EmbeddedExtension(command.kind),
                command.kind == formats::EmbeddedKind::kQuiz ? "the quiz file" : "the test file");
            CheckQuestionFile(
                c, line, command.kind,
                screen::BaseName(command.name) + formats::EmbeddedExtension(command.kind));
          }
        }
        break;
      case 'C': {
        const auto r = args.find('R');
        // CheckNumbers lets "#C10R5" pass, because it drops the 0 and finds "1" to be a number.
        // Here R stands at 2 with "0" before it, so the message says that the column is read from
        // "1" and proposes "#C10,R5".
        if (r != std::string::npos && r > 0 && args[r - 1] != ',') {
          Warning("W017", c.file, line,
                  "#C skips the character before R as a separator: the column is read from \"" +
                      args.substr(0, r - 1) + "\"; write #C" + args.substr(0, r) + "," +
                      args.substr(r));
        }
        break;
      }
      case 'U':
        // Shell commands are neither errors nor warnings; they are listed so that the caller can
        // show what the course would run.
        report_.shell_commands.push_back({c.file, line, text.substr(2), ""});
        break;
      case 'T':
        if (args.size() > 78)
          Warning("W007", c.file, line, "the title bar shows only 78 characters");
        // In "#THello, world" the first two fields are not both numbers, so the comma is likely
        // part of the title. "#T15,4,Hello" has its colours and passes.
        if (fields.size() > 1 && !(IsNumber(fields[0]) && IsNumber(fields[1]))) {
          Warning("W013", c.file, line,
                  "#T with a comma takes the first two fields as colours: write #T15,4," + args +
                      " to keep the text whole");
        }
        break;
      case 'W': {
        // The letters add up from 1, so H, N and P together give 1 + 1 + 2 + 4 = 8, the highest
        // layout. Repeated letters count again: "PP" gives 9 and is an error.
        int v = 1;
        for (char ch : text.substr(2)) {
          if (ch == 'H') v += 1;
          if (ch == 'N') v += 2;
          if (ch == 'P') v += 4;
          if (ch == 'h' || ch == 'n' || ch == 'p') {
            Warning("W008", c.file, line,
                    "the button letters are capitals; a small one is ignored");
          }
        }
        if (v > 8) Error(c.file, line, "these letters ask for no layout: the bar is not shown");
        if (text.find('H') != std::string::npos && !config_broken_) {
          NeedFile(c, line, (has_config_ ? config_.help_name : "HELP") + ".hlp", "the help file");
        }
        // The ten hot words are counted from one #W to the next.
        hot_words = 0;
        break;
      }
      default:
        break;
    }
  }

  // #GT takes the rest of the line, after an optional comma, upper-cased.
  void CheckScreenName(const ChapterSource& c, int line, const std::string& screens) {
    const formats::ScreenFileContents* file = ScreensFile(screens);
    // Without the file there is nothing to compare, and NeedFile has reported its absence just
    // before.
    if (!file) return;
    // line counts from 1 and the list from 0. Cutting three characters is allowed because #GT has
    // passed the letter check.
    std::string_view rest = std::string_view(c.lines[line - 1]).substr(3);
    if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
    const std::string name = screen::UpperText(rest);
    if (file->problem != formats::ScreenFileProblem::None) {
      Error(c.file, line, screens + " is not in the screens format");
      return;
    }
    // The player looks the name up as it is stored, the last of equal names winning.
    std::vector<std::string> names;
    for (const auto& s : file->screens) names.push_back(s.name);
    if (!formats::FindLastScreen(names, name))
      Warning("W011", c.file, line,
              "the screen \"" + Cp437ToUtf8Text(name) + "\" is not in " + screens);
  }

  void CheckQuestionFile(const ChapterSource& c, int line, formats::EmbeddedKind kind,
                         const std::string& file_name) {
    const std::string* bytes = Contents(file_name);
    // A file that was not built has been reported already, either by NeedFile or by its own
    // description.
    if (!bytes) return;
    const formats::RecordError error =
        kind == formats::EmbeddedKind::kQuiz
            ? formats::ParseQuizFile(formats::ByteSpan(*bytes)).error
            : formats::ParseTestFile(formats::ByteSpan(*bytes)).error;
    if (error != formats::RecordError::kNone)
      Error(c.file, line, file_name + " is not in its format: " + RecordErrorText(error));
  }

  // The word "disk" is taken from "a |disk| b", and from "a |disk" as well. In "|||" the second
  // bar is the word and the third one closes it. The count runs on over the lines of a chapter,
  // which is why it is passed by reference.
  void CheckHotWords(const ChapterSource& c, int line, const std::string& text, int& hot_words) {
    // Read as the player reads the line: an inline code takes the character after its tilde;
    // the first character after a bar always belongs to the word, even a bar, and the end of
    // the line ends a word as well as a closing bar does.
    std::size_t at = 0;
    while (at < text.size()) {
      const char ch = text[at++];
      if (ch == '~') {
        if (at < text.size()) ++at;
        continue;
      }
      if (ch != '|') continue;
      std::string word;
      if (at < text.size()) {
        // A do loop, so that the first character is taken before any look for the closing bar.
        do {
          word.push_back(text[at++]);
        } while (at < text.size() && text[at] != '|');
      }
      if (at < text.size()) ++at;
      if (word.size() > 30) {
        Error(c.file, line,
              "the hot word \"" + Cp437ToUtf8Text(word) + "\" is longer than 30 characters");
        // A word that is too long is left out of the count of ten as well as of the page search.
        continue;
      }
      // Tested for exactly 11, so the warning comes once between two #W lines and not for each
      // further word.
      if (++hot_words == 11) {
        Warning("W004", c.file, line,
                "more than 10 hot words before a #W: the rest are no buttons");
      }
      if (config_broken_) continue;
      const std::string hyper = (has_config_ ? config_.hyper_name : "HYPER") + ".hyp";
      const std::vector<std::string>* names = HyperWords(hyper);
      if (!names) {
        Warning(
            "W003", c.file, line,
            "the hot word \"" + Cp437ToUtf8Text(word) + "\" has no page: " + hyper + " is missing");
        continue;
      }
      // The comparison is exact, capitals included; near matches appear as a suggestion in the
      // warning.
      if (std::find(names->begin(), names->end(), word) == names->end()) {
        Warning("W003", c.file, line,
                "the hot word \"" + Cp437ToUtf8Text(word) + "\" has no page in " + hyper +
                    DidYouMean(word, *names));
      }
    }
  }

  // Walks the lines once with three running values: whether an #X was met, the hot words since the
  // last #W, and the page markers. Checks that need the chapter as a whole come after the walk.
  void CheckChapter(const ChapterSource& c) {
    bool has_end = false;
    int hot_words = 0;
    int pages = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      const std::string& text = c.lines[i];
      if (text.size() > 255) {
        Error(c.file, line,
              "a line of " + std::to_string(text.size()) +
                  " characters; the player reads at most 255");
      }
      if (text.empty()) continue;
      // The cast is needed because char may be signed, where the byte 136 would be -120 and never
      // equal 136. The counter goes up only on a marker line, and testing for exactly 151 reports
      // the limit once.
      if ((text[0] == '%' || static_cast<std::uint8_t>(text[0]) == 136) && ++pages == 151) {
        Error(c.file, line, "a 151st page marker: a compiled chapter holds 150 pages");
      }
      if (text[0] == '#') {
        if (text.size() >= 2 && text[1] == 'X') has_end = true;
        CheckCommand(c, line, text, hot_words);
      } else if (text[0] != '{' && text[0] != '%' && static_cast<std::uint8_t>(text[0]) != 136 &&
                 text[0] != '@') {
        CheckHotWords(c, line, text, hot_words);
        // The search goes on behind each ~U that has its digit and ends at the first that has
        // none, so a line gives at most one such warning.
        for (auto at = text.find("~U"); at != std::string::npos; at = text.find("~U", at + 2)) {
          if (at + 2 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 2]))) {
            Warning("W014", c.file, line,
                    "~U is followed by the number of a learner's text (0..9)");
            break;
          }
        }
        // The last # must be followed by X and the line must hold no blank anywhere: "See#X" gives
        // the warning, "See #X" does not.
        const auto last_hash = text.rfind('#');
        if (last_hash != std::string::npos && last_hash + 1 < text.size() &&
            text[last_hash + 1] == 'X' && text.find(' ') == std::string::npos) {
          Warning("W009", c.file, line,
                  "a compiled form of this line ends the chapter when it is read");
        }
        if (text.find('\x9C') != std::string::npos) {
          Warning("W010", c.file, line,
                  "the character \xC2\xA3 shows as a blank in a compiled chapter");
        }
      }
    }
    // Measured on the joined file and not on the lines, since the line ends count towards the 4
    // bytes.
    if (const std::size_t size = JoinDosLines(c.lines).size(); size < 4) {
      Error(c.file, 0,
            "the chapter's file would be " + std::to_string(size) +
                " bytes; the player stops with Runtime error 100 on one shorter than 4");
    }
    CheckBranchMarkers(c);
    for (Finding& f : TakenLineWarnings(c)) report_.warnings.push_back(std::move(f));
    // A bad marker and a missing one are both errors; the line numbers come from the marker search
    // itself.
    const BlockMarkers markers = FindBlockMarkers(c.lines);
    for (const auto& b : markers.bad) Error(c.file, b.line, b.message);
    for (const auto& m : markers.missing) Error(c.file, m.line, m.message);
    if (!has_end) {
      Warning("W006", c.file, 0,
              "no #X line: a compiled form of the chapter would end with a read error");
    }
  }

  // A #QQ,C or #QQ,K question goes on at &1 (a right answer, up to &2, then past &3) or at &2
  // (a wrong one, up to &3); a marker that never comes ends the chapter there.
  void CheckBranchMarkers(const ChapterSource& c) {
    // Each question searches afresh from the line after it, so markers are not used up by an
    // earlier question.
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& text = c.lines[i];
      if (text.rfind("#QQ,", 0) != 0) continue;
      const auto fields = Fields(CommandArguments(text));
      if (fields.empty() || fields[0].empty() || (fields[0][0] != 'C' && fields[0][0] != 'K'))
        continue;
      std::size_t at = i + 1;
      // Each marker is looked for behind the one before, so order counts. After a question, the
      // lines &1, &3, &2 satisfy &1 and &2, and then no &3 is left. A marker has to be the whole
      // line.
      for (const char* marker : {"&1", "&2", "&3"}) {
        while (at < c.lines.size() && c.lines[at] != marker) ++at;
        if (at == c.lines.size()) {
          Error(c.file, static_cast<int>(i) + 1,
                text.substr(0, 5) + " waits for a line \"" + marker +
                    "\" after it that never comes: the chapter ends there");
          // The later markers would be missing too, so one message per question is enough.
          break;
        }
        ++at;
      }
    }
  }

  // Empty without a usable configuration; callers test has_config_ before they rely on it.
  std::string FirstChapter() const { return has_config_ ? config_.start_chapter : std::string(); }

  // Finds a chapter by the base name without regard to case. The pointer leads into
  // source_.chapters, and null means that no readable source has this name, though a copied .bin
  // file still may.
  const ChapterSource* Chapter(const std::string& name) const {
    const std::string wanted = screen::UpperText(screen::BaseName(name));
    for (const auto& c : source_.chapters) {
      if (screen::UpperText(c.name) == wanted) return &c;
    }
    return nullptr;
  }

  // A results comment that begins with # plays a file: an upper comment (1, 3, ..) the voice
  // (#V) or music (#P) file it names, a lower one (2, 4, ..) always a voice file.
  void CheckResultComments() {
    for (const char* key : {"quizzes", "tests"}) {
      const toml::array* list = source_.toml.get_as<toml::array>(key);
      if (!list) continue;
      for (const toml::node& node : *list) {
        const toml::table* t = node.as_table();
        const auto* name = t ? t->get_as<std::string>("name") : nullptr;
        if (!name) continue;
        const bool quiz = std::string(key) == "quizzes";
        const std::string file_name = name->get() + (quiz ? ".QIZ" : ".TST");
        const std::string* bytes = Contents(file_name);
        // A quiz or test that could not be built has its own error and is passed over.
        if (!bytes) continue;
        const formats::ResultCommentTexts comments =
            quiz ? formats::ParseQuizFile(formats::ByteSpan(*bytes)).record.comments
                 : formats::ParseTestFile(formats::ByteSpan(*bytes)).record.comments;
        const int line = LineOf(*t);
        for (std::size_t i = 0; i < comments.size(); ++i) {
          const std::string& comment = comments[i];
          // Other comments are shown as text and need no file.
          if (comment.size() < 2 || comment[0] != '#') continue;
          // The index counts from 0, so an even one is comment 1, 3 and so on, an upper comment.
          const bool upper = i % 2 == 0;
          const std::string which = "comment " + std::to_string(i + 1) + " of " + file_name;
          const std::string named = screen::BaseName(comment.substr(2));
          // An upper comment starts with no ending and gets one from P or V; if it is still empty,
          // its letter plays nothing. A lower one has .VOI from the start and keeps it whatever
          // the letter. In "#Vtune" the name begins at the third character, which gives "tune".
          std::string played = upper ? "" : ".VOI";
          if (upper && comment[1] == 'P') played = ".MUS";
          if (upper && comment[1] == 'V') played = ".VOI";
          if (played.empty()) {
            Warning("W018", source_.toml_file, line, which + " plays nothing: #V or #P first");
            continue;
          }
          if (!upper && comment[1] != 'V') {
            Warning("W018", source_.toml_file, line,
                    which + " is a lower comment: it plays the voice file " + named +
                        ".VOI, whatever its letter");
          }
          if (!Exists(named + played)) {
            Warning("W018", source_.toml_file, line,
                    which + " plays " + named + played + ", which is missing");
          }
        }
      }
    }
  }

  void CheckMenusAndReach() {
    if (!has_config_) return;
    const toml::table* config_table = source_.toml.get_as<toml::table>("configuration");
    const int config_line = config_table ? static_cast<int>(config_table->source().begin.line) : 0;
    // A first chapter may also come as a ready .bin file, for instance a copy. If there is
    // neither, the rest is left out, because each other chapter would seem out of reach.
    if (!Chapter(FirstChapter()) && !Exists(FirstChapter() + ".bin")) {
      Error(source_.toml_file, config_line,
            "the first chapter " + FirstChapter() + " has no .chp source" +
                DidYouMean(FirstChapter(), ChapterNames()));
      return;
    }
    std::set<std::string> reachable{screen::UpperText(FirstChapter())};
    // Every menu's chapters must exist; the first chapter's menu makes them reachable.
    if (const toml::array* menus = source_.toml.get_as<toml::array>("menus")) {
      for (const toml::node& node : *menus) {
        const toml::table* t = node.as_table();
        if (!t) continue;
        const auto* name = t->get_as<std::string>("name");
        const std::string file_name = name ? name->get() + ".MNU" : "";
        const std::string* bytes = FindBuilt(data_, file_name);
        if (!bytes) continue;
        const formats::MenuDefinition menu = formats::ParseMenuFile(*bytes);
        // Entries of every built menu are checked for their chapters, but only the menu that the
        // first chapter opens with #M makes chapters reachable.
        const bool used =
            screen::UpperText(screen::BaseName(file_name)) == screen::UpperText(menu_name_);
        for (const auto& e : menu.entries) {
          if (!Chapter(e.chapter) && !Exists(screen::BaseName(e.chapter) + ".bin")) {
            Error(source_.toml_file, static_cast<int>(t->source().begin.line),
                  "the menu " + file_name + " offers the chapter " + e.chapter +
                      ", which is missing" + DidYouMean(e.chapter, ChapterNames()));
          }
          if (used) reachable.insert(screen::UpperText(screen::BaseName(e.chapter)));
        }
      }
    }
    for (const auto& c : source_.chapters) {
      // One step is enough: the set holds the first chapter and the entries of its menu, since
      // other chapters cannot open a menu of their own.
      if (!reachable.count(screen::UpperText(c.name))) {
        Warning("W005", c.file, 0, "no menu leads to this chapter and it is not the first");
      }
    }
  }

  // Called only for a course without errors, after the built files have gone into the report.
  // Errors found here are added behind the sorted ones, in the order of the results.
  void Smoke() {
    std::vector<std::string> names;
    for (const auto& c : source_.chapters) names.push_back(c.name);
    for (const auto& r : SmokeRunChapters(report_.built, config_bytes_, names)) {
      report_.smoke_run.push_back(r.chapter);
      // Chapter() has to find the name, as its result is used without a test; this holds while the
      // results carry names from the list passed in.
      if (!r.passed) Error(Chapter(r.chapter)->file, 0, "smoke run: " + r.problem);
    }
  }

  std::string folder_;
  CheckReport& report_;
  CourseSource source_;
  BuiltFiles data_;
  // Names in capitals, so they are compared with an upper-cased name.
  std::set<std::string> described_;
  bool config_broken_ = false;  // [configuration] is there but could not be built
  formats::CourseConfiguration config_;
  // The bytes are kept beside the parsed form because the smoke run takes the configuration as a
  // file.
  std::string config_file_, config_bytes_;
  bool has_config_ = false;
  bool hyper_words_read_ = false;
  std::optional<std::vector<std::string>> hyper_words_;
  bool screens_file_read_ = false;
  std::optional<formats::ScreenFileContents> screens_file_;
  // The base name from the first #M of the first chapter, empty until one is met.
  std::string menu_name_;
};

}  // namespace

CheckReport CheckCourse(const std::string& folder, const CheckOptions& options) {
  CheckReport report;
  // The checker lives for this one statement; what it finds stays in report.
  Checker(folder, report).Run(options);
  return report;
}

}  // namespace docenta::author
