// The manual pages say what the programs do: every option --help lists is in the page and the
// page lists no option the program lacks, each docenta command has its section, and the page
// names the version that --version prints.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "program_help.h"

namespace docenta::testing {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options a manual page source defines, by section: "# OPTIONS" gives key "", each
// "## command" under "# COMMANDS" gives key "command". An option is defined by an entry line
// that starts with its name in bold, "*--name*" (further names may follow: "*-h*, *--help*").
std::map<std::string, std::set<std::string>> ManualOptions(const std::string& source) {
  std::map<std::string, std::set<std::string>> sections;
  std::istringstream in(source);
  std::string top, sub;
  const std::regex name(R"(\*(--?[A-Za-z0-9][A-Za-z0-9-]*)\*)");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      sub = line.substr(3);
      sections[sub];
      continue;
    }
    if (line.rfind("# ", 0) == 0) {
      top = line.substr(2);
      sub.clear();
      continue;
    }
    const bool in_options = top == "OPTIONS" || (top == "COMMANDS" && !sub.empty());
    if (!in_options || line.rfind("*-", 0) != 0) continue;
    auto& into = sections[top == "OPTIONS" ? "" : sub];
    for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it)
      into.insert((*it)[1]);
  }
  return sections;
}

std::string Listed(const std::set<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += " " + n;
  return text.empty() ? " (none)" : text;
}

void ExpectSameOptions(const std::set<std::string>& help, const std::set<std::string>& manual,
                       const std::string& what) {
  std::set<std::string> missing, extra;
  for (const auto& n : help)
    if (!manual.count(n)) missing.insert(n);
  for (const auto& n : manual)
    if (!help.count(n)) extra.insert(n);
  EXPECT_TRUE(missing.empty()) << what << ": in --help but not in the manual:" << Listed(missing);
  EXPECT_TRUE(extra.empty()) << what << ": in the manual but not in --help:" << Listed(extra);
}

const std::string kManualSources = std::string(DOCENTA_SOURCE_DIR) + "/man/";

TEST(ManualPages, DocplayPageListsExactlyTheOptionsOfHelp) {
  const auto manual = ManualOptions(ReadText(kManualSources + "docplay.1.scd"));
  ExpectSameOptions(ReadHelp(DOCPLAY_PATH).options, manual.at(""), "docplay");
}

TEST(ManualPages, DocentaPageHasEachCommandWithExactlyItsOptions) {
  auto manual = ManualOptions(ReadText(kManualSources + "docenta.1.scd"));
  const HelpListing top = ReadHelp(DOCENTA_PATH);
  ASSERT_FALSE(top.subcommands.empty());
  ExpectSameOptions(top.options, manual[""], "docenta");
  std::set<std::string> commands;
  for (const auto& [section, options] : manual)
    if (!section.empty()) commands.insert(section);
  EXPECT_EQ(commands, std::set<std::string>(top.subcommands.begin(), top.subcommands.end()));
  for (const auto& command : top.subcommands) {
    std::set<std::string> options = ReadHelp(DOCENTA_PATH, {command}).options;
    // Every command takes -h and --help; the page says so once, with the program's options.
    options.erase("-h");
    options.erase("--help");
    ExpectSameOptions(options, manual[command], "docenta " + command);
  }
}

TEST(ManualPages, NameTheVersionThatVersionPrints) {
  for (const std::string program : {"docplay", "docenta"}) {
    const std::string path = program == "docplay" ? DOCPLAY_PATH : DOCENTA_PATH;
    std::istringstream printed(CommandOutput("'" + path + "' --version"));
    std::string name, version;
    printed >> name >> version;
    EXPECT_EQ(name, program);
    ASSERT_FALSE(version.empty());
    // The page's title line: .TH "docplay" "1" "date" "docenta VERSION" "docenta manual"
    const std::string page = ReadText(std::string(DOCENTA_MAN_DIR) + "/" + program + ".1");
    const std::size_t start = page.find(".TH");
    ASSERT_NE(start, std::string::npos) << program;
    const std::string title = page.substr(start, page.find('\n', start) - start);
    EXPECT_NE(title.find("\"docenta " + version + "\""), std::string::npos) << title;
  }
}

TEST(ManualPages, VersionNamesTheLicence) {
  for (const std::string path : {DOCPLAY_PATH, DOCENTA_PATH}) {
    EXPECT_NE(CommandOutput("'" + path + "' --version").find("MIT licence"), std::string::npos)
        << path;
  }
}

}  // namespace
}  // namespace docenta::testing
