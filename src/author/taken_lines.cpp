/*
 * Looks ahead from each command that takes lines after it and warns where those lines will not do
 * what an author expects. Finder::Run walks the chapter, splits a command's fields with Arguments
 * and passes them to Box, CommandsTaken or Question by the command's letters. These look at the
 * following lines through LineAt and add their findings to one shared list, which Run hands back.
 * A number that cannot be known leads to no warning rather than to a guess.
 */
#include "author/taken_lines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "author/command_table.h"
#include "author/source_text.h"
#include "quiz/answer_judging.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"

namespace docenta::author {
namespace {

// The argument fields as the player's readers take them one after another: a field followed
// by a comma is cut to 20 characters, the last one is the rest of the line.
class Arguments {
 public:
  // Splits at every comma, so there is at least one field, even for empty arguments, and "5,10,"
  // gives "5", "10" and an empty last one. Only the fields before a comma are cut.
  explicit Arguments(std::string_view args) {
    for (;;) {
      const auto comma = args.find(',');
      if (comma == std::string_view::npos) {
        fields_.emplace_back(args);
        break;
      }
      fields_.emplace_back(args.substr(0, std::min<std::size_t>(comma, 20)));
      args.remove_prefix(comma + 1);
    }
  }
  // A number of a pair: missing or bad reads as 0.
  int PairNumber(std::size_t k) const {
    return k < fields_.size() ? ByteOfNumber(fields_[k]).value_or(0) : 0;
  }
  // A number on its own: a missing or bad one leaves the number read before it (one this
  // check cannot know), so nothing.
  std::optional<int> Number(std::size_t k) const {
    if (k >= fields_.size()) return std::nullopt;
    return ByteOfNumber(fields_[k]);
  }

 private:
  std::vector<std::string> fields_;
};

// The columns a text line fills as WriteTextLine shows it: hot-word bars and inline codes take
// none (a learner's text, whose length is not known, counts as none).
int ShownWidth(std::string_view line) {
  int width = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '~') {
      if (at == line.size()) return width + 1;  // shown as itself
      // Skips the letter after the tilde, and one more character after a U: "ab~Uxcd" is 4 columns
      // wide.
      if (line[at++] == 'U' && at < line.size()) ++at;
    } else if (c == '|') {
      if (at < line.size()) {
        // The test comes after the step, so the first character behind an opening bar counts even
        // when it is a bar itself. "|hot|" gives 3.
        do {
          ++width;
          ++at;
        } while (at < line.size() && line[at] != '|');
      }
      if (at < line.size()) ++at;
    } else {
      ++width;
    }
  }
  return width;
}

// What centring measures: the length less two for every tilde.
int VisibleLength(std::string_view line) {
  // "~Xhi" gives 4 - 2 = 2. Unlike ShownWidth this counts hot-word bars, so "|hot|" is 5 here. A
  // line ending in a lone tilde can come out below zero, which fits any room.
  return static_cast<int>(line.size()) -
         2 * static_cast<int>(std::count(line.begin(), line.end(), '~'));
}

struct TakenBlock {
  std::string what;  // "#BN"
  int count = 0;     // the lines taken after the command
};

// Keeps a reference to the chapter, which must outlive it, and serves for one Run, since Run moves
// the findings out.
class Finder {
 public:
  explicit Finder(const ChapterSource& c) : c_(c) {}

  std::vector<Finding> Run() {
    for (std::size_t i = 0; i < c_.lines.size(); ++i) {
      const std::string& text = c_.lines[i];
      // Shorter lines cannot hold the '#' and the two letters that head is cut to below.
      if (text.size() < 3 || text[0] != '#' || CheckCommandLetters(text).found) continue;
      const Arguments args(CommandArguments(text));
      const std::string head = text.substr(0, 3);
      if (head == "#BN" || head == "#BO") {
        Box(i, head, args);
      } else if (head == "#AH" || head == "#AR" || head == "#AP") {
        // These commands have their count in the second field. A missing one reads as 0, so no
        // line is taken and nothing is warned of.
        CommandsTaken(i, {head, args.PairNumber(1)});
      } else if (head == "#AL" || head == "#AB") {
        // Here the count is a number on its own, so without a readable one the block is not
        // checked. #AB takes at most 3 lines, whatever larger count it gives.
        if (const auto count = args.Number(0))
          CommandsTaken(i, {head, head == "#AB" ? std::min(*count, 3) : *count});
      } else if (head == "#QQ") {
        Question(i, CommandArguments(text));
      }
    }
    return std::move(found_);
  }

 private:
  int LineNumber(std::size_t index) const { return static_cast<int>(index) + 1; }
  const std::string* LineAt(std::size_t index) const {
    return index < c_.lines.size() ? &c_.lines[index] : nullptr;
  }
  void Warn(const char* code, std::size_t index, const std::string& message) {
    found_.push_back({c_.file, LineNumber(index), message, code});
  }

  // The lines a block takes are shown as text, whatever they hold.
  void CommandsTaken(std::size_t at, const TakenBlock& block) {
    // Stops at the first command found, so a block gets one W015 at most, placed at the block's
    // own line; the message names the taken line. A count that runs past the end of the chapter
    // ends the search quietly.
    for (int k = 1; k <= block.count; ++k) {
      const std::string* line = LineAt(at + k);
      if (!line) return;
      if (!line->empty() && (*line)[0] == '#') {
        Warn("W015", at,
             block.what + " shows the next " + std::to_string(block.count) +
                 " lines as its text, and line " + std::to_string(LineNumber(at + k)) + ", \"" +
                 Cp437ToUtf8Text(*line) + "\", is one of them: that command is not run");
        return;
      }
    }
  }

  void Box(std::size_t at, const std::string& head, const Arguments& args) {
    const auto count = args.Number(7);
    if (!count) return;
    // Comes before the test of the effect, because the lines are taken whether or not a box is
    // drawn.
    CommandsTaken(at, {head, *count});
    const auto effect = args.Number(5);
    if (!effect || *effect > 1) return;  // no box is drawn
    const int x1 = args.PairNumber(0), x2 = args.PairNumber(2);
    const bool centred = args.Number(6) == 1;
    // Two columns of the span are not for text: from 10 to 40 there is room for 28. A span too
    // small or reversed gives 0, so every line with a visible width is reported.
    const int room = std::max(0, x2 - x1 - 2);
    for (int k = 1; k <= *count; ++k) {
      const std::string* line = LineAt(at + k);
      if (!line) return;
      // Such lines are the concern of CommandsTaken, so their width is not judged as well.
      if (!line->empty() && (*line)[0] == '#') continue;
      // Centred lines are measured as centring measures them, the others as they are shown. The
      // two can differ, so the wrong one would warn of lines that fit or miss lines that do not.
      const int wide = centred ? VisibleLength(*line) : ShownWidth(*line);
      if (wide <= room) continue;
      Warn("W016", at + k,
           "the line is " + std::to_string(wide) + " columns wide and the box of " + head +
               " at line " + std::to_string(LineNumber(at)) + " has room for " +
               std::to_string(room) +
               (centred ? ": centring cuts it to the box" : ": it runs over the frame"));
    }
  }

  void Question(std::size_t at, std::string_view args) {
    if (args.empty()) return;
    const char type = args[0];
    const auto comma = args.find(',');
    const std::string_view rest =
        comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1);
    // A count that is missing, unreadable or negative is taken as 0.
    const int count = std::max<int>(0, screen::TextToInt(rest).value_or(0));
    const std::string what = "#QQ," + std::string(1, type);
    if (type == 'R' || type == 'B') {
      // The cap decides where the accepted line is looked for: #QQ,B with a count of 20 takes 12 +
      // 2 lines, so that line is the 14th after the command.
      const int lines = type == 'B' ? std::min(count, 12) : std::min(count, 255);
      CommandsTaken(at, {what, lines + 2});  // the question, the model answer, the accepted
      const std::size_t accepted_at = at + static_cast<std::size_t>(lines) + 2;
      const std::string* accepted = LineAt(accepted_at);
      if (accepted && NoneAccepted(SplitAcceptedAnswers(*accepted, false)))
        NoRightAnswer(at, what, accepted_at);
    } else if (type == 'C') {
      const std::string* accepted = LineAt(at + 1);
      if (!accepted) return;
      if (NoneAccepted(SplitAcceptedAnswers(*accepted, true))) {
        NoRightAnswer(at, what, at + 1);
        return;
      }
      // Split again with the other flag, to compare each answer with its form without blanks. "new
      // york" differs from "newyork" and is reported; an answer without blanks is equal to its
      // form and passes. The first one found ends the loop, so a question gets one such warning.
      for (const std::string& answer : SplitAcceptedAnswers(*accepted, false)) {
        const std::string together = screen::StripChar(answer, ' ');
        if (together == answer || together.empty()) continue;
        Warn("W012", at,
             "#QQ,C takes the blanks out of its accepted answers: \"" + Cp437ToUtf8Text(answer) +
                 "\" is right only typed as \"" + Cp437ToUtf8Text(together) + "\"");
        break;
      }
    } else if (type == 'K') {
      const std::string* keys = LineAt(at + 1);
      if (keys && SplitAcceptedKeys(*keys).empty())
        Warn("W012", at,
             "#QQ,K has no right key: its key line (line " + std::to_string(LineNumber(at + 1)) +
                 ") names none");
    }
  }

  static bool NoneAccepted(const std::vector<std::string>& answers) {
    // all_of is true for an empty list, so a line that yields no answers counts the same as one
    // that yields only empty ones.
    return std::all_of(answers.begin(), answers.end(),
                       [](const std::string& a) { return a.empty(); });
  }
  void NoRightAnswer(std::size_t at, const std::string& what, std::size_t accepted_at) {
    Warn("W012", at,
         what + " has no right answer: its accepted line (line " +
             std::to_string(LineNumber(accepted_at)) + ") holds no answer");
  }

  const ChapterSource& c_;
  std::vector<Finding> found_;
};

}  // namespace

std::vector<Finding> TakenLineWarnings(const ChapterSource& chapter) {
  return Finder(chapter).Run();
}

}  // namespace docenta::author
