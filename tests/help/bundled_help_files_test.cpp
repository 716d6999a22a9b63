// The help and hypertext files of the bundled course are built from the descriptions here.
// Run with DOCENTA_WRITE_EXAMPLES=1 to write them into examples/ after changing a description.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/help_builder.h"

namespace docenta::testing {
namespace {

HelpFileSpec TourHelp() {
  HelpFileSpec spec;
  spec.topics = {
      {"Buttons and keys",
       {"The bar at the bottom of a page holds the buttons.", "",
        "  Left, Up             the button before", "  Right, Down, Space   the button after",
        "  Enter                use the selected button", "",
        "CONTINUE goes on with the chapter; QUIT ends it."},
       {},
       {}},
      {"Hot words",
       {"Words drawn in black on grey are hot words. Each one",
        "is a button of the bar: choose it to see what the",
        "word means, then press Enter to go back."},
       {},
       {}},
      {"Going back a page",
       {"PAGEBACK goes back to the start of the page before",
        "the one you are reading. On a chapter's first page",
        "it has nowhere to go and just lets you go on."},
       {},
       {}},
      {"The chapter menu",
       {"After this first chapter the menu lists the chapters",
        "of the tour. Move the bar and press Enter to run one;",
        "each chapter brings you back to the menu."},
       {},
       {}},
      {"Leaving the course",
       {"Choose QUIT in the chapter menu to end the course.", "",
        "QUIT on a button bar ends only the chapter you are in."},
       {},
       {}},
      {"Mouse",
       {"Move the mouse up, down, left or right to move the",
        "highlight, click the left button to choose and the", "right button to leave a list."},
       {},
       {}},
  };
  return spec;
}

HelpFileSpec TourHypertext() {
  HelpFileSpec spec;
  spec.tag = "HYP";
  spec.topics = {
      {"chapters",
       {"A chapter is one script of the course: pages of text", "and commands, read from the top."},
       {},
       {}},
      {"menu",
       {"The chapter menu: the list of the course's chapters",
        "that comes after this first chapter."},
       {},
       {}},
      {"button bar",
       {"The row of buttons at the bottom of the screen:",
        "CONTINUE, QUIT, HELP, PAGEBACK and the hot words."},
       {},
       {}},
  };
  return spec;
}

std::string ExamplePath(const std::string& name) {
  return std::string(DOCENTA_SOURCE_DIR) + "/examples/" + name;
}

void CheckOrWrite(const std::string& name, const std::string& bytes) {
  if (std::getenv("DOCENTA_WRITE_EXAMPLES") != nullptr) {
    std::ofstream(ExamplePath(name), std::ios::binary) << bytes;
  }
  std::ifstream in(ExamplePath(name), std::ios::binary);
  const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(stored == bytes) << "examples/" << name
                               << " differs from its description; rebuild it with "
                                  "DOCENTA_WRITE_EXAMPLES=1";
}

TEST(BundledHelpFiles, MatchTheirDescriptions) {
  CheckOrWrite("HELP.hlp", HelpFileBytes(TourHelp()));
  CheckOrWrite("HYPER.hyp", HelpFileBytes(TourHypertext()));
}

}  // namespace
}  // namespace docenta::testing
