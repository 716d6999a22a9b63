/*
 * Binds the options to fields of CommandLine, lets CLI11 fill them from argv, then copies over the
 * values that were parsed into locals. The result tells the caller whether to go on: nothing means
 * run, a number is the exit status.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "script/player.h"

#ifndef DOCENTA_VERSION
// Used when the build does not define the version itself.
#define DOCENTA_VERSION "unknown"
#endif

namespace docenta {

std::string VersionText() { return std::string("docplay ") + DOCENTA_VERSION; }

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Plays a course: docplay [options] CONFIG (the course's .cnf name)", "docplay"};
  app.set_version_flag("--version", VersionText());

  auto* headless = app.add_flag("--headless", line.host.headless,
                                "Run without a terminal, on virtual time, with scripted keys");
  auto* keys = app.add_option("--keys", line.host.keys, "Key tokens to press (headless)");
  auto* keys_file =
      app.add_option("--keys-file", line.host.keys_file, "A file of key tokens (headless)");
  auto* dump = app.add_option("--dump", line.host.dump_path,
                              "Write the final screen as JSON to FILE (headless)");
  auto* trace = app.add_option("--trace", line.host.trace_path,
                               "Write sound and shell events as JSON lines to FILE (headless)");
  app.add_option("--wav", line.host.wav_path, "Render the speaker to a WAV file");
  app.add_flag("--mono", line.mono, "Run on a monochrome adapter");
  // Parsed as an int so that the range check sees the number as typed: 256 is refused instead of
  // wrapping to 0 in the eight-bit field.
  int scramble = kScrambleAddend;
  app.add_option("--scramble", scramble, "The scramble addend of compiled chapters and help pages")
      ->check(CLI::Range(0, 255));
  app.add_flag("--no-shell", line.no_shell, "Run no commands from chapters");
  std::vector<std::string> arguments;
  app.add_option("config", arguments, "The course configuration; further arguments are ignored");

  keys->excludes(keys_file);
  // Each of these options without --headless is a usage error.
  for (auto* option : {keys, keys_file, dump, trace}) option->needs(headless);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version, with status 0. Its various error codes all
    // become 2.
    const int status = app.exit(e, out, err);
    return status == 0 ? 0 : 2;
  }
  line.scramble_addend = static_cast<std::uint8_t>(scramble);
  if (!arguments.empty()) line.config = arguments.front();
  return std::nullopt;
}

}  // namespace docenta
