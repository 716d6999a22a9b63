/*
 * Turns the command line's options into one host. MakeBareHost tests headless before window, so
 * headless wins when both are set, and the terminal is used when neither is. MakeHost then wraps
 * whichever host came out in the screenshot host, but only when a picture path was given.
 */
#include "host/hosts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/headless_host.h"
#include "host/key_tokens.h"
#include "host/png_screenshot_host.h"
#include "host/sdl_module.h"
#include "host/shell_runner.h"
#include "host/terminal_host.h"

namespace docenta::host {
namespace {

std::string ReadKeysFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read the key file " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A headless run's commands see no keys: their input is /dev/null.
void RunHeadlessShell(const std::string& command,
                      const std::function<void(std::string_view)>& output) {
  ShellIo io;
  io.output = output;
  io.input_from_null = true;
  RunShellCommand(CommandLineForShell(command), io);
}

std::unique_ptr<Host> MakeBareHost(const HostOptions& options) {
  if (options.headless) {
    std::string script = options.keys;
    // The newline keeps the last token of the option apart from the first token of the file: "Up"
    // and "Down" would otherwise join into the unknown word "UpDown". The file's keys follow those
    // of the option.
    if (!options.keys_file.empty()) script += "\n" + ReadKeysFile(options.keys_file);
    return std::make_unique<HeadlessHost>(
        ParseKeyTokens(script),
        HeadlessFiles{options.dump_path, options.trace_path, options.wav_path}, RunHeadlessShell);
  }
  if (options.window) {
    return OpenSdlWindow(WindowSettings{
        options.course_name, options.window_scale, options.window_aspect, options.mono,
        options.trace_path, options.wav_path, AudioSettings{options.mute, options.volume}});
  }
  return std::make_unique<TerminalHost>(TerminalFiles{options.trace_path, options.wav_path,
                                                      AudioSettings{options.mute, options.volume}});
}

}  // namespace

std::unique_ptr<Host> MakeHost(const HostOptions& options) {
  std::unique_ptr<Host> host = MakeBareHost(options);
  if (options.png_path.empty()) return host;
  // The wrapper takes ownership of the inner host, which is empty here afterwards.
  return std::make_unique<PngScreenshotHost>(
      std::move(host), PngSettings{options.png_path, options.png_scale, options.mono});
}

}  // namespace docenta::host
