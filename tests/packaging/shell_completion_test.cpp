// The bash completion the build writes from the programs' own option tables, run in bash as
// bash runs it on Tab: COMP_WORDS and COMP_CWORD set, the program's function called, and
// COMPREPLY read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_help.h"
#include "support/course_builder.h"

namespace docenta::testing {
namespace {

namespace fs = std::filesystem;

// What Tab offers after `words` (the last one being the word under the cursor), in folder.
std::vector<std::string> Complete(const std::vector<std::string>& words,
                                  const std::string& folder) {
  const std::string& program = words.front();
  std::ostringstream script;
  script << "source '" << DOCENTA_COMPLETION_DIR << "/" << program << "' || exit 3\n"
         << "COMP_WORDS=(";
  for (const auto& w : words) script << " '" << w << "'";
  script << " )\nCOMP_CWORD=" << words.size() - 1 << "\n"
         << "_" << program << "\n"
         << "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  const std::string script_path = folder + "/.complete.bash";
  std::ofstream(script_path) << script.str();
  std::istringstream out(
      CommandOutput("cd '" + folder + "' && bash --norc --noprofile '" + script_path + "' 2>&1"));
  fs::remove(script_path);
  std::vector<std::string> offered;
  for (std::string line; std::getline(out, line);)
    if (!line.empty()) offered.push_back(line);
  std::sort(offered.begin(), offered.end());
  return offered;
}

using Offers = std::vector<std::string>;

struct Case {
  std::vector<std::string> words;
  Offers offered;
};

class ShellCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("tour.cnf", "");
    folder.Write("OTHER.CNF", "");
    folder.Write("notes.txt", "");
    fs::create_directory(fs::path(folder.path()) / "sub");
    fs::create_directory(fs::path(folder.path()) / "sub" / "deeper");
    folder.Write("sub/inner.cnf", "");
  }
  void ExpectOffers(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      std::string typed;
      for (const auto& w : c.words) typed += w + " ";
      EXPECT_EQ(Complete(c.words, folder.path()), c.offered) << typed;
    }
  }
  CourseDir folder;
};

TEST_F(ShellCompletion, DocentaCompletesItsCommandsAndTheirOptions) {
  ExpectOffers({
      {{"docenta", "b"}, {"build"}},
      {{"docenta", "c"}, {"check", "compile", "configure"}},
      {{"docenta", ""},
       {"build", "check", "compile", "configure", "inspect", "new", "play", "publish"}},
      {{"docenta", "--v"}, {"--version"}},
      {{"docenta", "build", "--s"}, {"--scramble"}},
      {{"docenta", "build", "--c"}, {"--compiled"}},
      {{"docenta", "check", "--"}, {"--docplay", "--help", "--no-run"}},
      {{"docenta", "build", "--scramble", ""}, {}},     // a number: nothing to offer
      {{"docenta", "build", "sub/d"}, {"sub/deeper"}},  // DIR: folders only
      {{"docenta", "inspect", "no"}, {"notes.txt"}},    // FILE: files
      {{"docenta", "play", "--"}, {"--chapter", "--help"}},
      {{"docenta", "publish", "--scorm", ""}, {}},  // one of its versions, not a folder
      {{"docenta", "configure", ""}, {"OTHER", "tour"}},
  });
}

TEST_F(ShellCompletion, DocplayCompletesOptionsValuesAndCourseNames) {
  ExpectOffers({
      {{"docplay", "--he"}, {"--headless", "--help"}},
      {{"docplay", "--keys-f"}, {"--keys-file"}},
      {{"docplay", ""}, {"OTHER", "tour"}},
      {{"docplay", "t"}, {"tour"}},
      {{"docplay", "--mono", "O"}, {"OTHER"}},
      {{"docplay", "-C", "sub", ""}, {"inner"}},     // the courses of the -C folder
      {{"docplay", "-C", "s"}, {"sub"}},             // -C takes a folder
      {{"docplay", "--dump", "no"}, {"notes.txt"}},  // files for the options that take one
      {{"docplay", "--seed", ""}, {}},
  });
}

TEST_F(ShellCompletion, EveryOptionOfHelpIsOffered) {
  const HelpListing help = ReadHelp(DOCPLAY_PATH);
  const Offers all = Complete({"docplay", "-"}, folder.path());
  for (const auto& option : help.options)
    EXPECT_NE(std::find(all.begin(), all.end(), option), all.end()) << option;
}

}  // namespace
}  // namespace docenta::testing
