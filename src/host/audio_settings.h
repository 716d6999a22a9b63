#pragma once
// The sound device's settings from the command line.

namespace docenta::host {

struct AudioSettings {
  bool mute = false;  // no device is opened at all
  int volume = 100;   // 0..100, the amplitude in per cent of the full level
};

}  // namespace docenta::host
