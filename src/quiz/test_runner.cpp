/*
 * Loads a multiple-choice test, asks its questions in turn and hands the count of wrong ones to
 * EndExercise. RunTest drives it: LoadTest returns the record or nothing, and Ask draws one
 * question, takes choices until the test's mode lets it go and reports an Outcome. Every answer is
 * logged as it is given, but only kWrong outcomes are counted.
 */
#include "quiz/test_runner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/test_file.h"
#include "quiz/hint_window.h"
#include "quiz/letter_choice.h"
#include "quiz/random_order.h"
#include "quiz/record_source.h"
#include "quiz/results_log.h"
#include "quiz/results_screen.h"
#include "quiz/status_line.h"
#include "screen/feedback_sounds.h"
#include "screen/program_end.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

using formats::TestQuestion;
using formats::TestRecord;

// The record is read piece by piece while the test runs, so one that ends too soon still asks
// its whole questions before the read fails and ends the program.
struct LoadedTest {
  TestRecord record;  // only the whole questions of a short record
  bool ends_short = false;
  std::string file_name;
};

std::optional<LoadedTest> LoadTest(Player& p) {
  formats::TestParse parse;
  std::string file_name;
  if (p.chapter_is_compiled) {
    parse = formats::ParseTestRecord(PeekChapterRecord(p));
    file_name = p.chapter.name;
  } else {
    const auto bytes = ReadRecordFile(p, p.script_line.str(), ".TST");
    parse = formats::ParseTestFile(bytes);
    file_name = p.current_file_name.str();
  }
  LoadedTest loaded{std::move(parse.record), false, file_name};
  // Comes before RecordUsable so that a truncated record with a whole opening never reaches that
  // check.
  if (parse.error == formats::RecordError::kTruncated && parse.opening_whole) {
    loaded.ends_short = true;
    loaded.record.questions.resize(parse.whole_questions);
    return loaded;
  }
  if (!RecordUsable(p, parse.error, file_name)) return std::nullopt;
  if (p.chapter_is_compiled) SkipChapterRecord(p, parse.size);
  return loaded;
}

void DrawHeading(Player& p, const TestRecord& test) {
  SetTextColours(p, 14, 0);
  p.pc.console().ClrScr();
  // Overwrites the script line that held the test's name, so LoadTest must have read it first.
  p.script_line = test.title;
  ShowTitleBar(p);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

enum class Outcome { kRight, kWrong, kUnscored };

// Asks one question until it is done by the test's mode.
Outcome Ask(Player& p, const TestRecord& test, const TestQuestion& q) {
  auto& kit = p.pc.kit();
  auto& console = p.pc.console();
  DrawHeading(p, test);
  std::size_t widest = 0;
  for (const auto& line : q.lines) widest = std::max(widest, line.size());
  const int x = (80 - static_cast<int>(widest)) / 2;
  const int first_row = q.lines.size() <= 4 ? 5 : 4;
  for (std::size_t i = 0; i < q.lines.size(); ++i) {
    kit.ScreenGotoXY(x, first_row + 1 + static_cast<int>(i));
    console.Write(q.lines[i]);
  }

  const int answers = static_cast<int>(q.answers.size());
  // Answer 1 of the record is the right one. order holds the answer number for each position: with
  // {3, 1, 2} answer 3 stands at A and right_position is 2, letter B.
  const std::vector<int> order = RandomOrder(p, answers);
  const int right_position =
      static_cast<int>(std::find(order.begin(), order.end(), 1) - order.begin()) + 1;
  std::vector<ChoiceLabel> items;
  for (int i = 1; i <= answers; ++i) {
    // Six answers fill rows 16 to 21, four or five start at row 17, and fewer take every second
    // row (three: 16, 18, 20). Row 23 stays free for the hint.
    const int row = answers == 6 ? 16 + (i - 1) : answers >= 4 ? 17 + (i - 1) : 16 + 2 * (i - 1);
    items.push_back({3, row, std::string(" ") + static_cast<char>('A' + i - 1) + "."});
    kit.WriteAt(7, row, 14, 0, q.answers[order[i - 1] - 1]);
  }
  if (q.hint) items.push_back({3, 23, " HINT "});
  WriteStatusLine(p, kQuizStatusText);

  const LetterChoiceUse use{'f', ColourPair{0, 7}, std::nullopt, true};
  int attempts = 0;
  int current = 1;
  for (;;) {
    current = LetterChoice(p, items, current, use).item;
    // The hint is the item after the last answer. Opening it is neither logged nor counted as an
    // attempt.
    if (q.hint && current == answers + 1) {
      ShowHintWindow(p, *q.hint);
      continue;
    }
    const bool right = current == right_position;
    LogAnswer(p, kLogTest, Joined(q.lines), q.answers[order[current - 1] - 1],
              right ? Verdict::kRight : Verdict::kWrong);
    if (right) {
      screen::ChirpBeep(p.pc);
      return test.mode == formats::kModePractice ? Outcome::kUnscored : Outcome::kRight;
    }
    screen::WrongBuzz(p.pc);
    if (test.mode == formats::kModeOneAttempt) return Outcome::kWrong;
    // A right second answer still counts as kRight. Modes other than these two repeat the question
    // until it is answered right.
    if (test.mode == formats::kModeTwoAttempts && ++attempts == 2) return Outcome::kWrong;
  }
}

}  // namespace

void RunTest(Player& p) {
  const std::optional<LoadedTest> loaded = LoadTest(p);
  if (!loaded) return;
  const TestRecord* test = &loaded->record;
  const FixedString<255> remembered = p.last_title;
  p.pc.kit().CursorOff();
  DrawHeading(p, *test);
  if (test->introduction) ShowHintWindow(p, *test->introduction);
  int wrong = 0;
  for (const auto& question : test->questions) {
    if (Ask(p, *test, question) == Outcome::kWrong) ++wrong;
  }
  // Thrown before EndExercise, so a short record shows no results, though its answers are already
  // logged.
  if (loaded->ends_short) throw IoError{io_error::kReadPastEnd, loaded->file_name};
  // The results screen takes its comments from the player, so they must be in place before
  // EndExercise.
  for (std::size_t i = 0; i < p.result_comments.size(); ++i)
    p.result_comments[i] = test->comments[i];
  EndExercise(p, kLogTest, test->mode == formats::kModePractice,
              static_cast<int>(test->questions.size()), wrong);
  p.last_title = remembered;
}

}  // namespace docenta
