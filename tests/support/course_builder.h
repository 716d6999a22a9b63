#pragma once
// Builders of course files from readable descriptions: configurations, text and compiled
// chapters, menu files. Tests write fixture courses with them into a scratch folder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/configuration_file.h"
#include "script/scramble.h"

namespace docenta::testing {

// A scratch folder that is removed with everything in it when the object goes.
class CourseDir {
 public:
  CourseDir();
  ~CourseDir();
  CourseDir(const CourseDir&) = delete;
  CourseDir& operator=(const CourseDir&) = delete;
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

using ConfigSpec = formats::CourseConfiguration;
// The course configuration, as its writer lays it out in the 41-byte record.
std::string ConfigBytes(const ConfigSpec& spec);

// Length byte and text, padded with zero bytes to field_size (text cut to field_size - 1).
std::string LengthPrefixed(const std::string& text, std::size_t field_size);

// A text chapter: the lines joined with CR LF, the last one ended too.
std::string TextChapter(const std::vector<std::string>& lines);

struct CompiledBlock {
  std::int32_t question = 0;
  std::int32_t continue_at = 0;
  std::vector<std::int32_t> answers;
};

struct CompiledChapterSpec {
  std::vector<std::string> lines;  // a byte 156 may stand in a line for a stored blank
  // Data stored plainly right after the line of that index (menu, quiz or test data).
  std::map<std::size_t, std::string> embedded_after;
  std::vector<std::int32_t> page_table;  // left empty: computed from lines starting with '%'
  bool compute_page_table = true;
  std::vector<CompiledBlock> blocks;  // none: highest block -1
  std::uint8_t scramble_addend = kScrambleAddend;
};
std::string CompiledChapterBytes(const CompiledChapterSpec& spec);
// The byte offset at which line i starts in the compiled file of spec.
std::int32_t CompiledLineOffset(const CompiledChapterSpec& spec, std::size_t line);

struct MenuEntry {
  std::string item;
  std::string chapter;
};
struct MenuSpec {
  std::string heading = "Contents";
  std::string title;
  std::string subtitle;
  std::uint8_t heading_fore = 15, heading_back = 1, screen_back = 1;
  std::uint8_t high_fore = 15, high_back = 4, norm_fore = 7, norm_back = 1, frame_fore = 12;
  std::uint8_t frame_style = 1;
  std::vector<MenuEntry> entries;
  std::string tag = "MNU";
};
// The menu file; without the header it is the form embedded in a compiled chapter.
std::string MenuFileBytes(const MenuSpec& spec, bool with_header = true);

}  // namespace docenta::testing
