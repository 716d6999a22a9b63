#pragma once
// Runs docplay headless on a fixture course and reads back its dump and trace.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/course_builder.h"

namespace docenta::testing {

struct Dump {
  std::vector<std::string> text;   // 25 rows, UTF-8
  std::vector<std::string> chars;  // 25 rows of 80 bytes (decoded from the hex)
  std::vector<std::string> attrs;  // 25 rows of 80 bytes
  int cursor_x = 0, cursor_y = 0;
  bool cursor_visible = false;
  std::int64_t time_ms = 0;
  int exit = -1;
  std::string stopped;

  // 1-based, as the screen counts.
  std::uint8_t Char(int x, int y) const;
  std::uint8_t Attr(int x, int y) const;
  std::string Row(int y) const { return text.at(y - 1); }        // UTF-8, 80 glyphs
  std::string RowBytes(int y) const { return chars.at(y - 1); }  // code page 437
  // The code page 437 bytes of row y from column x, n cells long.
  std::string Bytes(int x, int y, int n) const { return chars.at(y - 1).substr(x - 1, n); }
  // Whether the text (UTF-8) stands anywhere on the screen.
  bool Shows(const std::string& glyphs) const;
};

struct RunResult {
  int status = -1;  // exit status of docplay
  Dump dump;
  std::vector<nlohmann::json> trace;
  std::string output;  // what docplay wrote to standard output and error
};

struct RunOptions {
  std::vector<std::string> extra_args;  // before the configuration name
  std::string subfolder{};              // run in this folder of the course dir (empty: itself)
  std::string program = DOCPLAY_PATH;
};

// The dump file's JSON, as docplay writes it.
Dump ParseDump(const std::string& dump_text);

// Runs `docplay --headless --keys KEYS --dump ... --trace ... [extra] CONFIG` in dir.
RunResult RunHeadless(const CourseDir& dir, const std::string& config, const std::string& keys,
                      const RunOptions& options = {});

// The trace events of one kind ("tone", "off", "bell", ...), in order.
std::vector<nlohmann::json> TraceEvents(const RunResult& run, const std::string& kind);

// Runs a course of one text chapter (START.chp, default configuration COURSE.cnf).
RunResult RunTextChapter(const std::vector<std::string>& lines, const std::string& keys = "",
                         const RunOptions& options = {});

}  // namespace docenta::testing
