/*
 * Keeps one course's place in one small JSON file. The constructor settles the file's name, Load
 * reads the place at the start of a run, and Keep replaces it whenever a new one is handed over.
 * Load explains a bad file on the stream it is given, while Keep collects its failures in
 * problems_ so that the course can run on.
 */
#include "app/resume_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/resume_course.h"
#include "app/resume_state.h"
#include "screen/text_helpers.h"

namespace docenta {
namespace {

// A state file is a few hundred bytes; anything much larger is not ours.
constexpr std::uintmax_t kStateFileMaxBytes = 64 * 1024;

}  // namespace

std::optional<std::filesystem::path> StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is passed over, as it would make the place depend on the current
  // directory.
  if (state != nullptr && std::filesystem::path(state).is_absolute())
    return std::filesystem::path(state) / "docenta";
  const char* home = std::getenv("HOME");
  if (home != nullptr && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "state" / "docenta";
  return std::nullopt;
}

ResumeStore::ResumeStore(std::filesystem::path state_folder, const std::string& course_name,
                         const std::filesystem::path& course_folder) {
  std::error_code error;
  std::filesystem::path where = std::filesystem::absolute(course_folder, error);
  if (error) where = course_folder;
  // Course names that differ only in case share one file.
  std::string name = screen::LowerText(screen::BaseName(course_name));
  // A name part of the course file keeps its characters; only a path separator cannot stand.
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  // The path is tidied as text, so /a/./b and /a/b give the same eight digits; symbolic links are
  // not followed.
  file_ = std::move(state_folder) /
          (name + "-" + TextChecksum(where.lexically_normal().string()).substr(0, 8) + ".json");
}

std::optional<ResumeRecord> ResumeStore::Load(std::ostream& err) const {
  std::error_code error;
  // A missing file is the usual first run and gives no message.
  if (!std::filesystem::exists(file_, error)) return std::nullopt;
  std::string problem;
  // Checked before reading, so that an oversized file is never loaded into memory.
  const auto size = std::filesystem::file_size(file_, error);
  if (error) {
    problem = error.message();
  } else if (size > kStateFileMaxBytes) {
    problem = "it is too large to be one";
  } else {
    std::ifstream in(file_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened arrives here with its fail bit set and an empty text.
    if (!in.good() && !in.eof()) {
      problem = "it cannot be read";
    } else if (auto record = DecodeResumeRecord(text, problem)) {
      return record;
    }
  }
  err << "docplay: " << file_.string() << " is not a kept place of this course (" << problem
      << "): the course starts from the beginning\n";
  return std::nullopt;
}

void ResumeStore::Note(const std::string& problem) {
  // Each chapter change tries again; the learner's report needs the problem once.
  if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end())
    problems_.push_back(problem);
}

void ResumeStore::Keep(const ResumeRecord& record) {
  std::error_code error;
  // The error is not looked at here: without the folder the temporary file cannot be opened, and
  // that is noted below.
  std::filesystem::create_directories(file_.parent_path(), error);
  // In the same folder, because a rename cannot cross file systems; the process number keeps two
  // running players apart.
  const std::filesystem::path temp =
      file_.parent_path() / ("." + file_.filename().string() + "." + std::to_string(getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << EncodeResumeRecord(record) << '\n';
    // Closed before the test so that a failure while flushing, such as a full disk, is seen.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, error);
      Note(file_.string() + " cannot be written: the place is not kept");
      return;
    }
  }
  std::filesystem::rename(temp, file_, error);
  if (error) {
    // Copied first, since the removal below overwrites error.
    const std::string why = error.message();
    std::filesystem::remove(temp, error);
    Note(file_.string() + " cannot be written (" + why + "): the place is not kept");
  }
}

}  // namespace docenta
