#pragma once
// docplay --resume: where a learner's place in a course is kept between runs, one small JSON
// file per course under $XDG_STATE_HOME/docenta/ (~/.local/state/docenta/ without it).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "script/resume_record.h"

namespace docenta {

// The folder of the state files: $XDG_STATE_HOME/docenta when that is an absolute path, else
// $HOME/.local/state/docenta; nothing when neither can be had.
std::optional<std::filesystem::path> StateFolder();

class ResumeStore {
 public:
  // The file of the course of configuration course_name played from course_folder: the
  // name, and a checksum of the folder's absolute path so that two courses of one name do
  // not share a place.
  ResumeStore(std::filesystem::path state_folder, const std::string& course_name,
              const std::filesystem::path& course_folder);

  const std::filesystem::path& file() const { return file_; }

  // The place kept last; nothing when none is kept. A damaged or foreign file gives nothing
  // and a line on err, and is written over at the next chapter change.
  std::optional<ResumeRecord> Load(std::ostream& err) const;

  // Written whole or not at all (a temporary file renamed over it). A failure is not the
  // learner's business while the course runs: it is noted for problems().
  void Keep(const ResumeRecord& record);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Note(const std::string& problem);

  std::filesystem::path file_;
  std::vector<std::string> problems_;
};

}  // namespace docenta
