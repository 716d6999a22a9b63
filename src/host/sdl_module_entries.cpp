// Built into the SDL module only (CMakeLists.txt): the program reaches these through dlsym.
#include "host/sdl_module_entries.h"

#include <exception>

#include "host/sdl_audio.h"
#include "host/window_host.h"

extern "C" {

// The macro's value is fixed when the module is built, so it can differ from the one compiled into
// the program.
const char* docenta_sdl_module_version() { return DOCENTA_SDL_MODULE_VERSION; }

docenta::host::SpeakerSink* docenta_open_device_audio(const docenta::host::AudioSettings* settings,
                                                      const std::function<std::int64_t()>* now_ms) {
  // An exception must not leave a C entry, so null stands for failure and the caller stores its
  // own message.
  try {
    return new docenta::host::SdlAudio(*settings, *now_ms);
  } catch (const std::exception&) {
    return nullptr;
  }
}

docenta::host::Host* docenta_open_window(const docenta::host::WindowSettings* settings,
                                         std::string* error) {
  try {
    // The caller takes ownership; *error is written only on failure.
    return new docenta::host::WindowHost(*settings);
  } catch (const std::exception& failure) {
    *error = failure.what();
    return nullptr;
  }
}
}
