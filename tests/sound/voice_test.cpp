// #V: the voice's run of samples on the timeline, its limits, the missing file and the
// caution screen where voice cannot play.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "host/native_course_folder.h"
#include "script/command_families.h"
#include "sound/sound_commands.h"
#include "support/course_builder.h"
#include "support/course_run.h"
#include "support/player_bench.h"

namespace docenta::testing {
namespace {

// The two byte counts differ once a file is longer than 60000 bytes, where the voice is cut.
struct VoiceCase {
  const char* name;
  std::size_t file_bytes;
  std::size_t played_bytes;
  std::int64_t ms;  // 8 samples a byte at 1193182 / 72 Hz, to the nearest millisecond
};
void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

class VoiceLength : public ::testing::TestWithParam<VoiceCase> {};

// The bells before and after the voice mark its start and end, so the gap between them is its
// length. The name in the chapter loses its folder and extension and matches without regard to
// case: sounds/hello.wav finds HELLO.VOI.
TEST_P(VoiceLength, TakesTheTimeOfItsSamples) {
  const VoiceCase c = GetParam();
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("HELLO.VOI", std::string(c.file_bytes, '\x5A'));
  dir.Write("START.chp", TextChapter({"#NB", "#Vsounds/hello.wav", "#NB", "#X"}));
  const RunResult run = RunHeadless(dir, "course", "");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto bells = TraceEvents(run, "bell");
  ASSERT_EQ(bells.size(), 2u);
  const std::int64_t start = bells[0].at("t");
  EXPECT_EQ(bells[1].at("t").get<std::int64_t>() - start, c.ms);
  const auto voices = TraceEvents(run, "voice");
  // An empty file leaves no voice event, but the chapter still goes on to the second bell.
  if (c.played_bytes == 0) {
    EXPECT_TRUE(voices.empty());
  } else {
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].at("bytes"), c.played_bytes);
    EXPECT_EQ(voices[0].at("t"), start);
  }
  EXPECT_TRUE(TraceEvents(run, "tone").empty());
}

// 1000 bytes are 8000 samples; at about 16572 a second they last 482.7 ms, which rounds to 483.
// One byte lasts 0.48 ms and rounds to 0. The file of 60001 bytes shows the limit, as it plays no
// longer than the one of 60000.
INSTANTIATE_TEST_SUITE_P(Files, VoiceLength,
                         ::testing::Values(VoiceCase{"Empty", 0, 0, 0},
                                           VoiceCase{"OneByte", 1, 1, 0},
                                           VoiceCase{"ThousandBytes", 1000, 1000, 483},
                                           VoiceCase{"Full", 60000, 60000, 28965},
                                           VoiceCase{"OneByteTooMany", 60001, 60000, 28965}),
                         [](const auto& info) { return std::string(info.param.name); });

// The missing NOPE file opens a message box that needs a key. Had the voice swallowed the x, the
// run would stop there waiting instead of reaching its end.
TEST(Voice, KeysTypedWhileItPlaysAreSeenAfterIt) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("HELLO.VOI", std::string(2000, '\x0F'));
  dir.Write("START.chp", TextChapter({"#VHELLO", "#VNOPE", "after", "#X"}));
  // The key comes during the voice; the message box after it takes it.
  const RunResult run = RunHeadless(dir, "course", "ahead:x");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.dump.stopped, "end");
}

TEST(Voice, AMissingFileIsReportedAndTheChapterGoesOn) {
  CourseDir dir;
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"#Vnope.voi", "after", "#X"}));
  const std::string text = "I cannot find the voice file nope.VOI";
  // With no keys the run stops at the message box with status 75, so the dump still shows the
  // message; the second run answers with Enter and goes on.
  const RunResult waiting = RunHeadless(dir, "course", "");
  ASSERT_EQ(waiting.status, 75) << waiting.output;
  // The message is centred: its 37 characters begin at column 1 + 43 / 2 = 22. The name keeps the
  // case written in the chapter.
  EXPECT_EQ(waiting.dump.Bytes(1 + (80 - static_cast<int>(text.size())) / 2, 19,
                               static_cast<int>(text.size())),
            text)
      << waiting.dump.Row(19);
  const RunResult after = RunHeadless(dir, "course", "Enter");
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_NE(after.dump.RowBytes(1).find("after"), std::string::npos) << after.dump.Row(1);
}

// A host that keeps the page as it was shown before each wait.
class EnhancedModeHost : public FakeHost {
 public:
  void Present(screen::TextPage& visible, screen::CursorShape shape) override {
    shown = visible;
    FakeHost::Present(visible, shape);
  }
  void Sleep(std::int64_t ms, host::WaitKind kind, screen::InputState& input) override {
    // Waits of other kinds are left out, so the total covers timed waits alone.
    if (kind == host::WaitKind::Timed) waited_ms += ms;
    // The first wait fixes the page that is kept; later waits leave it alone.
    if (!during_wait) during_wait = shown;
    FakeHost::Sleep(ms, kind, input);
  }
  screen::TextPage shown;
  std::optional<screen::TextPage> during_wait;
  std::int64_t waited_ms = 0;
};

// Runs a single command straight on a player, without a course run, so that the machine can be put
// in Enhanced Mode first and the page read as it stood during the wait.
class VoiceCaution : public ::testing::Test {
 protected:
  VoiceCaution() {
    // The program runs where voice playback does not work.
    pc.SetWindowsEnhancedMode(true);
    RegisterSoundCommands(p);
    dir_.Write("HELLO.VOI", std::string(100, '\x55'));
    // The folder member reads from ".", so the scratch folder has to be the current directory.
    // That setting belongs to the whole process, so the destructor puts the old one back for later
    // tests.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  ~VoiceCaution() override { std::filesystem::current_path(previous_); }

  std::string Text(const screen::TextPage& page, int x, int y, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(page.Get(x + i, y).ch));
    return out;
  }

  CourseDir dir_;
  std::filesystem::path previous_;
  EnhancedModeHost host;
  screen::Machine pc{host, true};
  host::NativeCourseFolder folder{"."};
  Player p{pc, PlayerOptions{}, folder};
};

TEST_F(VoiceCaution, ShowsItsTextsForThirtySecondsAndPlaysNothing) {
  p.script_line = "HELLO";
  RunFamily(p, 'V');
  ASSERT_TRUE(host.during_wait.has_value());
  const screen::TextPage& page = *host.during_wait;
  struct Line {
    int x, y;
    std::string text;
  };
  const Line lines[] = {
      {35, 8, "CAUTION!!!"},
      {14, 10, "The VOICE routines in this program do not function"},
      {14, 11, "correctly in WINDOWS Enhanced Mode."},
      {14, 13, "To use the Voice features, please exit from WINDOWS"},
      {14, 14, "and run the program in DOS.  Or you may reload "},
      {14, 15, "WINDOWS in Standard Mode using the command WIN /S"},
      {14, 17, "            Press any key to continue."},
  };
  for (const Line& line : lines) {
    EXPECT_EQ(Text(page, line.x, line.y, line.text.size()), line.text) << "row " << line.y;
    EXPECT_EQ(page.Get(line.x, line.y).attr, 0x4E) << "row " << line.y;  // yellow on red
  }
  // In code page 437, 0xC9 is the top left corner and 0xBC the bottom right one, so the frame
  // spans columns 10 to 70 and rows 7 to 18.
  EXPECT_EQ(page.Get(10, 7).ch, 0xC9);  // a double frame, bright white on red
  EXPECT_EQ(page.Get(70, 18).ch, 0xBC);
  EXPECT_EQ(page.Get(10, 7).attr, 0x4F);
  EXPECT_EQ(page.Get(40, 12).attr, 0x4F);  // the inside, cleared
  EXPECT_EQ(host.waited_ms, 30000);
  EXPECT_TRUE(host.sounds.empty());
  // The window is gone again.
  EXPECT_EQ(pc.display().visible().Get(10, 7).ch, ' ');
  EXPECT_EQ(pc.display().visible().Get(35, 8).ch, ' ');
}

// The limit of 2100 leaves 100 ms over the 2000 given with the key, far below the 30000 waited
// when no key comes.
TEST_F(VoiceCaution, AKeyEndsItEarly) {
  host.Key('x', 0, 2000);
  p.script_line = "HELLO";
  RunFamily(p, 'V');
  EXPECT_LE(host.waited_ms, 2100);
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_FALSE(pc.keyboard().KeyWaiting());  // the key was taken by the wait
}

}  // namespace
}  // namespace docenta::testing

namespace docenta::testing {
namespace {

TEST(BundledSoundChapter, PlaysItsTuneAndItsVoiceClip) {
  CourseDir dir;
  for (const char* name : {"SOUND.chp", "TUNE.MUS", "HELLO.VOI"}) {
    // Binary mode keeps the voice bytes unchanged. A source that fails to open would be copied as
    // an empty file, with no error at this point.
    std::ifstream in(std::string(DOCENTA_EXAMPLE_COURSE) + "/" + name, std::ios::binary);
    dir.Write(name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  dir.Write("course.cnf", ConfigBytes({.start_chapter = "SOUND"}));
  const RunResult run = RunHeadless(dir, "course", "x");
  ASSERT_EQ(run.status, 0) << run.output;
  // The count belongs to the bundled files: adding or dropping a note there means changing it
  // here.
  EXPECT_EQ(TraceEvents(run, "tone").size(), 30u);
  const auto voices = TraceEvents(run, "voice");
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_GT(voices[0].at("bytes").get<int>(), 4000);  // a few seconds of speech
}

}  // namespace
}  // namespace docenta::testing
