#include "quiz/inline_question.h"

#include <algorithm>
#include <string>
#include <vector>

#include "quiz/answer_judging.h"
#include "quiz/branch_block.h"
#include "quiz/results_log.h"
#include "quiz/robot_figure.h"
#include "screen/feedback_sounds.h"
#include "screen/text_helpers.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"
#include "script/text_line.h"

namespace docenta {
namespace {

constexpr std::size_t kAnswerCapacity = 38;
constexpr char kLine = '\xC4';  // ─

struct TypedAnswer {
  std::string model;
  std::vector<std::string> accepted;
};

void TakeFront(Player& p, std::size_t n) { p.script_line.erase_front(n); }

// A line input at the cursor that keeps the first 38 characters.
std::string ReadAnswerLine(Player& p) {
  return p.pc.console().ReadLine().substr(0, kAnswerCapacity);
}

std::string NextLine(Player& p) {
  ReadScriptLine(p);
  return p.script_line.str();
}

TypedAnswer ReadModelAndAccepted(Player& p) {
  TypedAnswer out;
  out.model = NextLine(p).substr(0, kAnswerCapacity);
  out.accepted = SplitAcceptedAnswers(NextLine(p), false);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!out.empty()) out += ' ';
    out += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return out;
}

void PlayVerdict(Player& p, bool right) {
  if (right) {
    screen::CorrectTune(p.pc);
  } else {
    screen::WrongBuzz(p.pc);
  }
}

// ---- Type R: the panel beside the robot -------------------------------------------------

void PanelQuestion(Player& p, int count) {
  constexpr int kMaxLines = 255;
  const int n = std::min(count, kMaxLines);
  auto& kit = p.pc.kit();
  auto& console = p.pc.console();
  kit.ClearArea(1, 4, 80, 25, 11, 0);
  SetTextColours(p, 14, 0);
  DrawRobotFigure(p);
  kit.DrawBox(31, 12, 75, 21, 15, 0, 1);
  kit.WriteAt(32, 13, 15, 0, p.labels.question_heading);
  SetTextColours(p, 14, 0);
  std::vector<std::string> question;
  for (int i = 1; i <= n; ++i) {
    // Past the panel's three rows a line still lands where the cursor can go: the row below
    // is covered by the separator, and rows past the screen are refused by the cursor move.
    kit.ScreenGotoXY(33, 13 + i);
    ReadScriptLine(p);
    question.push_back(p.script_line.str());
    CentreScriptLine(p, 40);
    console.Write(p.script_line);
  }
  kit.ScreenGotoXY(32, 17);
  SetTextColours(p, 15, 0);
  console.Write(screen::Replicate(kLine, 43));
  kit.ScreenGotoXY(32, 19);
  console.Write(screen::Replicate(kLine, 43));
  std::string answer;
  do {
    kit.ScreenGotoXY(33, 18);
    console.Write("A> ");
    answer = ReadAnswerLine(p);
  } while (answer.empty());

  const TypedAnswer typed = ReadModelAndAccepted(p);
  const bool right = AnswerAccepted(answer, typed.accepted);
  LogAnswer(p, kLogQuestion, Joined(question), answer, right ? Verdict::kRight : Verdict::kWrong);
  kit.WriteAt(36, 20, 3, 0, right ? p.labels.right_verdict : p.labels.wrong_verdict);
  PlayVerdict(p, right);
  // The verdict is seen only while its sound plays; the model answer stays.
  kit.WriteAt(36, 20, 14, 0, std::string(38, ' '));
  kit.WriteAt(36, 20, 15, 0, typed.model);
}

// ---- Type B: the window question ----------------------------------------------------------

void WindowQuestion(Player& p, int count) {
  constexpr int kMaxLines = 12;
  constexpr std::size_t kLineWidth = 70;
  constexpr std::int32_t kModelAnswerMs = 10000;
  auto& kit = p.pc.kit();
  const ColourPair remembered = p.current_colours;
  const int n = std::min(count, kMaxLines);
  std::vector<std::string> lines;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    ReadScriptLine(p);
    m = std::max(m, static_cast<int>(p.script_line.size()));
    lines.push_back(std::string(p.script_line.substr(0, kLineWidth)));
  }
  const int top = 4 + (17 - n) / 2;
  // A line too long for a centred window puts the window at the left edge of the screen.
  const int left = std::max(1, (77 - m) / 2);
  const int bottom = top + n + 6;
  const int right_edge = std::min(80, left + m + 3);
  const bool opened = kit.OpenWindow(left, top, right_edge, bottom, 15, 3, 2);
  for (int i = 1; i <= n; ++i) kit.WriteAt(left + 2, top + 1 + i, 1, 3, lines[i - 1]);

  const int answer_row = top + n + 3;
  std::string answer;
  do {
    kit.WriteAt(left + 2, answer_row, 15, 3, p.labels.answer_prompt);
    kit.CursorOn();
    kit.ScreenGotoXY(left + 11, answer_row);
    SetTextColours(p, 1, 3);
    answer = ReadAnswerLine(p);
  } while (answer.empty());
  kit.CursorOff();

  const TypedAnswer typed = ReadModelAndAccepted(p);
  const bool right = AnswerAccepted(answer, typed.accepted);
  LogAnswer(p, kLogQuestion, Joined(lines), answer, right ? Verdict::kRight : Verdict::kWrong);
  const int verdict_row = top + n + 5;
  kit.WriteAt(left + 2, verdict_row, 1, 3, right ? p.labels.right_verdict : p.labels.wrong_verdict);
  PlayVerdict(p, right);
  const int blanks = std::min(right_edge - left - 1, 38);
  if (blanks > 0) kit.WriteAt(left + 1, verdict_row, 15, 3, std::string(blanks, ' '));
  kit.WriteAt(left + 2, verdict_row, 15, 3, typed.model);
  TimedWait(p, kModelAnswerMs);
  if (opened) kit.CloseWindow();
  SetTextColours(p, remembered.fore, remembered.back);
}

// ---- Types C and K: answers that choose a branch -------------------------------------------

void GoToBranch(Player& p, bool right) {
  // An empty text line moves the writing position one row below the question's line.
  p.script_line.clear();
  WriteTextLine(p);
  RunBranchBlock(p, right);
}

void TypedBranchQuestion(Player& p) {
  auto& kit = p.pc.kit();
  const int x = kit.ScreenWhereX();
  const int y = kit.ScreenWhereY();
  kit.CursorOn();
  std::string answer;
  do {
    kit.ScreenGotoXY(x, y);
    answer = ReadAnswerLine(p);
  } while (answer.empty());
  kit.CursorOff();
  const std::string accepted_line = NextLine(p);
  const bool right = AnswerAccepted(answer, SplitAcceptedAnswers(accepted_line, true));
  LogAnswer(p, kLogQuestion, accepted_line, answer, right ? Verdict::kRight : Verdict::kWrong);
  GoToBranch(p, right);
}

std::string KeyText(std::uint8_t key) {
  if (key >= 32 && key < 127) return std::string(1, static_cast<char>(key));
  return "key " + std::to_string(key);
}

void KeyBranchQuestion(Player& p) {
  auto& kit = p.pc.kit();
  const int x = kit.ScreenWhereX();
  const int y = kit.ScreenWhereY();
  kit.CursorOn();
  kit.ScreenGotoXY(x, y);
  const std::uint8_t key = p.pc.keyboard().GetKey();
  kit.CursorOff();
  const std::string keys_line = NextLine(p);
  const bool right = KeyAccepted(key, SplitAcceptedKeys(keys_line));
  LogAnswer(p, kLogQuestion, keys_line, KeyText(key), right ? Verdict::kRight : Verdict::kWrong);
  GoToBranch(p, right);
}

// ---- Type F: a word typed letter by letter -------------------------------------------------

char Lower(std::uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

void LetterByLetter(Player& p) {
  const NumberPair place = TakeNumberPair(p);
  // A bad attempts number is reported and the limit read before applies; the word is then
  // what follows the row number.
  const std::uint8_t attempts = TakeNumber(p);
  const std::string word = p.script_line.str();
  auto& kit = p.pc.kit();
  auto& console = p.pc.console();
  const int x = kit.ScreenWhereX();
  const int y = kit.ScreenWhereY();
  kit.ScreenGotoXY(place.first, place.second);
  console.Write(std::string(word.size(), '_'));
  kit.ScreenGotoXY(place.first, place.second);
  kit.CursorOn();
  for (char wanted : word) {
    // Keys straight from the keyboard: an extended key is two characters, both counted.
    for (int count = 1;; ++count) {
      const std::uint8_t key = console.ReadKey();
      if (Lower(key) == Lower(static_cast<std::uint8_t>(wanted))) break;
      if (attempts != 0 && count >= attempts) break;
    }
    console.Write(std::string_view(&wanted, 1));
  }
  kit.ScreenGotoXY(x, y);
  kit.CursorOff();
}

}  // namespace

void InlineQuestion(Player& p) {
  const char type = p.script_line.empty() ? '\0' : p.script_line.front();
  const std::size_t comma = p.script_line.find(',');
  if (comma != std::string::npos) TakeFront(p, comma + 1);
  // A missing, bad or negative count is 0.
  const int count = std::max<int>(0, screen::TextToInt(p.script_line).value_or(0));
  switch (type) {
    case 'R':
      PanelQuestion(p, count);
      break;
    case 'B':
      WindowQuestion(p, count);
      break;
    case 'C':
      TypedBranchQuestion(p);
      break;
    case 'K':
      KeyBranchQuestion(p);
      break;
    case 'F':
      LetterByLetter(p);
      break;
    default:
      break;
  }
  p.script_line.clear();
  SetTextColours(p, p.normal_colours.fore, p.normal_colours.back);
}

}  // namespace docenta
