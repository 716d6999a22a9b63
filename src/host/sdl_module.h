#pragma once
// The SDL module, loaded at run time: only a window or the first sound on the device loads it,
// so a headless run, a muted one and a course without sound never load SDL and its many
// libraries. The module lies beside the program (a build tree) or in the library folder the
// install puts it in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/audio_settings.h"
#include "host/speaker_sink.h"
#include "host/window_settings.h"
#include "screen/host.h"

namespace docenta::host {

// Where the module is looked for, in order, for the program file program_file.
std::vector<std::string> SdlModulePaths(const std::string& program_file);

// The window host from the module. Throws std::invalid_argument with a message for the
// learner when the module cannot be loaded or the window cannot be opened.
std::unique_ptr<Host> OpenSdlWindow(const WindowSettings& settings);

// The sound device's sink. It loads the module with the first sound (never when muted); a
// module that cannot be loaded leaves the speaker silent and is reported on standard error
// when the sink goes, after the terminal is given back.
std::unique_ptr<SpeakerSink> MakeDeviceAudio(const AudioSettings& settings,
                                             std::function<std::int64_t()> now_ms);

}  // namespace docenta::host
