/*
 * Formats judged answers and scores as JSON and appends them to the results log.
 * ResultsLogWritable tries the path once at start-up; after that AppendResult stamps each record
 * with the current time, has ResultLine build the text and writes it. No stream is kept between
 * records.
 */
#include "app/native/results_file.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "screen/cp437.h"

namespace docenta {
namespace {

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The text takes 20 characters and a terminating null, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

bool ResultsLogWritable(const std::string& path, std::ostream& err) {
  // Append mode creates an absent file and leaves existing lines untouched, so the trial opening
  // does no harm to earlier results.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) return true;
  err << "docplay: cannot write the results log " << path << "; no results are kept\n";
  return false;
}

std::string ResultLine(const ResultRecord& record, const std::string& utc_time) {
  nlohmann::json line;
  line["time"] = utc_time;
  line["course"] = screen::Cp437ToUtf8(record.course);
  line["chapter"] = screen::Cp437ToUtf8(record.chapter);
  line["kind"] = record.kind;
  std::visit(
      [&line](const auto& what) {
        using What = std::decay_t<decltype(what)>;
        if constexpr (std::is_same_v<What, JudgedAnswer>) {
          line["item"] = screen::Cp437ToUtf8(what.item);
          line["answer"] = screen::Cp437ToUtf8(what.answer);
          // An answer without a verdict is written as null, which keeps it distinct from false.
          line["right"] = what.right ? nlohmann::json(*what.right) : nlohmann::json(nullptr);
        } else {
          line["total"] = what.total;
          line["wrong"] = what.wrong;
          line["score"] = what.score ? nlohmann::json(*what.score) : nlohmann::json(nullptr);
        }
      },
      record.what);
  // Without an indent argument dump gives a single line, with line breaks inside strings escaped.
  // It throws on text that is not UTF-8, hence the conversions from CP437 above.
  return line.dump();
}

void AppendResult(const std::string& path, const ResultRecord& record) {
  // Opened anew for each record and closed on return, so a finished line does not wait in a buffer
  // for the course to end.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << ResultLine(record, UtcNow()) << '\n';
}

}  // namespace docenta
