/*
 * Gathers a course folder into memory and turns it into output files. Loading reads course.toml,
 * then the chapter, music and voice files beside it, then the copies it names. Building makes the
 * described data files first, lays copies and music over them, and takes the chapters last,
 * because a compiled chapter draws records from the files already built. Problems are collected as
 * findings and work goes on with the next item, so a result may hold both files and errors;
 * callers have to look at the errors before they use the files.
 */
#include "author/course_build.h"

#include <algorithm>
#include <filesystem>

#include "author/chapter_compiler.h"
#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"
#include "author/suggest.h"
#include "author/toml_fields.h"
#include "author/toml_source.h"
#include "formats/byte_io.h"
#include "formats/embedded_data.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// Which known sections course.toml may hold besides the file kinds.
constexpr const char* kOtherKeys[] = {"copy", "compiled", "check", "lms"};

// The fourth field, the code, stays empty: codes belong to warnings, and these are errors.
void Add(std::vector<Finding>& errors, const SourceError& e) {
  errors.push_back({e.file(), e.line(), e.message(), ""});
}

// The name an entry gives its file, when it gives a readable one.
std::string NameOf(const toml::table& entry, const std::string& file) {
  return TomlFields(entry, file).RequiredDosName("name");
}

}  // namespace

toml::table LoadTomlFile(const std::string& path, const std::string& folder) {
  return ParseAuthorToml(ReadSourceFile(folder, path, kMostTomlBytes), path);
}

CourseSource LoadCourseSource(const std::string& folder, std::vector<Finding>& errors) {
  CourseSource s;
  s.folder = folder;
  s.toml_file = (fs::path(folder) / "course.toml").string();
  std::error_code ec;
  // symlink_status does not follow a link, so a link that leads nowhere counts as present here and
  // is left to the reading function to report.
  if (!fs::exists(fs::symlink_status(s.toml_file, ec))) {
    errors.push_back({s.toml_file, 0, "is missing: not a course folder", ""});
    return s;
  }
  try {
    s.toml = LoadTomlFile(s.toml_file, folder);
    // Set after the parse has succeeded. If it failed, toml stays empty, and the folder's other
    // files are still read for their own problems.
    s.toml_read = true;
  } catch (const SourceError& e) {
    Add(errors, e);
  }
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_directory(ec)) entries.push_back(e.path());
  }
  // A directory gives its entries in no fixed order; sorting makes the order of chapters and
  // messages the same on each run.
  std::sort(entries.begin(), entries.end());
  for (const auto& path : entries) {
    const std::string extension = screen::UpperText(path.extension().string());
    const std::string file = path.string();
    try {
      if (extension == ".CHP") {
        const std::string name = path.stem().string();
        // The name is checked before the chapter is noted below, so a badly named chapter is
        // neither a chapter nor an unreadable one.
        if (const auto problem = DosNameProblem(name, "the chapter name")) {
          throw SourceError(file, 0, *problem + ": the player finds a chapter by that name");
        }
        // The name is entered before reading and taken out again after success. If reading or
        // conversion throws, the last step is skipped and the name stays, which is how the check
        // knows that the chapter exists.
        s.unreadable_chapters.push_back(name);
        s.chapters.push_back({name, file, ChapterSourceLines(ReadSourceFile(folder, file), file)});
        s.unreadable_chapters.pop_back();
      } else if (extension == ".MUS") {
        // Music goes through the same line conversion as chapters, while voice files below are
        // taken byte for byte. Both keep the name as the folder spells it.
        s.music[path.filename().string()] =
            JoinDosLines(ChapterSourceLines(ReadSourceFile(folder, file), file));
      } else if (extension == ".VOI") {
        s.copies[path.filename().string()] = ReadSourceFile(folder, file);
      }
    } catch (const SourceError& e) {
      Add(errors, e);
    }
  }
  if (const toml::array* copy = s.toml.get_as<toml::array>("copy")) {
    for (const toml::node& n : *copy) {
      const auto* name = n.as_string();
      if (!name) {
        errors.push_back({s.toml_file, LineOf(n), "copy: names of files, in quotes", ""});
        continue;
      }
      // Ruled out before a path is formed, so that a name with folders in it cannot reach past the
      // course folder.
      if (!IsPlainFileName(name->get())) {
        errors.push_back({s.toml_file, LineOf(n),
                          "copy: \"" + name->get() +
                              "\" is not a plain file name; copies come only from the course "
                              "folder itself",
                          ""});
        continue;
      }
      const fs::path path = fs::path(folder) / name->get();
      if (!fs::exists(fs::symlink_status(path, ec))) {
        errors.push_back({s.toml_file, LineOf(n), "copy: there is no file " + name->get(), ""});
        continue;
      }
      try {
        s.copies[name->get()] = ReadSourceFile(folder, path.string());
      } catch (const SourceError& e) {
        errors.push_back(
            {s.toml_file, LineOf(n), "copy: " + e.Format(e.file(), 0, e.message()), ""});
      }
    }
  }
  return s;
}

// The search ignores case, while the map itself does not: "INTRO.MUS" finds "intro.mus". The
// pointer leads into the map and is good only while that entry stays; null means no such file.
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
  // The tag has to match before the first four bytes are cut off. EmbeddedLength then says how
  // much of the rest is the record, and bytes after it are not carried along.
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

BuildResult BuildDataFiles(const toml::table& toml, const std::string& toml_file,
                           const BuildSettings& settings) {
  BuildResult out;
  for (const auto& [key, node] : toml) {
    const std::string_view section = key.str();
    bool known = std::any_of(std::begin(kOtherKeys), std::end(kOtherKeys),
                             [section](const char* k) { return section == k; });
    // A section is known if it is one of the other keys or the key of a file kind. An unknown one
    // becomes an error but does not stop the known sections from being built.
    for (const auto& kind : DataFileKinds()) known = known || key.str() == kind.key;
    if (!known) {
      std::vector<std::string> sections(std::begin(kOtherKeys), std::end(kOtherKeys));
      for (const auto& kind : DataFileKinds()) sections.push_back(kind.key);
      out.errors.push_back({toml_file, LineOf(node),
                            "\"" + std::string(key.str()) +
                                "\" is not a section this docenta knows" +
                                DidYouMean(std::string(key.str()), sections),
                            ""});
    }
  }
  for (const auto& kind : DataFileKinds()) {
    const toml::node* node = toml.get(kind.key);
    if (!node) continue;
    std::vector<const toml::table*> entries;
    // A single kind is one table and the others are lists of tables. Both end up in entries, so
    // the loop below treats them alike.
    if (kind.single) {
      if (!node->is_table()) {
        out.errors.push_back(
            {toml_file, LineOf(*node), std::string("[") + kind.key + "] must be a table", ""});
        continue;
      }
      entries.push_back(node->as_table());
    } else {
      const toml::array* list = node->as_array();
      if (!list) {
        out.errors.push_back(
            {toml_file, LineOf(*node), std::string("use [[") + kind.key + "]] for each file", ""});
        continue;
      }
      for (const toml::node& e : *list) {
        if (e.is_table()) {
          entries.push_back(e.as_table());
        } else {
          out.errors.push_back(
              {toml_file, LineOf(e), std::string("use [[") + kind.key + "]] for each file", ""});
        }
      }
    }
    for (const toml::table* entry : entries) {
      try {
        const std::string file_name = NameOf(*entry, toml_file) + kind.extension;
        if (out.described.count(screen::UpperText(file_name))) {
          throw SourceError(toml_file, LineOf(*entry), "a second description of " + file_name);
        }
        // Entered before the file is built, so a description that fails afterwards still counts as
        // described. Names are compared in capitals: "Intro" and "INTRO" of one kind are a second
        // description.
        out.described.insert(screen::UpperText(file_name));
        try {
          // A bytes key gives the whole file in hexadecimal and passes by the kind's own
          // converter, along with the other fields of the entry.
          if (entry->get("bytes")) {
            out.files[file_name] = TomlFields(*entry, toml_file).Hex("bytes");
          } else {
            out.files[file_name] = kind.from_toml(*entry, toml_file, settings);
          }
        } catch (const formats::FormatError& e) {
          // The inner catch gives a format problem the line of its entry; the outer one records
          // it, and the loop goes on with the next entry.
          throw SourceError(toml_file, LineOf(*entry), e.what());
        }
      } catch (const SourceError& e) {
        Add(out.errors, e);
      }
    }
  }
  return out;
}

BuildResult BuildCourse(const CourseSource& source, const BuildOptions& options) {
  BuildSettings settings;
  settings.scramble_addend = options.scramble_addend;
  BuildResult out = BuildDataFiles(source.toml, source.toml_file, settings);
  // Assignment replaces what is there: under an equal name a copy takes the place of a described
  // file, and music that of a copy.
  for (const auto& [name, bytes] : source.copies) out.files[name] = bytes;
  for (const auto& [name, bytes] : source.music) out.files[name] = bytes;
  // The data a compiled chapter carries: the built file of that name, or a copied one.
  const auto embedded = [&](const std::string& chapter_file) {
    // The inner function keeps its own copy of chapter_file, because it is used after the call
    // that made it has returned. The built files it refers to directly, so it finds what was put
    // there before the chapter is compiled.
    return [&, chapter_file](formats::EmbeddedKind kind, const std::string& name, int line) {
      const std::string file_name = screen::BaseName(name) + formats::EmbeddedExtension(kind);
      const std::string* bytes = FindBuilt(out.files, file_name);
      if (!bytes) {
        if (out.described.count(screen::UpperText(file_name))) {
          // Its own description is broken, and says so already.
          throw SourceError(chapter_file, line, "");
        }
        throw SourceError(chapter_file, line,
                          "names " + file_name + ", which the course does not have");
      }
      return EmbeddedRecord(kind, *bytes, file_name, chapter_file, line);
    };
  };
  std::vector<std::string> always_compiled;
  if (const toml::array* list = source.toml.get_as<toml::array>("compiled")) {
    for (const toml::node& n : *list) {
      const auto* name = n.as_string();
      if (!name) {
        out.errors.push_back(
            {source.toml_file, LineOf(n), "compiled: chapter names, in quotes", ""});
        continue;
      }
      always_compiled.push_back(screen::UpperText(name->get()));
    }
  }
  for (const ChapterSource& chapter : source.chapters) {
    // Either the option compiles the whole course, or the compiled list in course.toml names this
    // chapter; the names there are compared in capitals.
    const bool compile =
        options.compiled || std::find(always_compiled.begin(), always_compiled.end(),
                                      screen::UpperText(chapter.name)) != always_compiled.end();
    try {
      if (compile) {
        const formats::CompiledChapter compiled =
            CompileChapter(chapter.lines, chapter.file, embedded(chapter.file));
        out.files[chapter.name + ".bin"] =
            formats::WriteCompiledChapter(compiled, options.scramble_addend);
        continue;
      }
      // These two limits hold for text chapters. A compiled one has left the loop body by now, as
      // its lines are not told apart by line ends.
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
      out.files[chapter.name + ".chp"] = JoinDosLines(chapter.lines);
    } catch (const SourceError& e) {
      if (!e.message().empty()) Add(out.errors, e);
    }
  }
  return out;
}

// Sorting first makes the reported problem the first in the sorted order and not the first that
// happened to be found. The result is taken by value, so its files can be moved out.
BuiltFiles FilesOrFirstError(BuildResult result) {
  if (!result.errors.empty()) {
    SortFindings(result.errors, true);
    const Finding& f = result.errors.front();
    throw SourceError(f.file, f.line, f.message);
  }
  return std::move(result.files);
}

}  // namespace docenta::author
