/*
 * Loads the SDL module on demand and hands out its window host and sound sink. OpenSdlWindow and
 * DeviceAudio both go through TheModule, which runs Load once and keeps its result or its error
 * text. A failed load stops the window with an exception, while sound stays silent and is reported
 * when the sink is destroyed.
 */
#include "host/sdl_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "host/sdl_module_entries.h"

namespace docenta::host {
namespace {

constexpr const char* kModuleFile = "docplay-sdl.so";

// The link names the running executable itself, whatever the current folder or the command line
// says.
std::string ProgramFile() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

struct SdlModule {
  DocentaOpenDeviceAudioFn open_device_audio = nullptr;
  DocentaOpenWindowFn open_window = nullptr;
};

// The loader's error is turned into an exception, so Load can check several names in a row and
// clean up in one place.
void* Symbol(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("it has no ") + name);
  return symbol;
}

// Loads the module at the first path where one is found. Throws std::runtime_error saying
// where it was looked for and why it could not be used.
SdlModule Load() {
  const std::vector<std::string> paths = SdlModulePaths(ProgramFile());
  std::string tried;
  for (const std::string& path : paths) {
    std::error_code error;
    // The error_code form does not throw: a path that cannot be examined counts as not found, and
    // the next one is tried. The first file that exists decides; if it fails to load, the search
    // does not go on.
    if (!std::filesystem::exists(path, error)) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // Kept for the rest of the run: its threads and the window's state live in it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the functions here, so an unresolved one shows up as a load error and not
    // in the middle of a run.
    if (handle == nullptr) {
      const char* reason = dlerror();
      throw std::runtime_error(path + " cannot be loaded: " + (reason ? reason : "unknown error"));
    }
    try {
      const auto version =
          reinterpret_cast<DocentaSdlModuleVersionFn>(Symbol(handle, "docenta_sdl_module_version"));
      // Compared before any other entry is called: settings, strings and std::function objects
      // cross by pointer, so both sides must agree on their layout.
      if (std::string(version()) != DOCENTA_SDL_MODULE_VERSION) {
        throw std::runtime_error("it belongs to docplay " + std::string(version()) +
                                 ", not to this docplay " DOCENTA_SDL_MODULE_VERSION);
      }
      SdlModule module;
      module.open_device_audio =
          reinterpret_cast<DocentaOpenDeviceAudioFn>(Symbol(handle, "docenta_open_device_audio"));
      module.open_window =
          reinterpret_cast<DocentaOpenWindowFn>(Symbol(handle, "docenta_open_window"));
      return module;
    } catch (const std::runtime_error& failure) {
      // Nothing of the module is in use yet, and the message holds its own copy of the version
      // text, so unloading leaves no dangling pointer.
      dlclose(handle);
      throw std::runtime_error(path + " cannot be used: " + failure.what());
    }
  }
  throw std::runtime_error(std::string(kModuleFile) + " is missing (looked for " + tried + ")");
}

// Loaded once; a failure is remembered, not tried again.
const SdlModule& TheModule() {
  // Declared before module, because the initializer below writes to it. The lambda swallows the
  // exception; letting it out would leave the static uninitialized and make the next call load
  // again.
  static std::string failure;
  static const SdlModule module = [] {
    try {
      return Load();
    } catch (const std::runtime_error& error) {
      failure = error.what();
      return SdlModule{};
    }
  }();
  // Load throws when an entry is absent, so a null open_window can only mean that loading failed.
  // Each later call throws the same text again.
  if (module.open_window == nullptr) throw std::runtime_error(failure);
  return module;
}

class DeviceAudio : public SpeakerSink {
 public:
  DeviceAudio(const AudioSettings& settings, std::function<std::int64_t()> now_ms)
      : settings_(settings), now_ms_(std::move(now_ms)) {}
  ~DeviceAudio() override {
    // The device goes first, so its threads are finished before the message is printed.
    device_.reset();
    if (!failure_.empty()) {
      std::fprintf(stderr, "docplay: no sound: %s; install docplay again\n", failure_.c_str());
    }
  }
  DeviceAudio(const DeviceAudio&) = delete;
  DeviceAudio& operator=(const DeviceAudio&) = delete;

  void Play(std::int64_t t_ms, const SpeakerEvent& event) override {
    if (settings_.mute) return;
    // A stored failure blocks further attempts: after a failed first sound, later ones do nothing
    // and the message appears once.
    if (device_ == nullptr && failure_.empty()) Open();
    if (device_ != nullptr) device_->Play(t_ms, event);
  }
  void Finish(std::int64_t end_ms) override {
    if (device_ != nullptr) device_->Finish(end_ms);
  }

 private:
  void Open() {
    try {
      // The entry copies both objects into its sink, so the pointers need to be valid only during
      // this call.
      device_.reset(TheModule().open_device_audio(&settings_, &now_ms_));
      if (device_ == nullptr) failure_ = "the sound device cannot be set up";
    } catch (const std::runtime_error& error) {
      failure_ = error.what();
    }
  }

  AudioSettings settings_;
  std::function<std::int64_t()> now_ms_;
  std::unique_ptr<SpeakerSink> device_;
  std::string failure_;
};

}  // namespace

std::vector<std::string> SdlModulePaths(const std::string& program_file) {
  const std::filesystem::path folder = std::filesystem::path(program_file).parent_path();
  // For /a/bin/docplay the first path is /a/bin/docplay-sdl.so. The second has its ".." steps
  // folded as text, without looking at the disk.
  return {(folder / kModuleFile).string(),
          (folder / DOCENTA_SDL_MODULE_FROM_BINDIR / kModuleFile).lexically_normal().string()};
}

std::unique_ptr<Host> OpenSdlWindow(const WindowSettings& settings) {
  const SdlModule* module = nullptr;
  try {
    module = &TheModule();
  } catch (const std::runtime_error& error) {
    // Changed to std::invalid_argument, so that a missing module and a window that will not open
    // reach the caller as one type.
    throw std::invalid_argument(std::string("the window needs docplay's SDL module: ") +
                                error.what() + "; install docplay again");
  }
  std::string error;
  Host* host = module->open_window(&settings, &error);
  if (host == nullptr) throw std::invalid_argument(error);
  // The module made the host with new; from here the caller owns it.
  return std::unique_ptr<Host>(host);
}

std::unique_ptr<SpeakerSink> MakeDeviceAudio(const AudioSettings& settings,
                                             std::function<std::int64_t()> now_ms) {
  return std::make_unique<DeviceAudio>(settings, std::move(now_ms));
}

}  // namespace docenta::host
