#pragma once
// A player on an in-process machine and fake host, for tests that run commands directly and
// look at the cells.
#include <gtest/gtest.h>

#include <string>

#include "host/native_course_folder.h"
#include "screen/machine.h"
#include "script/player.h"
#include "support/fake_host.h"

namespace docenta::testing {

class PlayerBench : public ::testing::Test {
 protected:
  // The 80 code page 437 characters of row y of the visible page.
  std::string RowText(int y) {
    std::string out;
    for (int x = 1; x <= 80; ++x) out.push_back(static_cast<char>(CellAt(x, y).ch));
    return out;
  }
  screen::Cell CellAt(int x, int y) { return pc.display().visible().Get(x, y); }

  FakeHost host;
  screen::Machine pc{host, true};
  // The working directory, which a test may make a scratch course folder.
  host::NativeCourseFolder folder{"."};
  Player p{pc, PlayerOptions{}, folder};
};

}  // namespace docenta::testing
