#include "author/course_build.h"

#include <algorithm>
#include <filesystem>

#include "author/atomic_write.h"
#include "author/chapter_compiler.h"
#include "author/source_error.h"
#include "author/source_text.h"
#include "author/toml_fields.h"
#include "formats/byte_io.h"
#include "formats/embedded_data.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const toml::table& entry, const std::string& file) {
  const TomlFields f(entry, file);
  const std::string name = f.RequiredText("name", 8);
  if (name.empty()) f.Fail("name", "is empty");
  return name;
}

// Which known sections course.toml may hold besides the file kinds.
constexpr const char* kOtherKeys[] = {"copy", "compiled"};

}  // namespace

toml::table LoadTomlFile(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  try {
    return toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    throw SourceError(path, static_cast<int>(e.source().begin.line), std::string(e.description()));
  }
}

CourseSource LoadCourseSource(const std::string& folder) {
  CourseSource s;
  s.folder = folder;
  s.toml_file = (fs::path(folder) / "course.toml").string();
  if (!fs::exists(s.toml_file))
    throw SourceError(s.toml_file, 0, "is missing: not a course folder");
  s.toml = LoadTomlFile(s.toml_file);
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file()) entries.push_back(e.path());
  }
  std::sort(entries.begin(), entries.end());
  for (const auto& path : entries) {
    const std::string extension = screen::UpperText(path.extension().string());
    if (extension == ".CHP") {
      const std::string file = path.string();
      s.chapters.push_back(
          {path.stem().string(), file, ChapterSourceLines(ReadWholeFile(file), file)});
    } else if (extension == ".MUS") {
      s.music.push_back(path.string());
    } else if (extension == ".VOI") {
      s.copies.push_back(path.string());
    }
  }
  if (const toml::array* copy = s.toml.get_as<toml::array>("copy")) {
    for (const toml::node& n : *copy) {
      const auto* name = n.as_string();
      if (!name) throw SourceError(s.toml_file, LineOf(n), "copy: names of files, in quotes");
      const fs::path path = fs::path(folder) / name->get();
      if (!fs::is_regular_file(path)) {
        throw SourceError(s.toml_file, LineOf(n), "copy: there is no file " + name->get());
      }
      s.copies.push_back(path.string());
    }
  }
  return s;
}

const std::string* FindBuilt(const BuiltFiles& files, const std::string& file_name) {
  const std::string wanted = screen::UpperText(file_name);
  for (const auto& [name, bytes] : files) {
    if (screen::UpperText(name) == wanted) return &bytes;
  }
  return nullptr;
}

std::string EmbeddedRecord(formats::EmbeddedKind kind, const std::string& bytes,
                           const std::string& file_name, const std::string& chapter_file,
                           int line) {
  if (!formats::HasKindTag(bytes, formats::EmbeddedTag(kind))) {
    throw SourceError(chapter_file, line,
                      file_name + " is not a " + formats::EmbeddedTag(kind) + " file");
  }
  try {
    const std::string body = bytes.substr(4);
    return body.substr(0, formats::EmbeddedLength(kind, body));
  } catch (const formats::FormatError& e) {
    throw SourceError(chapter_file, line, file_name + ": " + e.what());
  }
}

BuiltFiles BuildDataFiles(const toml::table& toml, const std::string& toml_file,
                          const BuildSettings& settings) {
  BuiltFiles out;
  for (const auto& [key, node] : toml) {
    bool known = std::any_of(std::begin(kOtherKeys), std::end(kOtherKeys),
                             [&](const char* k) { return key.str() == k; });
    for (const auto& kind : DataFileKinds()) known = known || key.str() == kind.key;
    if (!known) {
      throw SourceError(toml_file, LineOf(node),
                        "\"" + std::string(key.str()) + "\" is not a section this docenta knows");
    }
  }
  for (const auto& kind : DataFileKinds()) {
    const toml::node* node = toml.get(kind.key);
    if (!node) continue;
    std::vector<const toml::table*> entries;
    if (kind.single) {
      if (!node->is_table())
        throw SourceError(toml_file, LineOf(*node),
                          std::string("[") + kind.key + "] must be a table");
      entries.push_back(node->as_table());
    } else {
      const toml::array* list = node->as_array();
      if (!list)
        throw SourceError(toml_file, LineOf(*node),
                          std::string("use [[") + kind.key + "]] for each file");
      for (const toml::node& e : *list) {
        if (!e.is_table())
          throw SourceError(toml_file, LineOf(e),
                            std::string("use [[") + kind.key + "]] for each file");
        entries.push_back(e.as_table());
      }
    }
    for (const toml::table* entry : entries) {
      const std::string file_name = NameOf(*entry, toml_file) + kind.extension;
      if (FindBuilt(out, file_name)) {
        throw SourceError(toml_file, LineOf(*entry), "a second description of " + file_name);
      }
      try {
        if (entry->get("bytes")) {
          out[file_name] = TomlFields(*entry, toml_file).Hex("bytes");
          continue;
        }
        out[file_name] = kind.from_toml(*entry, toml_file, settings);
      } catch (const formats::FormatError& e) {
        throw SourceError(toml_file, LineOf(*entry), e.what());
      }
    }
  }
  return out;
}

BuiltFiles BuildCourse(const CourseSource& source, const BuildOptions& options) {
  BuildSettings settings;
  settings.scramble_addend = options.scramble_addend;
  BuiltFiles out = BuildDataFiles(source.toml, source.toml_file, settings);
  for (const std::string& path : source.copies) {
    out[fs::path(path).filename().string()] = ReadWholeFile(path);
  }
  for (const std::string& path : source.music) {
    out[fs::path(path).filename().string()] =
        JoinDosLines(ChapterSourceLines(ReadWholeFile(path), path));
  }
  // The data a compiled chapter carries: the built file of that name, or a file in the folder.
  const auto embedded = [&](const std::string& chapter_file) {
    return [&, chapter_file](formats::EmbeddedKind kind, const std::string& name, int line) {
      const std::string file_name = screen::BaseName(name) + formats::EmbeddedExtension(kind);
      std::string bytes;
      if (const std::string* built = FindBuilt(out, file_name)) {
        bytes = *built;
      } else if (const auto found = fs::path(source.folder) / file_name; fs::exists(found)) {
        bytes = ReadWholeFile(found.string());
      } else {
        throw SourceError(chapter_file, line,
                          "names " + file_name + ", which the course does not have");
      }
      return EmbeddedRecord(kind, bytes, file_name, chapter_file, line);
    };
  };
  std::vector<std::string> always_compiled;
  if (const toml::array* list = source.toml.get_as<toml::array>("compiled")) {
    for (const toml::node& n : *list) {
      const auto* name = n.as_string();
      if (!name)
        throw SourceError(source.toml_file, LineOf(n), "compiled: chapter names, in quotes");
      always_compiled.push_back(screen::UpperText(name->get()));
    }
  }
  for (const ChapterSource& chapter : source.chapters) {
    const bool compile =
        options.compiled || std::find(always_compiled.begin(), always_compiled.end(),
                                      screen::UpperText(chapter.name)) != always_compiled.end();
    if (compile) {
      const formats::CompiledChapter compiled =
          CompileChapter(chapter.lines, chapter.file, embedded(chapter.file));
      out[chapter.name + ".bin"] = formats::WriteCompiledChapter(compiled, options.scramble_addend);
    } else {
      for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
        if (chapter.lines[i].find_first_of("\r\n\x1A") != std::string::npos) {
          throw SourceError(chapter.file, static_cast<int>(i) + 1,
                            "the glyph of the byte 10, 13 or 26 ends the line in a text chapter; "
                            "only a compiled chapter can show it");
        }
        if (chapter.lines[i].size() > 255) {
          throw SourceError(chapter.file, static_cast<int>(i) + 1,
                            "a line of " + std::to_string(chapter.lines[i].size()) +
                                " characters; the player reads at most 255");
        }
      }
      out[chapter.name + ".chp"] = JoinDosLines(chapter.lines);
    }
  }
  return out;
}

void WriteBuiltFiles(const BuiltFiles& files, const std::string& out_folder) {
  std::error_code ec;
  fs::create_directories(out_folder, ec);
  if (!fs::is_directory(out_folder)) throw SourceError(out_folder, 0, "cannot be made a folder");
  for (const auto& [name, bytes] : files) {
    WriteFileAtomically((fs::path(out_folder) / name).string(), bytes);
  }
}

}  // namespace docenta::author
