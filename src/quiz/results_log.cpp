/*
 * Turns judged answers and final scores into records stamped with course, chapter and kind, and
 * passes them to the receiver in the options. Without a receiver both entry points return before
 * building anything.
 */
#include "quiz/results_log.h"

#include <string>
#include <utility>

#include "screen/text_helpers.h"
#include "script/player.h"
#include "script/result_record.h"

namespace docenta {
namespace {

void Hand(const Player& p, std::string_view kind, std::variant<JudgedAnswer, ScoreLine> what) {
  ResultRecord record;
  record.course = p.options.course_name;
  record.chapter = screen::BaseName(p.chapter.name);
  record.kind = std::string(kind);
  record.what = std::move(what);
  // Called unchecked, so every caller must first make sure that a receiver is set.
  p.options.results(record);
}

}  // namespace

void LogAnswer(Player& p, std::string_view kind, std::string_view item, std::string_view answer,
               Verdict verdict) {
  if (!p.options.results) return;
  JudgedAnswer judged{std::string(item), std::string(answer), std::nullopt};
  // Verdict::kNone leaves right empty, which keeps an unjudged choice distinct from a wrong
  // answer.
  if (verdict != Verdict::kNone) judged.right = verdict == Verdict::kRight;
  Hand(p, kind, std::move(judged));
}

void LogResults(Player& p, std::string_view kind, int total, int wrong, std::optional<int> score) {
  if (!p.options.results) return;
  Hand(p, kind, ScoreLine{total, wrong, score});
}

}  // namespace docenta
