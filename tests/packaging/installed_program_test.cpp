// The program as a packager installs it: `cmake --install --strip` into a scratch prefix must
// leave a docplay that starts, whose self-check still sees any changed byte, and the seal tool
// beside it for a packager's own strip step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

const std::string kWarning =
    "WARNING - The program file has been changed or damaged. Please install it again.";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteProgram(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string log = prefix.path() + "/install.log";
    ASSERT_EQ(Shell(std::string("\"") + DOCENTA_CMAKE + "\" --install \"" + DOCENTA_BUILD_DIR +
                    "\" --strip --prefix \"" + prefix.path() + "\" >\"" + log + "\" 2>&1"),
              0)
        << ReadBytes(log);
    course.Write("course.cnf", ConfigBytes({}));
    course.Write("START.chp", TextChapter({"Installed and running", "#X"}));
  }

  RunResult RunCourse(const std::string& program, const std::string& keys = "") {
    RunOptions options;
    options.program = program;
    return RunHeadless(course, "course", keys, options);
  }

  static void ExpectRefused(const RunResult& r, const std::string& program) {
    EXPECT_EQ(r.status, 75) << r.output;  // the warning waits for its key
    EXPECT_EQ(r.dump.RowBytes(19), kWarning);
    // Standard error names the file and says how to mend it.
    EXPECT_NE(r.output.find(program), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("docenta_seal " + program), std::string::npos) << r.output;
  }

  CourseDir prefix;
  CourseDir course;
  const std::string docplay = prefix.path() + "/bin/docplay";
  const std::string seal = prefix.path() + "/bin/docenta_seal";
};

TEST_F(InstalledProgram, AStrippedInstallIsSealedAgainAndStarts) {
  const std::string installed = ReadBytes(docplay);
  ASSERT_FALSE(installed.empty());
  EXPECT_LT(installed.size(), ReadBytes(DOCPLAY_PATH).size()) << "the install did not strip";
  EXPECT_TRUE(std::filesystem::exists(seal));

  const RunResult r = RunCourse(docplay);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.stopped, "end");
  EXPECT_NE(r.dump.RowBytes(1).find("Installed and running"), std::string::npos);
  EXPECT_EQ(r.output, "");
}

TEST_F(InstalledProgram, AChangedByteIsStillDetected) {
  std::string bytes = ReadBytes(docplay);
  ASSERT_GT(bytes.size(), 1000u);
  // A byte of a text the program shows only after an internal failure: changing code instead
  // could crash the program before it ever checks itself.
  const std::size_t text = bytes.find("internal error");
  ASSERT_NE(text, std::string::npos);
  bytes[text] = static_cast<char>(bytes[text] ^ 0x01);
  const std::string changed = course.path() + "/docplay";
  WriteProgram(changed, bytes);

  ExpectRefused(RunCourse(changed), changed);
  const RunResult after_key = RunCourse(changed, "Enter");
  EXPECT_EQ(after_key.status, 0) << after_key.output;
  EXPECT_EQ(after_key.dump.RowBytes(1), std::string(80, ' '));  // the chapter never ran
}

TEST_F(InstalledProgram, APackagersOwnStripIsMendedWithTheInstalledSealTool) {
  const std::string program = course.path() + "/docplay";
  WriteProgram(program, ReadBytes(docplay));
  // Stripping again drops the seal, as a packager's strip after the install does.
  ASSERT_EQ(Shell(std::string("\"") + DOCENTA_STRIP + "\" \"" + program + "\""), 0);
  ExpectRefused(RunCourse(program), program);

  ASSERT_EQ(Shell("\"" + seal + "\" \"" + program + "\""), 0);
  const std::string sealed = ReadBytes(program);
  ASSERT_EQ(Shell("\"" + seal + "\" \"" + program + "\""), 0);
  EXPECT_EQ(ReadBytes(program), sealed) << "sealing a sealed program changed it";
  const RunResult r = RunCourse(program);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.dump.stopped, "end");
}

}  // namespace
}  // namespace docenta::testing
