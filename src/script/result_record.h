#pragma once
// One line of the teacher's results log as the course gives it: what was judged, or a score.
// The program that keeps the log adds the time and writes it.
#include <optional>
#include <string>
#include <variant>

namespace docenta {

struct JudgedAnswer {
  std::string item;           // code page 437
  std::string answer;         // code page 437
  std::optional<bool> right;  // nothing: a choice, which has no right answer
};

struct ScoreLine {
  int total = 0;
  int wrong = 0;
  std::optional<int> score;  // nothing when there was nothing to score
};

struct ResultRecord {
  std::string course;   // the configuration's name, code page 437
  std::string chapter;  // the chapter's name part, code page 437
  std::string kind;     // question, choice, quiz or test
  std::variant<JudgedAnswer, ScoreLine> what;
};

}  // namespace docenta
