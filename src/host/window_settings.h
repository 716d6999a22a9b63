#pragma once
// What the command line asks of the window.
#include <string>

#include "host/audio_settings.h"

namespace docenta::host {

struct WindowSettings {
  std::string title;    // the course's name
  int scale = 0;        // window pixels per screen pixel; 0: the largest that fits
  bool aspect = false;  // stretched to the monitor's 4:3
  bool mono = false;    // the monochrome adapter's look
  std::string trace_path;
  std::string wav_path;
  AudioSettings audio;
};

// The exit status of a run ended by closing the window: that of an end by Ctrl+C.
inline constexpr int kWindowClosedStatus = 130;

}  // namespace docenta::host
