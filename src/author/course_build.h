#pragma once
// Building a course folder: every file the player reads, from course.toml and the chapter
// sources beside it. Everything is built in memory first, every problem of the sources
// collected on the way; only a complete course is written.
#include <toml++/toml.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "author/file_kinds.h"
#include "author/finding.h"
#include "formats/embedded_data.h"

namespace docenta::author {

struct BuildOptions {
  bool compiled = false;  // chapters as .bin instead of .chp
  std::uint8_t scramble_addend = 107;
};

struct ChapterSource {
  std::string name;                // the file name part, as the folder spells it
  std::string file;                // path, for messages
  std::vector<std::string> lines;  // code page 437
};

struct CourseSource {
  std::string folder;
  std::string toml_file;
  bool toml_read = false;  // false: course.toml is missing or could not be read
  toml::table toml;
  std::vector<ChapterSource> chapters;
  // Chapters whose source could not be read (their problem is among the errors): they exist,
  // so that nothing else is reported as missing because of them.
  std::vector<std::string> unreadable_chapters;
  std::map<std::string, std::string> music;   // output name -> its converted bytes
  std::map<std::string, std::string> copies;  // output name -> bytes, copied as they are
};

// Reads course.toml and the sources of folder; every problem is added to errors and the
// reading goes on with the rest.
CourseSource LoadCourseSource(const std::string& folder, std::vector<Finding>& errors);
// A TOML file of course-file descriptions (course.toml, or what inspect prints) read from
// inside folder, limited before the parser sees it. Throws SourceError.
toml::table LoadTomlFile(const std::string& path, const std::string& folder);

// Output file name -> bytes, in name order.
using BuiltFiles = std::map<std::string, std::string>;

struct BuildResult {
  BuiltFiles files;
  std::vector<Finding> errors;
  // Every file the sources describe, upper-cased, built or not: a broken description is one
  // error, not one more for every command that names its file.
  std::set<std::string> described;
};

BuildResult BuildDataFiles(const toml::table& toml, const std::string& toml_file,
                           const BuildSettings& settings);
BuildResult BuildCourse(const CourseSource& source, const BuildOptions& options);
// The files, or a SourceError with the first problem, for callers that stop at one.
BuiltFiles FilesOrFirstError(BuildResult result);

// The case-insensitive match of a DOS name part and extension among built files and in folder.
const std::string* FindBuilt(const BuiltFiles& files, const std::string& file_name);

// What a compiled chapter carries of the data file file_name (whose bytes are given): the
// record after the file's kind tag, as long as the record runs. A file of another kind or a
// record outside its format is a SourceError at the chapter's line.
std::string EmbeddedRecord(formats::EmbeddedKind kind, const std::string& bytes,
                           const std::string& file_name, const std::string& chapter_file, int line);

}  // namespace docenta::author
