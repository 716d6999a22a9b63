#pragma once
// The entry points of the SDL module (docplay-sdl.so), which holds everything that needs SDL:
// the window host and the sound device. The program looks them up by these names after
// loading the module, so they have C linkage; no exception crosses them.
#include <cstdint>
#include <functional>
#include <string>

#include "host/audio_settings.h"
#include "host/speaker_sink.h"
#include "host/window_settings.h"
#include "screen/host.h"

extern "C" {

// The version of the program the module was built with; a module of another build is not used.
const char* docenta_sdl_module_version();
using DocentaSdlModuleVersionFn = const char* (*)();

// The speaker on the sound device; now_ms is the program's clock. Without a device the
// speaker is silent; nullptr only when the sink cannot be made at all.
docenta::host::SpeakerSink* docenta_open_device_audio(const docenta::host::AudioSettings* settings,
                                                      const std::function<std::int64_t()>* now_ms);
using DocentaOpenDeviceAudioFn =
    docenta::host::SpeakerSink* (*)(const docenta::host::AudioSettings*,
                                    const std::function<std::int64_t()>*);

// The window host, or nullptr with the reason in *error.
docenta::host::Host* docenta_open_window(const docenta::host::WindowSettings* settings,
                                         std::string* error);
using DocentaOpenWindowFn = docenta::host::Host* (*)(const docenta::host::WindowSettings*,
                                                     std::string*);
}
