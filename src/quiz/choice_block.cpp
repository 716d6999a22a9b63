/*
 * Runs multiple-choice blocks: it asks and goes to the chosen answer's lines, returns to the
 * question, or moves past the block. A text chapter is searched for marker lines, while a compiled
 * one jumps to positions held in p.tables. In the compiled form the block is found through
 * p.current_block, which Ask sets and the other actions rely on.
 */
#include "quiz/choice_block.h"

#include <algorithm>
#include <string>
#include <vector>

#include "quiz/chapter_search.h"
#include "quiz/letter_choice.h"
#include "quiz/results_log.h"
#include "quiz/status_line.h"
#include "script/arguments.h"
#include "script/chapter_file.h"
#include "script/chapter_loop.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

constexpr int kMaxChoices = 6;
constexpr std::size_t kChoiceWidth = 70;

// The entry of the current block in a compiled chapter's table, or nothing (after the format
// message, the chapter ending) when the table has no such block.
const CompiledTables::Block* CurrentBlockEntry(Player& p) {
  const int block = p.current_block;
  // The number comes from the chapter, so it is checked before it indexes the table.
  if (block >= CompiledTables::kBlocks || block > p.tables.highest_block) {
    ReportBadFormat(p);
    p.end_of_chapter = true;
    return nullptr;
  }
  return &p.tables.blocks[block];
}

void GoToAnswer(Player& p, int choice) {
  if (!p.chapter_is_compiled) {
    // The search only goes forward, so a line such as "@2" has to come after the question.
    SkipPastMarker(p, "@" + std::to_string(choice));
    return;
  }
  const auto* entry = CurrentBlockEntry(p);
  if (entry == nullptr) return;
  if (choice > entry->answer_count) {
    // The table has no place for this choice: reading on from anywhere would be a guess.
    ReportBadFormat(p);
    p.end_of_chapter = true;
    return;
  }
  // Choices count from 1, so answers[1] belongs to A.
  SeekChapter(p, entry->answers[choice]);
}

void Ask(Player& p) {
  const NumberPair numbers = TakeNumberPair(p);
  p.current_block = numbers.first;
  // A count of 0 still reads one choice line, and 9 reads six.
  const int k = std::clamp<int>(numbers.second, 1, kMaxChoices);
  std::vector<std::string> choices;
  for (int i = 0; i < k; ++i) {
    ReadScriptLine(p);
    choices.push_back(std::string(p.script_line.substr(0, kChoiceWidth)));
  }
  std::vector<ChoiceLabel> labels;
  auto& kit = p.pc.kit();
  for (int i = 1; i <= k; ++i) {
    // The choices end on row 23 whatever their number: four take rows 20 to 23.
    const int row = 24 - k + (i - 1);
    labels.push_back({3, row, std::string(" ") + static_cast<char>('A' + i - 1) + "."});
    kit.WriteAt(7, row, p.current_colours.fore, p.current_colours.back, choices[i - 1]);
  }
  WriteStatusLine(p, kChoiceStatusText);
  const LetterChoiceUse use{'f', ColourPair{0, 7}, std::nullopt, false};
  const int taken = LetterChoice(p, labels, 1, use).item;
  // The item taken counts from 1, the list of choices from 0.
  LogAnswer(p, kLogChoice, "block " + std::to_string(p.current_block), choices[taken - 1],
            Verdict::kNone);
  GoToAnswer(p, taken);
}

void ToQuestion(Player& p) {
  if (!p.chapter_is_compiled) {
    // The question may lie behind the reader, so the search starts again from the beginning.
    RewindChapter(p);
    SkipPastMarker(p, "@Q" + p.script_line.str());
    return;
  }
  if (const auto* entry = CurrentBlockEntry(p)) SeekChapter(p, entry->question);
}

void PastBlock(Player& p) {
  if (!p.chapter_is_compiled) {
    // There is no rewind here: the search goes on from the current line.
    SkipPastMarker(p, "@C" + p.script_line.str());
    return;
  }
  if (const auto* entry = CurrentBlockEntry(p)) SeekChapter(p, entry->continue_at);
}

}  // namespace

void MultipleChoiceCommand(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'A':
      Ask(p);
      break;
    case 'L':
      ToQuestion(p);
      break;
    case 'C':
      PastBlock(p);
      break;
    // Other letters do nothing further.
    default:
      break;
  }
}

}  // namespace docenta
