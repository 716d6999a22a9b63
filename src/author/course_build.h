#pragma once
// Building a course folder: every file the player reads, from course.toml and the chapter
// sources beside it. Everything is built in memory first; only a complete course is written.
#include <toml++/toml.h>

#include <map>
#include <string>
#include <vector>

#include "author/file_kinds.h"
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
  toml::table toml;
  std::vector<ChapterSource> chapters;
  std::vector<std::string> music;   // .MUS text files, converted like chapters
  std::vector<std::string> copies;  // paths copied byte for byte
};

// Reads course.toml and the chapter sources of folder (SourceError on the first problem).
CourseSource LoadCourseSource(const std::string& folder);
// A TOML file of course-file descriptions on its own (what inspect prints).
toml::table LoadTomlFile(const std::string& path);

// Output file name -> bytes, in name order.
using BuiltFiles = std::map<std::string, std::string>;
BuiltFiles BuildDataFiles(const toml::table& toml, const std::string& toml_file,
                          const BuildSettings& settings);
BuiltFiles BuildCourse(const CourseSource& source, const BuildOptions& options);
void WriteBuiltFiles(const BuiltFiles& files, const std::string& out_folder);

// The case-insensitive match of a DOS name part and extension among built files and in folder.
const std::string* FindBuilt(const BuiltFiles& files, const std::string& file_name);

// What a compiled chapter carries of the data file file_name (whose bytes are given): the
// record after the file's kind tag, as long as the record runs. A file of another kind or a
// record outside its format is a SourceError at the chapter's line.
std::string EmbeddedRecord(formats::EmbeddedKind kind, const std::string& bytes,
                           const std::string& file_name, const std::string& chapter_file, int line);

}  // namespace docenta::author
