/*
 * Turns argv into a CommandLine in three steps: options are declared against its fields, rules
 * between options are added, and CLI11 parses. Values that need a check or a conversion first land
 * in locals and are copied only after a successful parse, together with the fields derived from
 * them. ShellAllowed is asked afterwards, since it combines three of the parsed flags.
 */
#include "app/native/command_line.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "docenta_version.h"
#include "host/command_budget.h"
#include "host/trace_log.h"
#include "screen/text_helpers.h"
#include "script/player.h"

namespace docenta {

std::string VersionText() { return ProgramVersionText("docplay"); }

bool ShellAllowed(const CommandLine& line) {
  if (line.no_shell) return false;
  // With no_shell unset, a run with a terminal or window gives true whatever allow_shell holds; a
  // headless run gives the value of allow_shell.
  return !line.host.headless || line.allow_shell;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Plays a course: docplay [options] CONFIG (the course's .cnf name)", "docplay"};
  app.set_version_flag("--version", VersionText());
  // The limits come from the host's own constants, so the help text follows them when they change.
  // The divisions are whole-number ones: a limit of 90000 ms would read as 1 minute, so values
  // that are not full minutes or MiB are shown rounded down.
  app.footer("A headless run ends with status " + std::to_string(host::kBudgetExitStatus) +
             " (\"stopped\": \"budget\" in the dump) when the course runs " +
             std::to_string(host::kCommandsWithoutWait) + " commands without a wait, or " +
             std::to_string(host::kMsWithoutTokens / 60000) +
             " minutes of virtual time without taking a key token; its trace stops at " +
             std::to_string(host::kTraceMaxBytes / (1024 * 1024)) + " MiB.");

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
  auto* window = app.add_flag("--window", line.host.window,
                              "Show the course in a window, drawn as the PC's VGA text mode");
  auto* scale = app.add_option("--scale", line.host.window_scale,
                               "Window pixels per screen pixel, 1..16 (largest that fits)")
                    ->check(CLI::Range(1, 16));
  auto* aspect = app.add_flag("--aspect", line.host.window_aspect,
                              "Show the window's picture at the monitor's 4:3 shape");
  app.add_option("--png", line.host.png_path, "Write the final screen as a PNG picture to FILE");
  app.add_option("--png-scale", line.host.png_scale,
                 "Pixels of the picture per screen pixel, 1..16 (1: 720 x 400)")
      ->check(CLI::Range(1, 16));
  // Starts at the default, so the copy after parsing is right whether or not the option was given.
  // The 0..255 check runs on the int, which makes the later cast to eight bits lossless.
  int scramble = kScrambleAddend;
  app.add_option("--scramble", scramble, "The scramble addend of compiled chapters and help pages")
      ->check(CLI::Range(0, 255));
  auto* no_shell = app.add_flag("--no-shell", line.no_shell, "Run no commands from chapters");
  auto* allow_shell =
      app.add_flag("--allow-shell", line.allow_shell,
                   "Run the commands of chapters (headless runs do not without it)");
  app.add_flag("--mute", line.host.mute, "Play no sound on the sound device");
  app.add_option("--volume", line.host.volume, "Loudness on the sound device, 0..100 (100)")
      ->check(CLI::Range(0, 100));
  // Any value, 0 included, is a valid seed, so the value alone cannot show whether the option was
  // given; the option's count decides that below.
  std::uint32_t seed = 0;
  auto* seed_option =
      app.add_option("--seed", seed, "Fix the random orders of quizzes and tests (0..4294967295)");
  app.add_option("--results", line.results_log,
                 "Append each judged answer and each score as a JSON line to FILE");
  app.add_option("-C", line.folder,
                 "Run the course in folder DIR (its files are looked for there only)")
      ->type_name("DIR");
  // A list, so that extra arguments are accepted instead of failing the parse. For "intro other"
  // it holds both, and only "intro" is used.
  std::vector<std::string> arguments;
  app.add_option("--chapter", line.start_chapter,
                 "Start the course at this chapter instead of the configuration's first one");
  app.add_flag("--resume", line.resume,
               "Keep the learner's place (in $XDG_STATE_HOME/docenta) and offer to go on from it");
  app.add_option("config", arguments, "The course configuration; further arguments are ignored");

  // Rules between options can be set only once the options exist, and parse enforces them. Keys
  // come either from the command line or from a file, not both.
  keys->excludes(keys_file);
  for (auto* option : {keys, keys_file, dump, trace}) option->needs(headless);
  // A run that is not headless refuses --allow-shell as a usage error, and the two shell flags
  // cannot be combined, so ShellAllowed never gets both from a parsed command line.
  allow_shell->needs(headless)->excludes(no_shell);
  // A run is either headless or in a window. Scale and aspect require the window, while the PNG
  // options have no such tie.
  window->excludes(headless);
  scale->needs(window);
  aspect->needs(window);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Writes help or version text to out and errors to err. Only the status 0 passes through
    // unchanged, so callers see 2 for every kind of usage error.
    const int status = app.exit(e, out, err);
    return status == 0 ? 0 : 2;
  }
  line.scramble_addend = static_cast<std::uint8_t>(scramble);
  // Without the option the seed stays empty, which differs from a seed of 0.
  if (seed_option->count() > 0) line.seed = seed;
  if (!arguments.empty()) line.config = arguments.front();
  // The host options carry their own copy of the flag, because MakeHost receives only line.host,
  // while the player's options are filled from line.mono.
  line.host.mono = line.mono;
  // Reduced with the same BaseName that RunDocplay applies for the player's course name, so both
  // agree. Without a configuration argument the host's name is left as it was.
  if (line.config) line.host.course_name = screen::BaseName(*line.config);
  return std::nullopt;
}

}  // namespace docenta
