#include "quiz/results_log.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "screen/cp437.h"
#include "screen/text_helpers.h"
#include "script/player.h"

namespace docenta {
namespace {

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

nlohmann::json Line(Player& p, std::string_view kind) {
  nlohmann::json line;
  line["time"] = UtcNow();
  line["course"] = screen::Cp437ToUtf8(p.options.course_name);
  line["chapter"] = screen::Cp437ToUtf8(screen::BaseName(p.chapter.name));
  line["kind"] = std::string(kind);
  return line;
}

// A line that cannot be written is lost quietly: the learner's course goes on.
void Append(const Player& p, const nlohmann::json& line) {
  std::ofstream out(p.options.results_log, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
}

}  // namespace

bool ResultsLogWritable(const std::string& path, std::ostream& err) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) return true;
  err << "docplay: cannot write the results log " << path << "; no results are kept\n";
  return false;
}

void LogAnswer(Player& p, std::string_view kind, std::string_view item, std::string_view answer,
               Verdict verdict) {
  if (p.options.results_log.empty()) return;
  nlohmann::json line = Line(p, kind);
  line["item"] = screen::Cp437ToUtf8(item);
  line["answer"] = screen::Cp437ToUtf8(answer);
  if (verdict == Verdict::kNone) {
    line["right"] = nullptr;
  } else {
    line["right"] = verdict == Verdict::kRight;
  }
  Append(p, line);
}

void LogResults(Player& p, std::string_view kind, int total, int wrong, std::optional<int> score) {
  if (p.options.results_log.empty()) return;
  nlohmann::json line = Line(p, kind);
  line["total"] = total;
  line["wrong"] = wrong;
  if (score) {
    line["score"] = *score;
  } else {
    line["score"] = nullptr;
  }
  Append(p, line);
}

}  // namespace docenta
