/*
 * Turns readable descriptions of course files into their bytes and owns the scratch folder that
 * tests write them to. Apart from text chapters, which are joined here, the builders hand a
 * formats record to the formats writers, which lay out the bytes. A compiled chapter needs its
 * line offsets before it can be written, because its page table stores them.
 */
#include "support/course_builder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "formats/compiled_chapter.h"
#include "formats/configuration_file.h"
#include "formats/menu_file.h"

namespace docenta::testing {

CourseDir::CourseDir() {
  // mkdtemp fills in the six X characters in place, so the template has to be a writable string
  // that can become path_ afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "docenta-course-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

CourseDir::~CourseDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void CourseDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This also catches a failed open, since the stream stays in its failed state through the write.
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string CourseDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string LengthPrefixed(const std::string& text, std::size_t field_size) {
  formats::Bytes out;
  formats::PutLengthPrefixed(out, text, field_size);
  return out;
}

std::string ConfigBytes(const ConfigSpec& spec) { return formats::WriteConfiguration(spec); }

std::string TextChapter(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

namespace {

// Carries only the lines and their embedded data. The page table and blocks are left to
// CompiledChapterBytes, so offsets can be asked for while those are still being worked out.
formats::CompiledChapter CompiledRecord(const CompiledChapterSpec& spec) {
  formats::CompiledChapter c;
  for (std::size_t i = 0; i < spec.lines.size(); ++i) {
    formats::CompiledLine line{spec.lines[i], {}};
    if (auto it = spec.embedded_after.find(i); it != spec.embedded_after.end()) {
      line.embedded = it->second;
    }
    c.lines.push_back(std::move(line));
  }
  return c;
}

}  // namespace

std::int32_t CompiledLineOffset(const CompiledChapterSpec& spec, std::size_t line) {
  const formats::CompiledChapter c = CompiledRecord(spec);
  const auto offsets = formats::CompiledLineOffsets(c);
  if (line < offsets.size()) return offsets[line];
  // An index past the last line gives the end of the line data. Lines start at 1100 and each takes
  // its text, one more byte and its embedded data: "Hi" and "%" end at 1100 + 3 + 2 = 1105.
  std::int64_t end = 1100;
  for (const auto& l : c.lines)
    end += static_cast<std::int64_t>(l.text.size() + 1 + l.embedded.size());
  return static_cast<std::int32_t>(end);
}

std::string CompiledChapterBytes(const CompiledChapterSpec& spec) {
  formats::CompiledChapter c = CompiledRecord(spec);
  c.page_table = spec.page_table;
  // A page table given in the spec wins. Otherwise each marker line adds the offset of the line
  // after it, or the end of the line data when the marker is last.
  if (spec.compute_page_table && c.page_table.empty()) {
    for (std::size_t i = 0; i < spec.lines.size(); ++i) {
      const auto& l = spec.lines[i];
      // The cast matters where char is signed: a stored byte 136 would then be negative and never
      // match.
      if (!l.empty() && (l[0] == '%' || static_cast<unsigned char>(l[0]) == 136)) {
        c.page_table.push_back(CompiledLineOffset(spec, i + 1));
      }
    }
  }
  for (const auto& b : spec.blocks) c.blocks.push_back({b.question, b.continue_at, b.answers});
  try {
    return formats::WriteCompiledChapterUnchecked(c, spec.scramble_addend);
  } catch (const formats::FormatError& e) {
    throw std::runtime_error(e.what());
  }
}

std::string MenuFileBytes(const MenuSpec& spec, bool with_header) {
  formats::MenuDefinition m;
  m.heading = spec.heading;
  m.title = spec.title;
  m.subtitle = spec.subtitle;
  m.heading_fore = spec.heading_fore;
  m.heading_back = spec.heading_back;
  m.screen_back = spec.screen_back;
  m.high_fore = spec.high_fore;
  m.high_back = spec.high_back;
  m.norm_fore = spec.norm_fore;
  m.norm_back = spec.norm_back;
  m.frame_fore = spec.frame_fore;
  m.frame_style = spec.frame_style;
  for (const auto& e : spec.entries) m.entries.push_back({e.item, e.chapter});
  return (with_header ? LengthPrefixed(spec.tag, 4) : std::string()) +
         formats::WriteMenuUnchecked(m, "");
}

}  // namespace docenta::testing
