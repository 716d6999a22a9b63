// Random and damaged screen files through the stored-screen command in process: every run
// ends in one of the orderly ways, and only the visible screen is ever written, as one whole
// image or not at all (the sanitizer build watches the buffers).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/display_commands.h"
#include "screen/program_end.h"
#include "script/player.h"
#include "support/course_builder.h"
#include "support/player_bench.h"
#include "support/screen_builder.h"

namespace docenta {
namespace {

class StoredScreensTest : public testing::PlayerBench {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    previous_ = buffer;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(previous_.c_str()), 0); }

  testing::CourseDir dir_;
  std::string previous_;
};

enum class Outcome { Shown, NotOnFile, BadFormat, IoError };

std::uint32_t Next(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<std::uint32_t>(state >> 11);
}

TEST_F(StoredScreensTest, RandomBytesInBothFormsEndInOrderAndTouchOnlyTheVisibleScreen) {
  const std::vector<formats::NamedScreen> screens = {{"ONE", testing::PatternScreen(1)},
                                                     {"TWO", testing::PatternScreen(2)}};
  const std::string plain = testing::PlainScreenFile(screens);
  const std::string compressed = testing::CompressedScreenFile(screens);
  // The hidden page is active in every round: the image still goes to the visible screen,
  // while the command's messages go where all output goes.
  pc.kit().CreateVirtualScreen(5);

  std::uint64_t state = 0xC0FFEE;
  int outcomes[4] = {};
  for (int round = 0; round < 400; ++round) {
    std::string file;
    if (round % 4 < 2) {
      file = round % 4 == 0 ? "\x03SCR" : std::string("\x03\x9C\x03\x53", 4);
      const std::size_t n = Next(state) % 13000;
      for (std::size_t i = 0; i < n; ++i) file.push_back(static_cast<char>(Next(state)));
    } else {
      file = round % 4 == 2 ? plain : compressed;
      for (int flips = 1 + Next(state) % 8; flips > 0; --flips)
        file[Next(state) % file.size()] = static_cast<char>(Next(state));
      if (Next(state) % 3 == 0) file.resize(Next(state) % file.size());
    }
    dir_.Write("SCREENS.SCR", file);

    pc.display().visible().Fill(screen::Cell{'.', 0x07});
    pc.kit().ActivateScreen(5);
    host.keys.clear();
    host.Key('x');  // ends the format message, or the wait after the not-on-file line
    p.end_of_chapter = false;
    p.script_line = Next(state) % 2 ? "T,two" : "TONE";
    const std::int64_t started = host.now;

    Outcome outcome = Outcome::Shown;
    try {
      HandleStoredScreens(p);
      if (p.end_of_chapter) {
        outcome = Outcome::BadFormat;
      } else if (host.now != started) {
        outcome = Outcome::NotOnFile;
      }
    } catch (const IoError& e) {
      EXPECT_EQ(e.code, 100);
      outcome = Outcome::IoError;
    }
    ++outcomes[static_cast<int>(outcome)];
    if (outcome == Outcome::Shown) continue;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        ASSERT_EQ(CellAt(x, y), (screen::Cell{'.', 0x07})) << "round " << round;
  }
  // The rounds reached each way out at least once, so the test looked at all of them.
  for (int i = 0; i < 4; ++i) EXPECT_GT(outcomes[i], 0) << i;
}

}  // namespace
}  // namespace docenta
