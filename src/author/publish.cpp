/*
 * Packs a course's files into one HTML page by filling a slot in the player page with JSON.
 * Publish finds the player page, loads the course, either by building it from its sources or by
 * reading a finished folder, and writes the page that PublishedPage returns. The files travel in a
 * map from name to bytes, which ConfigOf searches for the one configuration and PublishedPage
 * encodes as Base64.
 */
#include "author/publish.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "author/atomic_write.h"
#include "author/course_build.h"
#include "author/course_check.h"
#include "author/source_error.h"
#include "author/source_text.h"
#include "host/native_course_folder.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// The page's slot: a JSON script element that holds null in the empty player.
constexpr std::string_view kSlotStart = R"(<script type="application/json" id="docplay-course">)";
// Together with kSlotStart this must match the player page character for character, or
// PublishedPage does not find the slot.
constexpr std::string_view kSlotEmpty = "null";

// Lower case, so that "COURSE.CNF" and "course.cnf" are recognised alike.
std::string Extension(const std::string& name) {
  return screen::LowerText(fs::path(name).extension().string());
}

// Three bytes become four digits of six bits; a shorter rest is filled up with "=". "Man" gives
// "TWFu" and "Ma" gives "TWE=".
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for an input shorter than two
  // bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep a byte above 127 from being sign-extended, where char is signed, and setting
    // the higher bits of v.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) text.push_back(kDigits[(v >> shift) & 63]);
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    text.push_back(kDigits[(v >> 18) & 63]);
    text.push_back(kDigits[(v >> 12) & 63]);
    text.push_back(two ? kDigits[(v >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

// Exactly one configuration is needed, since its name is stored in the page as the course to play.
// With several, the message lists them.
std::string ConfigOf(const std::map<std::string, std::string>& files, const std::string& dir) {
  std::vector<std::string> configs;
  for (const auto& [name, bytes] : files) {
    if (Extension(name) == ".cnf") configs.push_back(name);
  }
  if (configs.empty()) throw SourceError(dir, 0, "no course configuration (.cnf) to publish");
  if (configs.size() > 1) {
    std::string names;
    for (const std::string& name : configs) names += (names.empty() ? "" : ", ") + name;
    throw SourceError(dir, 0, "more than one course configuration to publish: " + names);
  }
  return fs::path(configs.front()).stem().string();
}

}  // namespace

PublishedCourse LoadPublishedCourse(const std::string& dir) {
  PublishedCourse course;
  if (fs::is_regular_file(fs::path(dir) / "course.toml")) {
    // Built in memory as docenta build builds it; a course with errors is not published.
    CheckReport report = CheckCourse(dir, CheckOptions{});
    // The first error stands for all of them; the message names the command that shows the rest.
    if (!report.errors.empty()) {
      throw SourceError(
          report.errors.front().file, report.errors.front().line,
          report.errors.front().message + " (docenta check " + dir + " lists every problem)");
    }
    for (auto& [name, bytes] : report.built) course.files.emplace(name, std::move(bytes));
  } else {
    if (!fs::is_directory(dir)) throw SourceError(dir, 0, "not a folder");
    // Read as the player reads it: nothing outside the folder, no symlink leading out.
    host::NativeCourseFolder folder(dir);
    for (const std::string& name : folder.List()) {
      const std::string extension = Extension(name);
      // Web pages are left out, otherwise a page published into this folder earlier would be
      // packed into the next one.
      if (extension == ".html" || extension == ".htm") continue;
      const screen::OpenedFile file = folder.Open(name);
      // A file that cannot be opened is left out without a message; if it was the configuration,
      // ConfigOf reports that none is there.
      if (!file.ok()) continue;
      course.files.emplace(name, std::string(file.bytes->begin(), file.bytes->end()));
    }
  }
  course.config = ConfigOf(course.files, dir);
  return course;
}

std::string PublishedPage(const std::string& player_page, const PublishedCourse& course) {
  const std::string empty_slot = std::string(kSlotStart) + std::string(kSlotEmpty);
  // The last match is taken, so the same text earlier in the page, for instance inside a script,
  // is left as it is. A page that already holds a course has no "null" there and is refused.
  const std::size_t at = player_page.rfind(empty_slot);
  if (at == std::string::npos) {
    throw SourceError("", 0, "the player page has no empty course slot (is it a published page?)");
  }
  nlohmann::ordered_json files = nlohmann::ordered_json::object();
  // JSON strings must be valid UTF-8 and course files are arbitrary bytes, hence the Base64.
  for (const auto& [name, bytes] : course.files) files[name] = Base64(bytes);
  nlohmann::ordered_json slot;
  slot["config"] = course.config;
  slot["files"] = std::move(files);
  // Inside a script element "</" could end it: JSON lets the slash be escaped.
  std::string json = slot.dump();
  // The replacement is three characters long, so the search goes on after it. Base64 has no "<",
  // so a match can come only from a file name or the configuration's name. A JSON parser reads the
  // escaped slash as a plain one.
  for (std::size_t pos = 0; (pos = json.find("</", pos)) != std::string::npos; pos += 3) {
    json.replace(pos, 2, "<\\/");
  }
  std::string page = player_page;
  // Just the four characters of "null" are replaced; the script element around them stays.
  page.replace(at + kSlotStart.size(), kSlotEmpty.size(), json);
  return page;
}

// The folder of the programs comes first, so a page in the build tree wins over an installed one.
// For programs in /usr/bin the second place is /usr/share/docenta.
std::optional<std::string> FindPlayerPage(const std::string& program_folder) {
  const fs::path folder(program_folder);
  for (const fs::path& candidate :
       {folder / "docplay.html", folder.parent_path() / "share" / "docenta" / "docplay.html"}) {
    std::error_code ec;
    // With an error code instead of exceptions, a place that cannot be examined counts as not
    // having the page.
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::string RequirePlayerPage(const std::string& program_folder) {
  const std::optional<std::string> player = FindPlayerPage(program_folder);
  if (!player) {
    throw SourceError(program_folder, 0,
                      "the player page docplay.html is not installed here nor in ../share/docenta "
                      "(the build makes it when emscripten is installed)");
  }
  return *player;
}

// The player page is looked for first, so that a missing one is reported before a course is built
// for nothing. The output is written last, after every step that can refuse the course. The size
// printed is that of the whole page, player included.
int Publish(const std::string& dir, const std::string& out_path, const std::string& program_folder,
            std::ostream& out) {
  const std::string player = RequirePlayerPage(program_folder);
  const PublishedCourse course = LoadPublishedCourse(dir);
  const std::string target = out_path.empty() ? course.config + ".html" : out_path;
  const std::string page = PublishedPage(ReadWholeFile(player), course);
  WriteFileAtomically(target, page);
  out << target << " (" << page.size() << " bytes: " << course.files.size()
      << " course files, configuration " << course.config << ")\n";
  return 0;
}

}  // namespace docenta::author
