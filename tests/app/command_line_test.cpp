/*
 * Checks how the program's arguments become a CommandLine, an exit status and text for the two
 * output streams. Each test hands its arguments to Parse, which calls ParseCommandLine with string
 * streams and returns all the results together. An empty status means the program goes on to run;
 * 0 ends it after help or version, and 2 reports misuse. The last test feeds parsed lines on to
 * ShellAllowed.
 */
#include "app/native/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace docenta {
namespace {

struct Parsed {
  std::optional<int> status;
  CommandLine line;
  std::string out, err;
};

// The program name goes in front because argument 0 is not an option. The pointers in argv point
// into the strings of args, so args must not change once they are collected; it lives until the
// call is over.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "docplay");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  Parsed result;
  std::ostringstream out, err;
  result.status =
      ParseCommandLine(static_cast<int>(argv.size()), argv.data(), result.line, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

TEST(CommandLine, TakesTheHeadlessOptionsAndTheFirstArgument) {
  const auto r = Parse({"--headless", "--keys", "Enter \"ab\"", "--dump", "d.json", "--trace",
                        "t.jsonl", "--wav", "s.wav", "--mono", "--scramble", "50", "--no-shell",
                        "course", "ignored", "also"});
  // This asks whether a status is present, not whether it is zero: a status of 0 would fail here
  // too, since it also means the program must not go on.
  ASSERT_FALSE(r.status) << r.err;
  EXPECT_TRUE(r.line.host.headless);
  EXPECT_EQ(r.line.host.keys, "Enter \"ab\"");
  EXPECT_EQ(r.line.host.dump_path, "d.json");
  EXPECT_EQ(r.line.host.trace_path, "t.jsonl");
  EXPECT_EQ(r.line.host.wav_path, "s.wav");
  EXPECT_TRUE(r.line.mono);
  EXPECT_EQ(r.line.scramble_addend, 50);
  EXPECT_TRUE(r.line.no_shell);
  // The first plain argument is the configuration; the two after it are dropped without an error.
  EXPECT_EQ(r.line.config, "course");
}

TEST(CommandLine, DefaultsAreTheTerminalAColourMachineAndTheStandardAddend) {
  const auto r = Parse({"course.cnf"});
  ASSERT_FALSE(r.status);
  EXPECT_FALSE(r.line.host.headless);
  EXPECT_FALSE(r.line.mono);
  EXPECT_FALSE(r.line.no_shell);
  EXPECT_EQ(r.line.scramble_addend, 107);
  EXPECT_EQ(r.line.config, "course.cnf");
  EXPECT_FALSE(Parse({}).line.config) << "no argument is for start-up to report";
}

TEST(CommandLine, TheCourseFolderComesFromDashC) {
  const auto r = Parse({"-C", "some/folder", "course"});
  ASSERT_FALSE(r.status) << r.err;
  EXPECT_EQ(r.line.folder, "some/folder");
  EXPECT_EQ(r.line.config, "course");
  EXPECT_FALSE(Parse({"course"}).line.folder) << "without -C the current folder is the course's";
  EXPECT_EQ(Parse({"course", "-C"}).status, 2) << "-C needs its folder";
}

TEST(CommandLine, HelpAndVersionEndAtOnceWithStatusZero) {
  // Comparing the optional with 0 also proves that a status was set, as an empty optional is not
  // equal to 0.
  const auto help = Parse({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  EXPECT_NE(help.out.find("status 124"), std::string::npos) << "the budget's end is told";
  const auto version = Parse({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 8), "docplay ");
}

TEST(CommandLine, MisuseEndsWithStatusTwoAndAMessage) {
  // Each row must fail for one reason only. The two scramble rows differ: 256 is a number that is
  // too large, x is no number.
  const std::vector<std::vector<std::string>> cases = {
      {"--keys", "Enter", "course"},  // headless options need --headless
      {"--dump", "d.json", "course"},
      {"--headless", "--keys", "a", "--keys-file", "k", "course"},  // one source of keys
      {"--scramble", "256", "course"},
      {"--scramble", "x", "course"},
      {"--bogus", "course"},
  };
  for (const auto& args : cases) {
    const auto r = Parse(args);
    EXPECT_EQ(r.status, 2) << args.front();
    EXPECT_FALSE(r.err.empty()) << args.front();
  }
  EXPECT_FALSE(Parse({"--wav", "s.wav", "course"}).status) << "sound files work in a terminal";
}

// The terminal runs a course's commands unless told not to; a headless run only when told to.
TEST(CommandLine, ShellCommandsRunInTheTerminalAndHeadlessOnlyWhenAllowed) {
  struct Case {
    std::vector<std::string> args;
    bool allowed;
  };
  // With neither shell option the answer is the opposite of headless: true for the first row,
  // false for the third.
  for (const Case& c :
       {Case{{"course"}, true}, Case{{"--no-shell", "course"}, false},
        Case{{"--headless", "course"}, false}, Case{{"--headless", "--no-shell", "course"}, false},
        Case{{"--headless", "--allow-shell", "course"}, true}}) {
    const auto r = Parse(c.args);
    ASSERT_FALSE(r.status) << r.err;
    EXPECT_EQ(ShellAllowed(r.line), c.allowed) << ::testing::PrintToString(c.args);
  }
  // --allow-shell means nothing to the terminal, and contradicts --no-shell.
  EXPECT_EQ(Parse({"--allow-shell", "course"}).status, 2);
  EXPECT_EQ(Parse({"--headless", "--allow-shell", "--no-shell", "course"}).status, 2);
}

}  // namespace
}  // namespace docenta
