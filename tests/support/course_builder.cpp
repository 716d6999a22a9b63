#include "support/course_builder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace docenta::testing {
namespace {

void PutInt16(std::string& out, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

void PutInt32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::string Tag(const std::string& tag) { return LengthPrefixed(tag, 4); }

}  // namespace

CourseDir::CourseDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "docenta-course-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

CourseDir::~CourseDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void CourseDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::string CourseDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string LengthPrefixed(const std::string& text, std::size_t field_size) {
  std::string field = text.substr(0, field_size - 1);
  std::string out(1, static_cast<char>(field.size()));
  out += field;
  out.resize(field_size, '\0');
  return out;
}

std::string ConfigBytes(const ConfigSpec& spec) {
  std::string out;
  out.push_back(static_cast<char>(spec.normal_fore));
  out.push_back(static_cast<char>(spec.normal_back));
  out.push_back(static_cast<char>(spec.highlight_fore));
  out.push_back(static_cast<char>(spec.highlight_back));
  out += LengthPrefixed(spec.start_chapter, 9);
  out += LengthPrefixed(spec.help_name, 9);
  out += LengthPrefixed(spec.hyper_name, 9);
  out += LengthPrefixed(spec.screens_name, 9);
  out.push_back('\0');
  return out;
}

std::string TextChapter(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::int32_t CompiledLineOffset(const CompiledChapterSpec& spec, std::size_t line) {
  std::int64_t offset = 1100;
  for (std::size_t i = 0; i < line && i < spec.lines.size(); ++i) {
    offset += static_cast<std::int64_t>(spec.lines[i].size()) + 1;
    if (auto it = spec.embedded_after.find(i); it != spec.embedded_after.end()) {
      offset += static_cast<std::int64_t>(it->second.size());
    }
  }
  return static_cast<std::int32_t>(offset);
}

std::string CompiledChapterBytes(const CompiledChapterSpec& spec) {
  std::vector<std::int32_t> pages = spec.page_table;
  if (spec.compute_page_table && pages.empty()) {
    for (std::size_t i = 0; i < spec.lines.size(); ++i) {
      const auto& l = spec.lines[i];
      if (!l.empty() && (l[0] == '%' || static_cast<unsigned char>(l[0]) == 136)) {
        pages.push_back(CompiledLineOffset(spec, i + 1));
      }
    }
  }
  std::string out = Tag("CHP");
  out.push_back(static_cast<char>(pages.size()));
  for (auto p : pages) PutInt32(out, p);
  PutInt16(out, static_cast<std::int16_t>(static_cast<int>(spec.blocks.size()) - 1));
  for (const auto& b : spec.blocks) PutInt32(out, b.question);
  for (const auto& b : spec.blocks) PutInt32(out, b.continue_at);
  for (const auto& b : spec.blocks) {
    out.push_back(static_cast<char>(b.answers.size()));
    for (auto a : b.answers) PutInt32(out, a);
  }
  if (out.size() > 1100) throw std::runtime_error("compiled header longer than 1100 bytes");
  out.resize(1100, '\0');
  for (std::size_t i = 0; i < spec.lines.size(); ++i) {
    std::string line = spec.lines[i];
    line.push_back(static_cast<char>(234));
    for (char c : line) {
      out.push_back(static_cast<char>(static_cast<std::uint8_t>(c) - spec.scramble_addend));
    }
    if (auto it = spec.embedded_after.find(i); it != spec.embedded_after.end()) out += it->second;
  }
  return out;
}

std::string MenuFileBytes(const MenuSpec& spec, bool with_header) {
  std::string out;
  if (with_header) out += Tag(spec.tag);
  out.push_back(static_cast<char>(spec.entries.size()));
  out += LengthPrefixed(spec.heading, 41);
  out += LengthPrefixed(spec.title, 41);
  out += LengthPrefixed(spec.subtitle, 41);
  for (std::uint8_t b :
       {spec.heading_fore, spec.heading_back, spec.screen_back, spec.high_fore, spec.high_back,
        spec.norm_fore, spec.norm_back, spec.frame_fore, spec.frame_style}) {
    out.push_back(static_cast<char>(b));
  }
  for (const auto& e : spec.entries) {
    out += LengthPrefixed(e.item, 31);
    out += LengthPrefixed(e.chapter, 13);
  }
  return out;
}

}  // namespace docenta::testing
