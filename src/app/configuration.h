#pragma once
// The course configuration named on the command line: colours, the first chapter and the base
// names of the help, hypertext and screen files.
#include <optional>
#include <string>

namespace docenta {

struct Player;

// Finds and reads the configuration and checks that the first chapter exists; every failure
// shows its message and ends the program.
void ConfigureCourse(Player& p, const std::optional<std::string>& argument);
// Reads the configuration file named in CurrentFileName.
void LoadConfiguration(Player& p);

}  // namespace docenta
