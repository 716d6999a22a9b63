// The bundled tour's welcome chapter: its help topics, hypertext words and PAGEBACK.
#include <gtest/gtest.h>

#include <string>

#include "screen/colour.h"
#include "support/bundled_course.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// Run passes the whole key sequence each time, so a later run in a test repeats the earlier keys
// before adding its own.
class TourHelp : public ::testing::Test {
 protected:
  TourHelp() { CopyBundledCourse(dir); }
  RunResult Run(const std::string& keys) { return RunHeadless(dir, "tour", keys); }
  CourseDir dir;
};

TEST_F(TourHelp, HelpListsTheTopicsAndShowsOne) {
  // The bar starts on CONTINUE, so one Left lands on HELP and Enter opens the list of topics.
  const RunResult list = Run("Left Enter");
  ASSERT_EQ(list.dump.stopped, "input") << list.output;
  EXPECT_TRUE(list.dump.Shows("Buttons and keys"));
  EXPECT_TRUE(list.dump.Shows("Leaving the course"));

  // In the list, l moves to "Leaving the course" and Enter shows its page.
  const RunResult page = Run("Left Enter l Enter");
  EXPECT_TRUE(page.dump.Shows("Choose QUIT in the chapter menu to end the course."));
  // One Esc has to do both things checked below: take the help text away and give the chapter's
  // page back.
  const RunResult back = Run("Left Enter l Enter Esc");
  EXPECT_FALSE(back.dump.Shows("Choose QUIT in the chapter menu"));
  EXPECT_TRUE(back.dump.Shows("Choose CONTINUE for the next page."));
}

TEST_F(TourHelp, EveryHotWordOnTheFirstPageIsDefined) {
  // The bar of #WH: HELP, CONTINUE, QUIT, then the words; Left from CONTINUE goes back through
  // them from the last.
  for (const auto& [keys, definition] : std::vector<std::pair<std::string, std::string>>{
           {"Left Left", "The row of buttons at the bottom of the screen:"},
           {"Left Left Left", "The chapter menu: the list of the course's chapters"},
           {"Left Left Left Left", "A chapter is one script of the course"}}) {
    // The first Left reaches HELP and the second wraps round to the last word, so two Lefts test
    // the last word and four the third from the end.
    const RunResult r = Run(keys + " Enter");
    ASSERT_EQ(r.dump.stopped, "input") << keys;
    EXPECT_TRUE(r.dump.Shows(definition)) << keys;
    EXPECT_FALSE(r.dump.Shows("That word is not defined!")) << keys;
  }
}

TEST_F(TourHelp, PageBackReturnsToTheWelcomePage) {
  const RunResult second = Run("Enter");
  EXPECT_TRUE(second.dump.Shows("Finding your way"));
  // On the second page one Left from CONTINUE reaches PAGEBACK.
  const RunResult first = Run("Enter Left Enter");
  ASSERT_EQ(first.dump.stopped, "input");
  EXPECT_TRUE(first.dump.Shows("Welcome to docplay"));
  // The welcome page is shown a second time here, and that must not bring up the message about an
  // existing menu.
  EXPECT_FALSE(first.dump.Shows("Menu has already been created!"));
  // On again, and on to the menu.
  const RunResult menu = Run("Enter Left Enter Enter Enter");
  // After PAGEBACK the next Enter goes to the second page again and the last one to the chapter
  // menu.
  EXPECT_TRUE(menu.dump.Shows("A tour of docplay"));
  EXPECT_TRUE(menu.dump.Shows("Text and colours"));
}

}  // namespace
}  // namespace docenta::testing
