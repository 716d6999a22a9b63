#pragma once
// The teacher's results log (--results FILE): one JSON line per judged answer and per results
// screen, appended to the file. Off unless the option names a file.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace docenta {

struct Player;

// What kind of exercise a line is about.
inline constexpr std::string_view kLogQuestion = "question";
inline constexpr std::string_view kLogChoice = "choice";
inline constexpr std::string_view kLogQuiz = "quiz";
inline constexpr std::string_view kLogTest = "test";

// Checked once at start-up: false (and a line on err) when the file cannot be appended to.
bool ResultsLogWritable(const std::string& path, std::ostream& err);

// item and answer are screen text (code page 437). A choice has no right answer: right is
// then left out as null.
enum class Verdict { kWrong, kRight, kNone };
void LogAnswer(Player& p, std::string_view kind, std::string_view item, std::string_view answer,
               Verdict verdict);
// A total of 0 has no score: it is written as null.
void LogResults(Player& p, std::string_view kind, int total, int wrong, std::optional<int> score);

}  // namespace docenta
