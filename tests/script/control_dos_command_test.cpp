/*
 * Checks how a script's arguments become a shell command, when that command is held back, and what
 * happens to the colours afterwards. The fake host records commands in host.shell_commands, so the
 * tests compare text and need no real shell.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "screen/machine.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"
#include "support/case_names.h"
#include "support/player_bench.h"

namespace docenta {
namespace {

using testing::PlayerBench;

class DosCommandTest : public PlayerBench {
 protected:
  void Run(const std::string& arguments) {
    p.script_line = arguments;
    HandleDosCommand(p);
  }
};

struct CommandCase {
  std::string arguments;
  std::string command;
};
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << testing::Quoted(c.arguments) << " runs " << testing::Quoted(c.command);
}

class CommandLine : public DosCommandTest, public ::testing::WithParamInterface<CommandCase> {};

// The first comma separates program from parameters and later commas stay, so "echo,a,b" runs
// "echo a,b". The blank is added even without parameters, and each part is cut to 40 characters on
// its own.
TEST_P(CommandLine, IsTheProgramABlankAndTheParameters) {
  Run(GetParam().arguments);
  ASSERT_EQ(host.shell_commands.size(), 1u);
  EXPECT_EQ(host.shell_commands[0], GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    ::testing::Values(CommandCase{"COPY,A:RESULT.TXT C:", "COPY A:RESULT.TXT C:"},
                      CommandCase{"ls", "ls "}, CommandCase{"", " "},
                      CommandCase{"echo,a,b", "echo a,b"},
                      CommandCase{std::string(45, 'p') + "," + std::string(45, 'q'),
                                  std::string(40, 'p') + " " + std::string(40, 'q')},
                      CommandCase{std::string(45, 'p'), std::string(40, 'p') + " "}),
    testing::NameBy(&CommandCase::arguments));

TEST_F(DosCommandTest, NothingRunsWhenTheShellIsNotAllowed) {
  PlayerOptions options;
  options.allow_shell = false;
  // A second player is needed because the options are given at construction. It shares the bench's
  // machine, so an attempted command would still appear in host.shell_commands.
  Player guarded(pc, std::move(options), folder);
  guarded.script_line = "echo hi";
  HandleDosCommand(guarded);
  EXPECT_TRUE(host.shell_commands.empty());
}

TEST_F(DosCommandTest, TheConsoleColoursReturnToTheTextColours) {
  SetTextColours(p, 2, 1);
  // This changes only the console, not p.current_colours, so the two disagree until the command
  // handler sets the console again from the player's colours.
  pc.console().TextColour(12);  // as a command's colour sequence might leave them
  Run("true");
  EXPECT_EQ(pc.console().Attr(), AttrOf(2, 1));
}

}  // namespace
}  // namespace docenta
