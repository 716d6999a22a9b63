// The traps a learner would meet that are not errors: each warning has a code and its line,
// and [check] allow leaves out the codes a course accepts on purpose.
#include <gtest/gtest.h>

#include "author/course_check.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

constexpr const char* kToml = R"([configuration]
name = "w"
first_chapter = "START"
[[quizzes]]
name = "Q"
pairs = [{ left = "a", right = "b" }]
comments = ["#PTUNE", "#PSONG", "#XNONE"]
)";

TEST(WarningCodes, EachTrapIsWarnedAtItsLineWithItsCode) {
  CourseDir dir;
  dir.Write("course.toml", kToml);
  dir.Write("TUNE.MUS", "CDE\n");
  dir.Write("START.chp",
            "#EF\n"                  // 1
            "#THello, world\n"       // 2: W013
            "Dear ~Uname\n"          // 3: W014
            "#C10R5\n"               // 4: W017
            "#C10,R5\n"              // 5: fine
            "#T14,1,Hello, world\n"  // 6: fine
            "~U1 is fine\n"          // 7
            "#X\n");
  const CheckReport report = CheckCourse(dir.path(), {});
  struct Expected {
    std::string file;
    int line;
    std::string code;
  };
  const std::vector<Expected> expected = {
      {"START.chp", 2, "W013"},   {"START.chp", 3, "W014"}, {"START.chp", 4, "W017"},
      {"course.toml", 4, "W018"},  // lower comment 2 plays SONG.VOI, whatever its letter
      {"course.toml", 4, "W018"},  // ... which is missing
      {"course.toml", 4, "W018"},  // comment 3: #X plays nothing
  };
  std::string all;
  for (const auto& w : report.warnings) all += w.Text() + "\n";
  std::size_t matched = 0;
  for (const auto& e : expected) {
    for (const auto& w : report.warnings) {
      if (w.line == e.line && w.code == e.code && w.file.ends_with(e.file)) {
        ++matched;
        break;
      }
    }
  }
  EXPECT_EQ(matched, expected.size()) << all;
  EXPECT_EQ(all.find("START.chp:5:"), std::string::npos) << all;
  EXPECT_EQ(all.find("START.chp:6:"), std::string::npos) << all;
  EXPECT_EQ(all.find("START.chp:7:"), std::string::npos) << all;
  EXPECT_EQ(all.find("TUNE.MUS, which is missing"), std::string::npos) << all;
  EXPECT_NE(all.find("comment 3 of Q.QIZ plays nothing"), std::string::npos) << all;
  EXPECT_TRUE(report.errors.empty());

  dir.Write("course.toml", std::string(kToml) + "[check]\nallow = [\"W013\", \"W018\"]\n");
  const CheckReport allowed = CheckCourse(dir.path(), {});
  for (const auto& w : allowed.warnings) {
    EXPECT_NE(w.code, "W013") << w.Text();
    EXPECT_NE(w.code, "W018") << w.Text();
  }
  EXPECT_EQ(allowed.warnings.size() + 4, report.warnings.size());
}

}  // namespace
}  // namespace docenta::author
