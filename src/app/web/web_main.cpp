// The web player's program: no command line and no program file to check. The page puts the
// course's files into the folder, then starts the course; the run's end, its results and its
// screen go back to the page.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/native/results_file.h"
#include "app/native/resume_state.h"
#include "app/play_course.h"
#include "host/web/web_host.h"
#include "screen/course_folder.h"
#include "screen/cp437.h"
#include "screen/text_helpers.h"

extern "C" {
// Implemented by the page (web/docplay_library.js).
void docplay_js_result(const char* json_line);
void docplay_js_report(const char* message);
void docplay_js_chapter(const char* name);
void docplay_js_place(const char* record_text);
void docplay_js_utc_time(char* out, int capacity);
}

namespace {

docenta::screen::InMemoryCourseFolder& Folder() {
  static docenta::screen::InMemoryCourseFolder folder;
  return folder;
}

std::unique_ptr<docenta::host::WebHost>& CurrentHost() {
  static std::unique_ptr<docenta::host::WebHost> host;
  return host;
}

std::string UtcTime() {
  std::array<char, 32> text{};
  docplay_js_utc_time(text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void docplay_put_file(const char* name, const std::uint8_t* bytes, int size) {
  Folder().Put(name, std::vector<std::uint8_t>(bytes, bytes + (size > 0 ? size : 0)));
}

// Plays the course of the configuration config_name from the folder; returns the exit status.
// has_seed: seed fixes the random orders, as --seed does. kept_place: the place the page kept
// (its own storage, or the learning management system's suspend data); empty for none. The
// new place goes back to the page at each chapter change and at the end.
EMSCRIPTEN_KEEPALIVE int docplay_play(const char* config_name, int has_seed, std::uint32_t seed,
                                      int mono, const char* kept_place) {
  using namespace docenta;
  PlayerOptions options;
  options.allow_shell = false;
  options.monochrome = mono != 0;
  options.program_path = "docplay";
  if (has_seed != 0) options.seed = seed;
  options.course_name = screen::BaseName(config_name);
  options.results = [](const ResultRecord& record) {
    docplay_js_result(ResultLine(record, UtcTime()).c_str());
  };
  options.chapter_started = [](const std::string& chapter) {
    docplay_js_chapter(screen::Cp437ToUtf8(chapter).c_str());
  };
  std::string place_problem;
  if (kept_place != nullptr && *kept_place != '\0') {
    options.resume_from = DecodeResumeRecord(kept_place, place_problem);
    if (!options.resume_from)
      docplay_js_report(("the kept place is not used: " + place_problem).c_str());
  }
  options.keep_place = [](const ResumeRecord& record) {
    docplay_js_place(EncodeResumeRecord(record).c_str());
  };
  CurrentHost() = std::make_unique<host::WebHost>(options.monochrome);
  const CourseEnd end = PlayCourse(*CurrentHost(), options, Folder(), std::string(config_name));
  for (const std::string& report : end.reports) docplay_js_report(report.c_str());
  return end.exit_status;
}

// The screen as the headless dump gives it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* docplay_screen_json() {
  static std::string json;
  json = CurrentHost() ? CurrentHost()->ScreenJson() : std::string("null");
  return json.c_str();
}

}  // extern "C"
