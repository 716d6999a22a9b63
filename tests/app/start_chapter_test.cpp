// docplay --chapter: a course started at one chapter, the configuration's first one skipped.
#include <gtest/gtest.h>

#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta {
namespace {

using testing::CourseDir;

TEST(StartChapter, TheNamedChapterRunsInsteadOfTheFirst) {
  CourseDir dir;
  testing::ConfigSpec config;
  // The configuration keeps naming START, so LESSON can only come on screen through the option.
  config.start_chapter = "START";
  dir.Write("c.cnf", testing::ConfigBytes(config));
  dir.Write("START.chp", testing::TextChapter({"the first chapter", "#D1", "#X"}));
  dir.Write("LESSON.chp", testing::TextChapter({"the lesson", "#D1", "#X"}));
  const auto started =
      testing::RunHeadless(dir, "c", "stop", testing::RunOptions{{"--chapter", "LESSON"}});
  // Both flags gather over all rows of the dumped screen: one shows that the named chapter ran,
  // the other whether START's text is anywhere on it.
  bool lesson = false, first = false;
  for (const auto& row : started.dump.text) {
    lesson = lesson || row.find("the lesson") != std::string::npos;
    first = first || row.find("the first chapter") != std::string::npos;
  }
  EXPECT_TRUE(lesson) << started.output;
  EXPECT_FALSE(first) << started.output;
  const auto missing =
      testing::RunHeadless(dir, "c", "stop", testing::RunOptions{{"--chapter", "GHOST"}});
  // No GHOST.chp was written; the missing name has to appear on the player's screen itself, so the
  // rows are searched and the output only helps to explain a failure.
  bool reported = false;
  for (const auto& row : missing.dump.text)
    reported = reported || row.find("GHOST") != std::string::npos;
  EXPECT_TRUE(reported) << missing.output;
}

}  // namespace
}  // namespace docenta
