/*
 * Runs a program through the shell and turns the text it prints into data. ReadHelp builds the
 * command line, gets the text from CommandOutput and walks it line by line, with the last heading
 * seen deciding where an entry goes.
 */
#include "program_help.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace docenta::testing {

std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

HelpListing ReadHelp(const std::string& program, const std::vector<std::string>& args) {
  std::string command = "'" + program + "'";
  for (const auto& a : args) command += " '" + a + "'";
  std::istringstream help(CommandOutput(command + " --help"));
  HelpListing listing;
  std::string section;
  for (std::string line; std::getline(help, line);) {
    // A heading is one word ending in a colon, such as "Options:"; lines before the first one are
    // dropped.
    if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) {
      section = line.substr(0, line.size() - 1);
      continue;
    }
    // Entries are indented by exactly two blanks, so wrapped descriptions, which sit deeper, are
    // skipped. "  -h,--help  Text" gives "-h,--help", split below into two names.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const std::string first = line.substr(2, line.find(' ', 2) - 2);
    if (section == "Options") {
      std::istringstream names(first);
      for (std::string name; std::getline(names, name, ',');) listing.options.insert(name);
    } else if (section == "Subcommands") {
      listing.subcommands.push_back(first);
    }
  }
  return listing;
}

}  // namespace docenta::testing
