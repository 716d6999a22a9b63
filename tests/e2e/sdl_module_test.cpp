// The SDL module (the window and the sound device) is loaded only when a run needs it: the
// dynamic loader's own report (LD_DEBUG=files) says which files a run opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/shell_command.h"
#include "support/course_builder.h"

namespace docenta::testing {
namespace {

bool LoadedSdl(const std::string& loader_report) {
  return loader_report.find("docplay-sdl.so") != std::string::npos ||
         loader_report.find("libSDL2") != std::string::npos;
}

// A chapter that sounds the chirp, then ends.
void WriteSoundCourse(const CourseDir& dir) {
  dir.Write("course.cnf", ConfigBytes({}));
  dir.Write("START.chp", TextChapter({"Listen.", "#NC", "#X"}));
}

TEST(SdlModule, AHeadlessRunWithSoundNeverLoadsIt) {
  CourseDir dir;
  WriteSoundCourse(dir);
  const ShellRun ran =
      RunShell("cd " + dir.path() + " && LD_DEBUG=files " + DOCPLAY_PATH + " --headless course");
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_NE(ran.output.find("calling init"), std::string::npos) << "no loader report";
  EXPECT_FALSE(LoadedSdl(ran.output)) << ran.output;
}

// In a terminal (tmux), so the terminal host runs: muted it never loads the module; with
// sound the first tone loads it (on SDL's silent driver).
TEST(SdlModule, TheTerminalLoadsItWithTheFirstSoundUnlessMuted) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  struct Case {
    std::string options;
    bool loads;
  };
  for (const Case& c : {Case{"--mute", false}, Case{"", true}}) {
    CourseDir dir;
    WriteSoundCourse(dir);
    const std::string socket = "docenta-sdl-module-" + std::to_string(getpid());
    RunShell("tmux -L " + socket + " -f /dev/null new-session -d -x 80 -y 25 -c " + dir.path() +
             " 'env TERM=xterm-256color SDL_AUDIODRIVER=dummy LD_DEBUG=files " + DOCPLAY_PATH +
             " " + c.options + " course 2>" + dir.path() + "/stderr; echo $? >" + dir.path() +
             "/status; tmux wait-for -S done'");
    RunShell("timeout 60 tmux -L " + socket + " wait-for done");
    RunShell("tmux -L " + socket + " kill-server");
    EXPECT_EQ(dir.Read("status"), "0\n") << c.options;
    const std::string report = dir.Read("stderr");
    EXPECT_NE(report.find("calling init"), std::string::npos) << "no loader report";
    EXPECT_EQ(LoadedSdl(report), c.loads) << c.options << "\n" << report;
  }
}

TEST(SdlModule, AWindowWithoutTheModuleSaysWhatIsMissing) {
  CourseDir dir;
  WriteSoundCourse(dir);
  // The program alone in a folder of its own: no module beside it nor in ../lib.
  const std::string alone = dir.path() + "/bin/docplay";
  std::filesystem::create_directories(dir.path() + "/bin");
  std::filesystem::copy_file(DOCPLAY_PATH, alone);
  const ShellRun ran = RunShell("cd " + dir.path() + " && " + alone + " --window --mute course");
  EXPECT_EQ(ran.status, 2) << ran.output;
  EXPECT_NE(ran.output.find("the window needs docplay's SDL module: docplay-sdl.so is missing"),
            std::string::npos)
      << ran.output;
}

}  // namespace
}  // namespace docenta::testing
