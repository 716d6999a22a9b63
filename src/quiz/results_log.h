#pragma once
// The teacher's results log (--results FILE): one record per judged answer and per results
// screen, handed to the program that keeps the log. Off unless the options give a receiver.
#include <optional>
#include <string_view>

namespace docenta {

struct Player;

// What kind of exercise a record is about.
inline constexpr std::string_view kLogQuestion = "question";
inline constexpr std::string_view kLogChoice = "choice";
inline constexpr std::string_view kLogQuiz = "quiz";
inline constexpr std::string_view kLogTest = "test";

// item and answer are screen text (code page 437). A choice has no right answer: right is
// then left out as null.
enum class Verdict { kWrong, kRight, kNone };
void LogAnswer(Player& p, std::string_view kind, std::string_view item, std::string_view answer,
               Verdict verdict);
// A total of 0 has no score: it is written as null.
void LogResults(Player& p, std::string_view kind, int total, int wrong, std::optional<int> score);

}  // namespace docenta
