/*
 * Runs a matching quiz: the learner picks a left item, then the right item that belongs to it,
 * until every left item has an answer. The record is loaded first and its result comments go to
 * the player, where the results screen finds them. A quiz object then shuffles the right column,
 * draws both columns and runs the picking loop. Two lists of letters, the needed and the given
 * ones, both indexed by left item, yield the number of wrong pairs at the end. A learner who quits
 * gets no results.
 */
#include "quiz/quiz_runner.h"

#include <optional>
#include <string>
#include <vector>

#include "formats/quiz_file.h"
#include "quiz/letter_choice.h"
#include "quiz/random_order.h"
#include "quiz/record_source.h"
#include "quiz/results_log.h"
#include "quiz/results_screen.h"
#include "quiz/status_line.h"
#include "screen/feedback_sounds.h"
#include "script/arguments.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

using formats::QuizRecord;

constexpr std::uint8_t kCtrlX = 24;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kBlinkingWhite = 143;
constexpr std::string_view kAlreadyAnswered =
    " This question has already been answered.  Try another. ";

// A compiled chapter holds the record in its own stream, which is moved past it only once the
// record has proved usable; a text chapter names a separate file. An empty result means there is
// no quiz to run.
std::optional<QuizRecord> LoadQuiz(Player& p) {
  if (p.chapter_is_compiled) {
    const auto parse = formats::ParseQuizRecord(PeekChapterRecord(p));
    if (!RecordUsable(p, parse.error, p.chapter.name)) return std::nullopt;
    SkipChapterRecord(p, parse.size);
    return parse.record;
  }
  const auto bytes = ReadRecordFile(p, p.script_line.str(), ".QIZ");
  const auto parse = formats::ParseQuizFile(bytes);
  if (!RecordUsable(p, parse.error, p.current_file_name.str())) return std::nullopt;
  return parse.record;
}

class Quiz {
 public:
  Quiz(Player& p, const QuizRecord& quiz) : p_(p), quiz_(quiz) {
    n_ = static_cast<int>(quiz.left_items.size());
    order_ = RandomOrder(p, n_);
    correct_.assign(n_ + 1, 0);
    answer_.assign(n_ + 1, 0);
    // Turns the arrangement round into the letter each left item needs. With order_ 3, 1, 2 the
    // right item 3 stands at position A, so correct_[3] is A, correct_[1] is B and correct_[2] is
    // C. Index 0 stays unused.
    for (int i = 1; i <= n_; ++i) correct_[order_[i - 1]] = Capital(i);
    for (int i = 1; i <= n_; ++i) {
      left_labels_.push_back({quiz.left_column, Row(i), std::string(1, Capital(i)) + "."});
      right_labels_.push_back(
          {quiz.right_column, Row(i), std::string(1, static_cast<char>('a' + i - 1)) + "."});
    }
  }

  void Draw() {
    auto& kit = p_.pc.kit();
    auto& console = p_.pc.console();
    SetTextColours(p_, 14, 0);
    console.ClrScr();
    p_.script_line = quiz_.title;
    ShowTitleBar(p_);
    for (int i = 0; i < 3; ++i) {
      kit.ScreenGotoXY(quiz_.instruction_column, 5 + i);
      console.Write(quiz_.instructions[i]);
    }
    p_.line_start = ScreenPoint{quiz_.instruction_column, 8};
    for (int i = 1; i <= n_; ++i) {
      kit.WriteAt(quiz_.left_column, Row(i), 15, 0, left_labels_[i - 1].text);
      WriteLeftItem(i, 14, 0);
      kit.WriteAt(quiz_.right_column, Row(i), 15, 0, right_labels_[i - 1].text);
      WriteRightItem(i, 14, 0);
    }
  }

  // False when the learner quit.
  bool Answer() {
    int answered = 0;
    while (answered < n_) {
      WriteStatusLine(p_, kQuizStatusText);
      const auto left = LetterChoice(p_, left_labels_, 1, LeftUse());
      if (left.ended) return false;
      const int k = left.item;
      if (answer_[k] != 0) {
        auto& kit = p_.pc.kit();
        kit.WriteCentred(1, 80, 24, 14, 4, kAlreadyAnswered);
        TimedWait(p_, 2000);
        // Writing the same text black on black wipes the message; the status line is written again
        // at the top of the loop.
        kit.WriteCentred(1, 80, 24, 0, 0, kAlreadyAnswered);
        continue;
      }
      WriteLeftItem(k, kBlinkingWhite, 0);
      if (!MatchPair(k)) return false;
      ++answered;
      // The selection leaves its highlight on the label taken, so the right labels get their plain
      // colours back before the next left pick.
      for (const auto& label : right_labels_)
        p_.pc.kit().WriteAt(label.x, label.y, 15, 0, label.text);
    }
    return true;
  }

  int Wrong() const {
    int wrong = 0;
    for (int k = 1; k <= n_; ++k) wrong += answer_[k] != correct_[k] ? 1 : 0;
    return wrong;
  }
  int Pairs() const { return n_; }

 private:
  static char Capital(int i) { return static_cast<char>('A' + i - 1); }
  // Up to five pairs stand on every second row, 10 to 18 for five; six or more stand on
  // consecutive rows, 10 to 19 for ten.
  int Row(int i) const { return n_ <= 5 ? 10 + (i - 1) * 2 : 10 + (i - 1); }
  static LetterChoiceUse LeftUse() { return {'j', ColourPair{15, 0}, kCtrlX, false}; }
  static LetterChoiceUse RightUse() { return {'j', ColourPair{15, 0}, kEsc, false}; }

  void WriteLeftItem(int i, std::uint8_t fore, std::uint8_t back) {
    p_.pc.kit().WriteAt(quiz_.left_column + 4, Row(i), fore, back, quiz_.left_items[i - 1]);
  }
  void WriteRightItem(int position, std::uint8_t fore, std::uint8_t back) {
    p_.pc.kit().WriteAt(quiz_.right_column + 4, Row(position), fore, back,
                        quiz_.right_items[order_[position - 1] - 1]);
  }

  // Picks right items for pair k until it has an answer; false when the learner quit.
  bool MatchPair(int k) {
    int attempts = 0;
    while (answer_[k] == 0) {
      WriteStatusLine(p_, kQuizStatusText);
      const auto right = LetterChoice(p_, right_labels_, 1, RightUse());
      if (right.ended) return false;
      const int position = right.item;
      const char letter = Capital(position);
      // Each letter is right for one left item, so a right item matched earlier can be picked
      // again but is then judged wrong.
      const bool match = correct_[k] == letter;
      LogAnswer(p_, kLogQuiz, quiz_.left_items[k - 1], quiz_.right_items[order_[position - 1] - 1],
                match ? Verdict::kRight : Verdict::kWrong);
      if (match) {
        answer_[k] = letter;
        screen::ChirpBeep(p_.pc);
        WriteLeftItem(k, 15, 0);
        WriteRightItem(position, kBlinkingWhite, 4);
        TimedWait(p_, 1000);
        WriteRightItem(position, 14, 0);
        continue;
      }
      screen::WrongBuzz(p_.pc);
      // Practice repeats until the match is found, so it never stores a wrong letter. With two
      // attempts the first miss makes attempts 1 and tries again, and the second falls through. In
      // other modes the first miss counts at once.
      if (quiz_.mode == formats::kModePractice) continue;
      if (quiz_.mode == formats::kModeTwoAttempts && ++attempts < 2) continue;
      // The wrong letter is stored as the answer: it ends the loop and is what Wrong() later finds
      // different from correct_.
      answer_[k] = letter;
      WriteLeftItem(k, 15, 0);
    }
    return true;
  }

  Player& p_;
  // Refers to the caller's record, which must outlive the quiz object.
  const QuizRecord& quiz_;
  int n_ = 0;
  std::vector<int> order_;  // position i - 1 shows right item order_[i - 1]
  std::vector<char> correct_;
  std::vector<char> answer_;  // 0: none yet
  std::vector<ChoiceLabel> left_labels_;
  std::vector<ChoiceLabel> right_labels_;
};

}  // namespace

void RunQuiz(Player& p) {
  const std::optional<QuizRecord> quiz = LoadQuiz(p);
  if (!quiz) return;
  for (std::size_t i = 0; i < p.result_comments.size(); ++i)
    p.result_comments[i] = quiz->comments[i];
  const FixedString<255> remembered = p.last_title;
  p.pc.kit().CursorOff();
  Quiz run(p, *quiz);
  run.Draw();
  // Quitting leaves the screen and the quiz's title as they are.
  if (!run.Answer()) return;
  EndExercise(p, kLogQuiz, quiz->mode == formats::kModePractice, run.Pairs(), run.Wrong());
  p.last_title = remembered;
}

}  // namespace docenta
