/*
 * Runs the docenta command line: parses the arguments, calls the function of the chosen command
 * and turns the outcome into an exit status. 0 means done, 1 a failure or a course with errors,
 * and 2 arguments that could not be parsed; play passes on the player's own status. The command
 * functions report most failures by throwing, and RunDocenta prints the message in one place.
 * build and play share one path that has all files ready in memory before it writes. Colours and
 * scramble addends are range-checked in parsing, so the functions narrow them to bytes directly.
 */
#include "author/cli.h"

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <sstream>

#include "author/atomic_write.h"
#include "author/chapter_compiler.h"
#include "author/compiled_source.h"
#include "author/course_build.h"
#include "author/course_check.h"
#include "author/file_kinds.h"
#include "author/new_course.h"
#include "author/output_folder.h"
#include "author/publish.h"
#include "author/scorm_package.h"
#include "author/source_error.h"
#include "author/source_files.h"
#include "author/source_text.h"
#include "author/toml_fields.h"
#include "docenta_version.h"
#include "formats/compiled_chapter.h"
#include "formats/configuration_file.h"
#include "formats/embedded_data.h"
#include "host/native_course_folder.h"
#include "screen/text_helpers.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;

// The link in /proc names the running executable however it was started; if it cannot be read,
// argv0 is made absolute against the current folder. The result is an absolute path, which Play
// needs because its child changes folder before starting docplay.
std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0);
  return self.parent_path().string();
}

void PrintFindings(const CheckReport& report, std::ostream& out) {
  for (const auto& f : report.errors) out << "error: " << f.Text() << "\n";
  for (const auto& f : report.warnings) out << "warning: " << f.Text() << "\n";
}

// Builds in memory and writes the files; the output folder when done, or nothing when the
// sources have errors (printed, every one of them, to err).
std::optional<std::string> BuildInto(const std::string& source, const std::string& out_folder,
                                     const BuildOptions& options, std::ostream& out,
                                     std::ostream& err) {
  BuiltFiles files;
  std::string target = out_folder;
  std::error_code ec;
  // With ec a missing path does not throw here. It is no regular file either, so it takes the
  // folder branch and is left to CheckCourse.
  if (fs::is_regular_file(fs::symlink_status(source, ec))) {
    // One TOML file of course-file descriptions, as inspect prints them.
    BuildSettings settings;
    settings.scramble_addend = options.scramble_addend;
    const std::string folder = fs::path(source).parent_path().empty()
                                   ? std::string(".")
                                   : fs::path(source).parent_path().string();
    files = FilesOrFirstError(BuildDataFiles(LoadTomlFile(source, folder), source, settings));
    if (target.empty()) target = ".";
    // Writing would destroy the source if a described file had its name and landed in its folder.
    // Two folders that each lead inside the other are the same one.
    if (files.count(fs::path(source).filename().string()) && LeadsInside(folder, target) &&
        LeadsInside(target, folder)) {
      throw SourceError(source, 0, "would be written over by the file it describes");
    }
    WriteBuiltFiles(files, target, "");
  } else {
    CheckOptions check;
    check.build = options;
    CheckReport report = CheckCourse(source, check);
    PrintFindings(report, err);
    // Warnings are printed but do not stop the build. One error does, before WriteBuiltFiles is
    // reached, so the output folder keeps what it had.
    if (!report.errors.empty()) {
      err << "docenta: " << report.errors.size()
          << (report.errors.size() == 1 ? " error" : " errors") << ": nothing was written\n";
      return std::nullopt;
    }
    // The check has already built the files, so they are taken over instead of being built again.
    files = std::move(report.built);
    if (target.empty()) target = (fs::path(source) / "play").string();
    WriteBuiltFiles(files, target, source);
  }
  for (const auto& [name, bytes] : files) {
    out << (fs::path(target) / name).string() << " (" << bytes.size() << " bytes)\n";
  }
  return target;
}

int Build(const std::string& source, const std::string& out_folder, bool compiled, int scramble,
          std::ostream& out, std::ostream& err) {
  BuildOptions options;
  options.compiled = compiled;
  options.scramble_addend = static_cast<std::uint8_t>(scramble);
  // An empty result means that the errors are already printed; failures that throw pass through to
  // RunDocenta.
  return BuildInto(source, out_folder, options, out, err) ? 0 : 1;
}

// Builds the course into DIR/play and runs the docplay beside docenta there, in the terminal.
int Play(const std::string& source, const std::string& chapter, const char* argv0,
         std::ostream& out, std::ostream& err) {
  // The list of written files goes to a local stream that is never printed; findings still reach
  // err.
  std::ostringstream listing;
  const auto target = BuildInto(source, "", BuildOptions{}, listing, err);
  if (!target) return 1;
  std::string config;
  // docplay takes the configuration without its extension: a file course.cnf makes the last
  // argument "course".
  for (const auto& entry : fs::directory_iterator(*target)) {
    if (entry.path().extension() == ".cnf") config = entry.path().stem().string();
  }
  const std::string docplay = (fs::path(ProgramFolder(argv0)) / "docplay").string();
  std::vector<std::string> arguments{docplay};
  if (!chapter.empty()) arguments.insert(arguments.end(), {"--chapter", chapter});
  arguments.push_back(config);
  out.flush();
  const pid_t child = fork();
  if (child < 0) throw SourceError(docplay, 0, "cannot be started");
  if (child == 0) {
    // execv wants an array of pointers ended by a null. They lead into the strings of arguments,
    // so that vector must not change before the call.
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Only the child changes folder, so that docplay starts among the built files; docenta itself
    // stays where it was.
    if (chdir(target->c_str()) == 0) execv(docplay.c_str(), argv.data());
    // Reached only when chdir or execv failed. _exit skips the exit handlers and does not flush
    // the stream buffers copied from the parent, which would print their text twice. The parent
    // reads 127 as a player that never started.
    _exit(127);
  }
  int status = 0;
  // A signal may interrupt the wait; it is taken up again so that the child's status is still
  // collected.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    err << "docenta: " << docplay << " could not be started\n";
    return 1;
  }
  // A player ended by a signal has no exit status of its own, so 1 stands in for it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Starts from the existing file and changes only what was given, so a call with just --normal
// keeps the names and the highlight colours. A new file starts from the defaults of
// CourseConfiguration and needs a first chapter. The file is written last, after the whole result
// has been checked, so a bad argument leaves it as it was.
int Configure(const std::string& name_argument, const std::vector<int>& normal,
              const std::vector<int>& highlight, const std::string& first, const std::string& help,
              const std::string& hyper, const std::string& screens, std::ostream& out) {
  fs::path path(name_argument);
  // += appends rather than replaces: "unit.one" becomes "unit.one.cnf".
  if (path.extension() != ".cnf") path += ".cnf";
  formats::CourseConfiguration c;
  if (fs::exists(path)) {
    const std::string bytes = ReadWholeFile(path.string());
    if (bytes.size() == formats::kOldConfigurationBytes) {
      const auto up = formats::UpgradeOldConfiguration(bytes);
      c = up.config;
      out << path.string()
          << " was a 40-byte configuration of the old format; upgraded to 41 bytes.\n";
      for (const auto& choice : up.choices) out << "  chose: " << choice << "\n";
    } else {
      try {
        c = formats::ParseConfiguration(bytes);
      } catch (const formats::FormatError& e) {
        throw SourceError(path.string(), 0, e.what());
      }
    }
  } else if (first.empty()) {
    throw SourceError(path.string(), 0, "does not exist yet: give its first chapter with --first");
  }
  // An empty value means the option was not given and leaves the field alone. The length is
  // measured after the conversion, where a character is one byte; "é" takes two in UTF-8 and would
  // count double.
  const auto text = [&](const std::string& value, std::string& into, const char* what) {
    if (value.empty()) return;
    const std::string cp437 = Utf8ToCp437(value, what, 0);
    if (cp437.size() > formats::kConfigurationNameCapacity) {
      throw SourceError(what, 0, "\"" + value + "\" is longer than 8 characters");
    }
    into = cp437;
  };
  text(first, c.start_chapter, "--first");
  text(help, c.help_name, "--help-file");
  text(hyper, c.hyper_name, "--hypertext");
  text(screens, c.screens_name, "--screens");
  // The parser accepts exactly two numbers, so the size is 2, or 0 when the option was not given.
  if (normal.size() == 2) {
    c.normal_fore = static_cast<std::uint8_t>(normal[0]);
    c.normal_back = static_cast<std::uint8_t>(normal[1]);
  }
  if (highlight.size() == 2) {
    c.highlight_fore = static_cast<std::uint8_t>(highlight[0]);
    c.highlight_back = static_cast<std::uint8_t>(highlight[1]);
  }
  if (const auto problems = formats::ConfigurationProblems(c); !problems.empty()) {
    throw SourceError(path.string(), 0, problems.front());
  }
  WriteFileAtomically(path.string(), formats::WriteConfiguration(c));
  out << "wrote " << path.string() << ": first chapter " << Cp437ToUtf8Text(c.start_chapter)
      << ", colours " << int(c.normal_fore) << " on " << int(c.normal_back) << " and "
      << int(c.highlight_fore) << " on " << int(c.highlight_back) << "\n";
  return 0;
}

// Everything is compiled in memory and only the finished chapter is written. What is built from
// course.toml for its menus, quizzes and tests is not stored beside it.
int Compile(const std::string& chapter_path, const std::string& output, int scramble,
            bool plain_blanks, std::ostream& out) {
  const std::vector<std::string> lines =
      ChapterSourceLines(ReadWholeFile(chapter_path), chapter_path);
  const fs::path folder = fs::path(chapter_path).parent_path();
  // Menus, quizzes and tests come from the built files beside the chapter, or from a
  // course.toml there.
  BuiltFiles data;
  const std::string folder_name = folder.empty() ? "." : folder.string();
  if (const std::string toml_file = (folder / "course.toml").string(); fs::exists(toml_file)) {
    data = FilesOrFirstError(
        BuildDataFiles(LoadTomlFile(toml_file, folder_name), toml_file, BuildSettings{}));
  }
  // CompileChapter calls this for each line whose command names a data file. The name is reduced
  // to its base and given the extension of its kind. Data built from course.toml goes before a
  // file of the same name in the folder, so an older built file does not hide a change in the
  // sources.
  const EmbeddedSource embedded = [&](formats::EmbeddedKind kind, const std::string& name,
                                      int line) {
    const std::string file_name = screen::BaseName(name) + formats::EmbeddedExtension(kind);
    std::string bytes;
    if (const std::string* built = FindBuilt(data, file_name)) {
      bytes = *built;
    } else if (const auto opened = host::NativeCourseFolder(folder_name).Open(file_name);
               opened.ok()) {
      bytes = formats::BytesOf(*opened.bytes);
    } else {
      throw SourceError(chapter_path, line, "names " + file_name + ", which is missing");
    }
    return EmbeddedRecord(kind, bytes, file_name, chapter_path, line);
  };
  CompileOptions options;
  options.mark_blanks = !plain_blanks;
  const auto compiled = CompileChapter(lines, chapter_path, embedded, options);
  std::string target = output;
  if (target.empty())
    target = (folder / (fs::path(chapter_path).stem().string() + ".bin")).string();
  // The addend comes in only here; CompileChapter works on unscrambled text and its offsets do not
  // depend on it.
  WriteFileAtomically(target,
                      formats::WriteCompiledChapter(compiled, static_cast<std::uint8_t>(scramble)));
  out << "wrote " << target << ": " << compiled.lines.size() << " lines, "
      << compiled.page_table.size() << " pages, " << compiled.blocks.size() << " blocks\n";
  return 0;
}

// Turns the file into a TOML entry, builds that entry back to see whether anything was lost, and
// prints it, with the raw bytes added if so. Warnings go to err, which keeps the printed TOML fit
// to be saved and built.
int Inspect(const std::string& path, int scramble, bool text_only, std::ostream& out,
            std::ostream& err) {
  const std::string bytes = ReadWholeFile(path);
  BuildSettings settings;
  settings.scramble_addend = static_cast<std::uint8_t>(scramble);
  if (text_only) {
    if (!formats::HasKindTag(bytes, "CHP"))
      throw SourceError(path, 0, "--text is for compiled chapters");
    for (const auto& line : CompiledChapterText(bytes, settings.scramble_addend)) {
      out << Cp437ToUtf8Text(line) << "\n";
    }
    return 0;
  }
  const DataFileKind* kind = KindOfFile(path, bytes);
  if (!kind) {
    // A first byte of 3 is taken as the start of a kind tag, and the three characters after it go
    // into the message. The size test comes first so that they exist.
    if (bytes.size() >= 4 && bytes[0] == 3) {
      throw SourceError(path, 0,
                        "a " + bytes.substr(1, 3) + " file, which this docenta cannot show yet");
    }
    // Compared in capitals, so that intro.chp and INTRO.CHP get the same answer.
    if (screen::UpperText(fs::path(path).extension().string()) == ".CHP") {
      throw SourceError(path, 0,
                        "a text chapter, which is text already (docenta compile makes its "
                        "compiled form)");
    }
    throw SourceError(path, 0, "not a course file this docenta knows");
  }
  const std::string name = fs::path(path).stem().string();
  toml::table entry;
  try {
    entry = kind->to_toml(bytes, name, settings);
  } catch (const formats::FormatError& e) {
    // Lines read back with the wrong addend look like garbage, most often an overlong line.
    const std::string_view key = kind->key;
    // key is a string_view so that == compares the text; with plain char pointers it would compare
    // addresses.
    const std::string hint = key == "compiled_chapters" || key == "help" || key == "hypertext"
                                 ? "; if it was scrambled with an addend other than " +
                                       std::to_string(scramble) + ", give that with --scramble"
                                 : "";
    throw SourceError(
        path, 0, std::string(e.what()) + " (offset " + std::to_string(e.offset()) + ")" + hint);
  }
  // Read with the wrong addend, a chapter shows no line end at all; the last byte of one
  // written with line ends says which addend would have found them.
  if (std::string_view(kind->key) == "compiled_chapters" && !bytes.empty()) {
    const auto* text = entry.get_as<std::string>("text");
    // The addend that turns the last byte into the line end byte, modulo 256. With 234 as the line
    // end, a last byte of 127 gives 107; a last byte of 240 gives -6, which the mask makes 250,
    // and 240 + 250 is 234 again modulo 256.
    const int guess =
        (formats::kCompiledLineEndByte - static_cast<std::uint8_t>(bytes.back())) & 0xFF;
    if (text && text->get().empty() && guess != scramble) {
      err << "docenta: " << path << ": no line ends with the scramble addend " << scramble
          << "; its last byte suggests --scramble " << guess << "\n";
    }
  }
  // What the description cannot say (bytes the player does not read, a layout other than the
  // one docenta writes) is kept by giving the file's bytes as well.
  bool exact = false;
  // A description that cannot be built at all throws; exact then stays false and the bytes are
  // added, just as when the result differs.
  try {
    exact = kind->from_toml(entry, path, settings) == bytes;
  } catch (const std::exception&) {
  }
  if (!exact) entry.insert("bytes", HexOf(bytes));
  toml::table root;
  // A single kind is written as one table under its key, the others as an array of tables, even
  // for one entry.
  if (kind->single) {
    root.insert(kind->key, std::move(entry));
  } else {
    root.insert(kind->key, toml::array{std::move(entry)});
  }
  // These lines start with #, a comment in TOML, so the output as a whole can still be read by
  // build.
  out << "# " << path << " as docenta reads it; `docenta build` on this file makes it again.\n";
  if (!exact) {
    out << "# The description does not give back every byte of the file; `bytes` holds them all "
           "and\n"
           "# is what build writes. Remove it to build from the description.\n";
  }
  out << FormatToml(root);
  return 0;
}

// The findings are the result asked for here, so they go to out, whereas a build sends them to
// err. Only errors make the exit status 1; warnings leave it at 0.
int Check(const std::string& folder, bool no_run, std::ostream& out) {
  CheckOptions options;
  options.smoke_run = !no_run;
  const CheckReport report = CheckCourse(folder, options);
  PrintFindings(report, out);
  if (!report.shell_commands.empty()) {
    out << "shell commands (#U), run on the learner's machine:\n";
    for (const auto& f : report.shell_commands) out << "  " << f.Text() << "\n";
  }
  if (!report.smoke_run.empty()) {
    out << "smoke run: " << report.smoke_run.size() << " chapters ran headless with no keys\n";
  }
  out << report.errors.size() << " errors, " << report.warnings.size() << " warnings\n";
  return report.errors.empty() ? 0 : 1;
}

}  // namespace

// The options are bound to the local variables below, which app.parse fills. They must therefore
// live until the parsing is done, and an option that is not given leaves the initial value set
// here.
int RunDocenta(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"docenta: builds, checks and shows the files of a docplay course"};
  // Exactly one command must be given, so the chain of tests at the end finds one to run.
  app.require_subcommand(1);
  app.set_version_flag("--version", ProgramVersionText("docenta"));

  std::string new_folder, new_name;
  auto* cmd_new = app.add_subcommand("new", "Write a small working course to start from");
  cmd_new->add_option("DIR", new_folder, "The folder of the new course")->required();
  cmd_new->add_option(
      "--name", new_name,
      "The course name (configuration), up to 8 characters; default: the folder's name");

  std::string build_source = ".", build_out;
  bool build_compiled = false;
  // compile and inspect start from the same addend, so a chapter made with the defaults can be
  // inspected without --scramble. Change the three together.
  int build_scramble = 107;
  auto* cmd_build = app.add_subcommand("build", "Build every course file from its sources");
  cmd_build->add_option(
      "DIR", build_source,
      "The course folder (holding course.toml), or one TOML file that inspect printed");
  cmd_build->add_option("-o,--output", build_out,
                        "Where the files go (default: DIR/play, or . for a TOML file)");
  cmd_build->add_flag("--compiled", build_compiled,
                      "Compile every chapter (.bin) instead of copying it (.chp)");
  cmd_build->add_option("--scramble", build_scramble, "The scramble addend of compiled chapters")
      ->check(CLI::Range(0, 255));

  std::string publish_dir = ".", publish_out;
  auto* cmd_publish =
      app.add_subcommand("publish", "Put a course into one web page that plays it offline");
  cmd_publish->add_option(
      "DIR", publish_dir,
      "The course source (holding course.toml, built first) or a folder of course files");
  cmd_publish->add_option("-o,--output", publish_out,
                          "The page to write (default: CONFIG.html; CONFIG.zip with --scorm)");
  std::string publish_scorm;
  cmd_publish
      ->add_option("--scorm", publish_scorm,
                   "Write a SCORM package (1.2 or 2004) for a learning management system")
      ->check(CLI::IsMember({"1.2", "2004"}));

  std::string cfg_name, cfg_first, cfg_help, cfg_hyper, cfg_screens;
  std::vector<int> cfg_normal, cfg_highlight;
  auto* cmd_configure = app.add_subcommand(
      "configure", "Write or update a configuration (NAME.cnf); upgrades a 40-byte one");
  cmd_configure->add_option("NAME", cfg_name, "The configuration, with or without .cnf")
      ->required();
  cmd_configure->add_option("--first", cfg_first, "The first chapter");
  cmd_configure->add_option("--normal", cfg_normal, "Normal colours: FORE BACK")
      ->expected(2)
      ->check(CLI::Range(0, 255));
  cmd_configure->add_option("--highlight", cfg_highlight, "Highlight colours: FORE BACK")
      ->expected(2)
      ->check(CLI::Range(0, 255));
  cmd_configure->add_option("--help-file", cfg_help, "Base name of the help file");
  cmd_configure->add_option("--hypertext", cfg_hyper, "Base name of the hypertext file");
  cmd_configure->add_option("--screens", cfg_screens, "Base name of the screens file");

  std::string compile_chapter, compile_out;
  int compile_scramble = 107;
  bool compile_plain = false;
  auto* cmd_compile = app.add_subcommand("compile", "Compile one text chapter into its .bin form");
  // ExistingFile refuses a missing chapter while parsing, which gives status 2 rather than 1.
  cmd_compile->add_option("CHAPTER", compile_chapter, "The .chp source")
      ->required()
      ->check(CLI::ExistingFile);
  cmd_compile->add_option("-o,--output", compile_out,
                          "The compiled file (default: beside it, .bin)");
  cmd_compile
      ->add_option("--scramble", compile_scramble,
                   "The scramble addend (as the player's --scramble)")
      ->check(CLI::Range(0, 255));
  cmd_compile->add_flag("--plain-blanks", compile_plain, "Store blanks as 32 rather than 156");

  std::string inspect_file;
  int inspect_scramble = 107;
  bool inspect_text = false;
  auto* cmd_inspect = app.add_subcommand("inspect", "Show a course file as text (TOML)");
  cmd_inspect->add_option("FILE", inspect_file, "The course file")
      ->required()
      ->check(CLI::ExistingFile);
  cmd_inspect
      ->add_option("--scramble", inspect_scramble, "The scramble addend of a compiled chapter")
      ->check(CLI::Range(0, 255));
  cmd_inspect->add_flag("--text", inspect_text, "A compiled chapter's text form only");

  std::string check_folder = ".", check_docplay;
  bool check_no_run = false;
  auto* cmd_check =
      app.add_subcommand("check", "Find the problems of a course, then run each chapter headless");
  cmd_check->add_option("DIR", check_folder, "The course folder");
  // The chapters run in docenta's own copy of the player; the option stays for older scripts.
  cmd_check->add_option("--docplay", check_docplay, "Ignored: the chapters run in docenta itself");
  cmd_check->add_flag("--no-run", check_no_run, "Do not run the chapters");

  std::string play_folder = ".", play_chapter;
  auto* cmd_play =
      app.add_subcommand("play", "Build the course and start the player on it in the terminal");
  cmd_play->add_option("DIR", play_folder, "The course folder");
  cmd_play->add_option("--chapter", play_chapter, "Start at this chapter");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version; exit prints their text and returns 0. Its
    // various codes for real mistakes all become 2, which keeps them apart from the 1 of a failed
    // command.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  try {
    if (*cmd_new) {
      const std::string name = new_name.empty() ? CourseNameOfFolder(new_folder) : new_name;
      WriteNewCourse(new_folder, name);
      out << "wrote a new course in " << new_folder << ": docenta build " << new_folder
          << ", then run docplay " << name << " in " << new_folder << "/play\n";
      return 0;
    }
    if (*cmd_build) return Build(build_source, build_out, build_compiled, build_scramble, out, err);
    // Must come before the plain publish test, which holds with --scorm too. The dereference rests
    // on the parser, which lets through only "1.2" and "2004".
    if (*cmd_publish && !publish_scorm.empty())
      return PublishScorm(publish_dir, publish_out, ProgramFolder(argv[0]),
                          *ScormVersionNamed(publish_scorm), out);
    if (*cmd_publish) return Publish(publish_dir, publish_out, ProgramFolder(argv[0]), out);
    if (*cmd_configure) {
      return Configure(cfg_name, cfg_normal, cfg_highlight, cfg_first, cfg_help, cfg_hyper,
                       cfg_screens, out);
    }
    if (*cmd_compile)
      return Compile(compile_chapter, compile_out, compile_scramble, compile_plain, out);
    if (*cmd_inspect) return Inspect(inspect_file, inspect_scramble, inspect_text, out, err);
    if (*cmd_play) return Play(play_folder, play_chapter, argv[0], out, err);
    if (*cmd_check) return Check(check_folder, check_no_run, out);
  } catch (const SourceError& e) {
    err << "docenta: " << e.what() << "\n";
    return 1;
  } catch (const formats::FormatError& e) {
    err << "docenta: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // Catches what the commands do not turn into a SourceError, such as a file system error from
    // the directory_iterator in Play, so that it ends as a message and status 1.
    err << "docenta: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace docenta::author
