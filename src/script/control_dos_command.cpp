#include <string>
#include <string_view>

#include "screen/ansi_console.h"
#include "script/control_commands.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {

void HandleDosCommand(Player& p) {
  constexpr std::size_t kPartLength = 40;
  const std::string_view line = p.script_line;
  const std::size_t comma = line.find(',');
  std::string_view program = line;
  std::string_view parameters;
  if (comma != std::string_view::npos) {
    program = line.substr(0, comma);
    parameters = line.substr(comma + 1);
  }
  std::string command(program.substr(0, kPartLength));
  command += ' ';
  command += parameters.substr(0, kPartLength);
  RunDosCommand(p, command);
}

void RunDosCommand(Player& p, const std::string& command_line) {
  auto& pc = p.pc;
  if (!p.options.allow_shell) {
    pc.host().ShellRefused(command_line);
    return;
  }
  // The command paints from the cursor through the console, as it would on the PC.
  screen::AnsiConsole console(pc.console(), pc.kit(), /*utf8_input=*/true);
  host::ShellSession session;
  session.output = [&console](std::string_view bytes) { console.Feed(bytes); };
  session.redraw = [&pc] { pc.Present(); };
  pc.Present();
  pc.host().RunShell(command_line, session, pc.input());
  // What the command wrote stays on the screen, and the cursor where it left it; only the
  // console colours it may have changed go back to the text colours.
  SetTextColours(p, p.current_colours.fore, p.current_colours.back);
}

}  // namespace docenta
