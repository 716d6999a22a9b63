// PAGEBACK, end to end: nothing before the second page marker, forward counting in a text
// chapter, the page table of a compiled one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/colour.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::testing {
namespace {

// In the bars of #WP and #WHP, PAGEBACK is reached with Left from CONTINUE.
constexpr const char* kPageBack = "Left Enter";

RunResult RunCompiledChapter(const CompiledChapterSpec& spec, const std::string& keys) {
  CourseDir dir;
  dir.Write("COURSE.cnf", ConfigBytes({}));
  dir.Write("START.bin", CompiledChapterBytes(spec));
  return RunHeadless(dir, "COURSE", keys);
}

RunResult RunInBothForms(const std::vector<std::string>& lines, const std::string& keys,
                         bool compiled) {
  if (!compiled) return RunTextChapter(lines, keys);
  CompiledChapterSpec spec;
  spec.lines = lines;
  return RunCompiledChapter(spec, keys);
}

class PageBackForms : public ::testing::TestWithParam<bool> {};

std::string FormName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Compiled" : "Text";
}

TEST_P(PageBackForms, BeforeTheSecondMarkerItOnlyEndsTheBar) {
  for (const auto& lines : std::vector<std::vector<std::string>>{
           {"#WP", "next", "#X"}, {"%", "#WP", "next", "#X"}, {"%", "x", "#WHP", "next", "#X"}}) {
    const RunResult r = RunInBothForms(lines, kPageBack, GetParam());
    EXPECT_EQ(r.dump.stopped, "end") << lines[1];
    EXPECT_NE((r.dump.RowBytes(1) + r.dump.RowBytes(2)).find("next"), std::string::npos)
        << lines[1];
  }
}

// Three pages, each cleared and ending with a bar that offers PAGEBACK from page two on.
const std::vector<std::string> kThreePages = {"%",          "#EF",      "Page one", "#W", "%",
                                              "#EF",        "Page two", "#WP",      "%",  "#EF",
                                              "Page three", "#WP",      "#X"};

TEST_P(PageBackForms, GoesBackOnePageAtATime) {
  const bool compiled = GetParam();
  const RunResult two = RunInBothForms(kThreePages, "Enter", compiled);
  EXPECT_EQ(two.dump.Bytes(1, 1, 8), "Page two");

  const RunResult one = RunInBothForms(kThreePages, "Enter Left Enter", compiled);
  ASSERT_EQ(one.dump.stopped, "input");
  EXPECT_EQ(one.dump.Bytes(1, 1, 8), "Page one");
  EXPECT_EQ(one.dump.Bytes(20, 25, 10), " CONTINUE ");  // the bar of page one

  // From page three back to two, and from there back to one: the count of pages passed
  // follows the reader back.
  const RunResult twice =
      RunInBothForms(kThreePages, "Enter Enter Left Enter Left Enter", compiled);
  ASSERT_EQ(twice.dump.stopped, "input");
  EXPECT_EQ(twice.dump.Bytes(1, 1, 8), "Page one");
  const RunResult back_again =
      RunInBothForms(kThreePages, "Enter Enter Left Enter Enter Left Enter", compiled);
  EXPECT_EQ(back_again.dump.Bytes(1, 1, 10), "Page two  ");
  const RunResult to_the_end =
      RunInBothForms(kThreePages, "Enter Left Enter Enter Enter Enter", compiled);
  EXPECT_EQ(to_the_end.dump.stopped, "end");
  EXPECT_EQ(to_the_end.dump.Bytes(1, 1, 10), "Page three");
}

INSTANTIATE_TEST_SUITE_P(Forms, PageBackForms, ::testing::Bool(), FormName);

TEST(PageBackCourse, ATextChapterStartsThePageAgainAtColumn20Row12) {
  const std::vector<std::string> chapter = {"%", "Page one", "#W", "%", "Page two", "#WP"};
  const RunResult r = RunTextChapter(chapter, std::string("Enter ") + kPageBack);
  ASSERT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(1, 1, 8), "Page one");
  EXPECT_EQ(r.dump.Bytes(1, 2, 8), "Page two");
  EXPECT_EQ(r.dump.Bytes(20, 12, 8), "Page one");
  EXPECT_EQ(r.dump.Attr(20, 12), AttrOf(7, 0));
}

TEST(PageBackCourse, ATextChapterCountsOnlyLinesThatAreExactlyAMarker) {
  // "%a" and a line that starts with the byte 136 count as pages for the interpreter, but
  // the search back counts only plain "%" lines.
  const std::vector<std::string> chapter = {"#EF", "Start", "%a",        "%",  "Back here",
                                            "#W",  "%",     "\x88 next", "#WP"};
  const RunResult r = RunTextChapter(chapter, std::string("Enter ") + kPageBack);
  ASSERT_EQ(r.dump.stopped, "input");
  // Four markers passed: the search wants the third plain "%" and there are only two, so the
  // reader starts the chapter over instead of running off its end.
  EXPECT_EQ(r.dump.Bytes(1, 1, 5), "Start");
  EXPECT_EQ(r.dump.Bytes(1, 2, 9), "Back here");
  EXPECT_EQ(r.dump.Bytes(20, 25, 10), " CONTINUE ");
}

TEST(PageBackCourse, AnEarlierPlainMarkerIsFoundPastTheOthers) {
  const std::vector<std::string> chapter = {"%", "#EF", "One", "#W", "%x",
                                            "%", "#EF", "Two", "#WP"};
  // Three markers passed: back to the line after the second plain "%", that is "Two" again.
  const RunResult r = RunTextChapter(chapter, std::string("Enter ") + kPageBack);
  ASSERT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(1, 1, 3), "Two");
  EXPECT_EQ(r.dump.Bytes(10, 25, 10), " PAGEBACK ");
}

TEST(PageBackCourse, ACompiledChapterJumpsByItsPageTable) {
  CompiledChapterSpec spec;
  spec.lines = kThreePages;
  // Page 1 of the table points at "Page three" instead: the jump follows the table, not the
  // lines.
  spec.compute_page_table = false;
  spec.page_table = {CompiledLineOffset(spec, 9), CompiledLineOffset(spec, 5),
                     CompiledLineOffset(spec, 9)};
  const RunResult r = RunCompiledChapter(spec, "Enter Left Enter");
  ASSERT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(1, 1, 10), "Page three");
}

TEST(PageBackCourse, ACompiledTableShorterThanThePagesPassedDoesNothing) {
  CompiledChapterSpec spec;
  spec.lines = kThreePages;
  spec.compute_page_table = false;
  spec.page_table = {};
  const RunResult r = RunCompiledChapter(spec, "Enter Left Enter");
  EXPECT_EQ(r.dump.stopped, "input");
  EXPECT_EQ(r.dump.Bytes(1, 1, 10), "Page three");
}

}  // namespace
}  // namespace docenta::testing
