#pragma once
// The visible text memory, the page that writes go to (the visible one or a hidden page), the
// cursor shape and the adapter type. The screen stores 1..10 live here too.
#include <array>
#include <cstdint>
#include <memory>

#include "screen/text_page.h"

namespace docenta::screen {

class Display {
 public:
  static constexpr int kStores = 10;

  // The monochrome adapter's cursor sits lower in its taller character cell.
  explicit Display(bool colour)
      : colour_(colour), shape_(colour ? CursorShape{6, 7} : CursorShape{12, 13}) {}

  bool ColourScreen() const { return colour_; }
  int ScreenRows() const { return TextPage::kRows; }

  TextPage& visible() { return visible_; }
  const TextPage& visible() const { return visible_; }
  // The page that the kit and the console write to and whose cursor they move.
  TextPage& active() { return *active_; }
  bool HiddenPageActive() const { return active_ != &visible_; }

  CursorShape& shape() { return shape_; }
  CursorShape shape() const { return shape_; }

  // Screen stores, numbered 1..10; an empty slot holds nothing.
  std::unique_ptr<TextPage>& store(int n) { return stores_[n - 1]; }
  static bool ValidStore(int n) { return n >= 1 && n <= kStores; }
  void Activate(TextPage& page) { active_ = &page; }
  void ActivateVisible() { active_ = &visible_; }

 private:
  bool colour_;
  TextPage visible_;
  TextPage* active_ = &visible_;
  CursorShape shape_;
  std::array<std::unique_ptr<TextPage>, kStores> stores_;
};

}  // namespace docenta::screen
