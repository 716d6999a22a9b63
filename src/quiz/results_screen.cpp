/*
 * Closes an exercise: practice just clears the screen, while other modes log the result, note it
 * in the resume state and show it. The score from 0 to 10 sets the height and colour of a bar and
 * selects two of the twelve comments. A comment is either text to write or a sound reference,
 * which is run as a script command through the script line.
 */
#include "quiz/results_screen.h"

#include <algorithm>
#include <string>

#include "display/results_picture.h"
#include "quiz/results_log.h"
#include "script/arguments.h"
#include "script/command_families.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr char kBarBlock = '\xDB';  // █
constexpr std::int32_t kResultsWaitMs = 50000;

struct Band {
  int upper;  // comment numbers, 1-based
  int lower;
};

// Every score from 0 to 10 has a band; 5, the lowest pass, gets comments 7 and 8.
Band BandOf(int score) {
  if (score == 0) return {1, 2};
  if (score <= 2) return {3, 4};
  if (score <= 4) return {5, 6};
  if (score <= 6) return {7, 8};
  if (score <= 9) return {9, 10};
  return {11, 12};
}

bool IsSoundReference(const FixedString<20>& comment) {
  return !comment.empty() && comment.front() == '#';
}

// The file name of a sound reference goes to the script line, where #P and #V read it.
void PutReferenceName(Player& p, const FixedString<20>& comment) {
  // Drops the # and the kind letter; a reference without a name gives an empty line.
  p.script_line = comment.size() > 2 ? comment.substr(2) : std::string_view();
}

void UpperComment(Player& p, const FixedString<20>& comment) {
  if (!IsSoundReference(comment)) {
    p.pc.kit().WriteAt(40, 7, 14, 0, comment);
    return;
  }
  PutReferenceName(p, comment);
  // A lone # has no kind letter, and a letter other than V or P plays nothing.
  const char kind = comment.size() > 1 ? comment[1] : '\0';
  if (kind == 'V') RunFamily(p, 'V');
  if (kind == 'P') RunFamily(p, 'P');
}

// The lower comment plays a voice whatever its kind letter.
void LowerComment(Player& p, const FixedString<20>& comment) {
  if (!IsSoundReference(comment)) {
    p.pc.kit().WriteAt(40, 22, 14, 0, comment);
    return;
  }
  PutReferenceName(p, comment);
  RunFamily(p, 'V');
}

}  // namespace

std::optional<int> ResultScore(int total, int wrong) {
  if (total <= 0) return std::nullopt;
  const int right = total - wrong;
  // Tenths of right answers in whole numbers, halves rounded up: 3 right of 4 is (60 + 4) / 8 = 8.
  return std::clamp((20 * right + total) / (2 * total), 0, 10);
}

void ShowResults(Player& p, int total, int wrong) {
  auto& kit = p.pc.kit();
  SetTextColours(p, 14, 0);
  p.pc.console().ClrScr();
  p.script_line = "* * *  TEST  RESULTS  * * *";
  ShowTitleBar(p);
  DrawResultsPicture(p);
  kit.DrawBox(40, 9, 62, 20, 15, 0, 2);
  // The scale runs from 100 on row 10 down to 10 on row 19, level with the bar's blocks, which are
  // stacked upwards from row 19.
  for (int i = 1; i <= 10; ++i) kit.WriteAt(41, 9 + i, 15, 0, std::to_string(110 - 10 * i));
  const std::optional<int> score = ResultScore(total, wrong);
  // Without a score the frame and scale stay empty and no comment appears, but the wait below
  // still applies.
  if (score) {
    const bool pass = *score >= 5;
    const std::uint8_t face = pass ? 2 : 4;
    const std::uint8_t side = pass ? 10 : 12;
    for (int i = 1; i <= *score; ++i) {
      kit.WriteAt(45, 20 - i, face, 0, std::string(12, kBarBlock));
      kit.WriteAt(57, 20 - i, side, 0, std::string(4, kBarBlock));
    }
    const Band band = BandOf(*score);
    UpperComment(p, p.result_comments[band.upper - 1]);
    LowerComment(p, p.result_comments[band.lower - 1]);
    if (*score == 10) CorrectTune(p);
  }
  TimedWait(p, kResultsWaitMs);
}

void EndExercise(Player& p, std::string_view kind, bool practice, int total, int wrong) {
  if (practice) {
    p.pc.console().ClrScr();
    return;
  }
  // Logged and noted before the screen is shown, so the result is already recorded during the long
  // wait.
  LogResults(p, kind, total, wrong, ResultScore(total, wrong));
  NoteResultSoFar(p.resume, {p.resume.chapter, std::string(kind), total, wrong});
  ShowResults(p, total, wrong);
}

}  // namespace docenta
