/*
 * Wraps another host and adds a PNG of the final screen. The constructor opens the file,
 * KeepFinalScreen may store a copy of the page, and Finish draws that copy or else the page it is
 * given. The wrapped host receives both calls too.
 */
#include "host/png_screenshot_host.h"

#include <stdexcept>

#include "host/png_file.h"
#include "render/page_renderer.h"

namespace docenta::host {

PngScreenshotHost::PngScreenshotHost(std::unique_ptr<Host> inner, const PngSettings& settings)
    : inner_(std::move(inner)), settings_(settings) {
  // Opened now so that a picture that cannot be written is reported before the run.
  file_ = std::fopen(settings_.path.c_str(), "wbe");
  if (file_ == nullptr) {
    throw std::invalid_argument("cannot write the picture file " + settings_.path);
  }
}

PngScreenshotHost::~PngScreenshotHost() {
  // Still open only when Finish did not get as far as closing it.
  if (file_ != nullptr) std::fclose(file_);
}

void PngScreenshotHost::KeepFinalScreen(const screen::TextPage& visible,
                                        screen::CursorShape shape) {
  // A copy, since the visible page may change before Finish; a later call replaces it.
  kept_ = KeptScreen{visible, shape};
  inner_->KeepFinalScreen(visible, shape);
}

void PngScreenshotHost::Finish(const screen::TextPage& visible, screen::CursorShape shape,
                               int exit_code, StopReason reason) {
  // The inner host first: the terminal is restored even when the picture fails.
  std::optional<std::runtime_error> inner_error;
  try {
    inner_->Finish(visible, shape, exit_code, reason);
  } catch (const std::runtime_error& e) {
    inner_error = e;
  }
  if (file_ != nullptr) {
    const screen::TextPage& page = kept_ ? kept_->page : visible;
    const render::Image image = render::RenderPage(page, kept_ ? kept_->shape : shape,
                                                   render::Look{settings_.mono, /*blink_on=*/true});
    const bool written = WritePng(file_, render::ScaleNearest(image, settings_.scale));
    const bool closed = std::fclose(file_) == 0;
    // Cleared before the throw below, so the destructor does not close the file twice.
    file_ = nullptr;
    if (!written || !closed) {
      throw std::runtime_error("cannot write the picture file " + settings_.path);
    }
  }
  // Held back until the picture is done; a picture failure is thrown in its place.
  if (inner_error) throw *inner_error;
}

}  // namespace docenta::host
