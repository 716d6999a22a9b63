#pragma once
// Making the host the command line asks for.
#include <memory>
#include <string>

#include "host/host.h"

namespace docenta::host {

struct HostOptions {
  bool headless = false;
  bool window = false;         // --window: the SDL window
  int window_scale = 0;        // --scale N; 0: the largest that fits the display
  bool window_aspect = false;  // --aspect: 4:3
  std::string course_name;     // for the window's title
  std::string keys;            // --keys TOKENS
  std::string keys_file;       // --keys-file FILE (tokens read from the file)
  std::string dump_path;       // --dump FILE
  std::string trace_path;      // --trace FILE
  std::string wav_path;        // --wav FILE, for either host
  bool mute = false;           // --mute: no sound device
  int volume = 100;            // --volume 0..100
  bool mono = false;           // --mono: the monochrome look in pictures and the window
  std::string png_path;        // --png FILE, for every host
  int png_scale = 1;           // --png-scale N
};

// Throws std::invalid_argument with a message for the learner on a bad key token or a file
// that cannot be read or written.
std::unique_ptr<Host> MakeHost(const HostOptions& options);

}  // namespace docenta::host
