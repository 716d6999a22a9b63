/*
 * Looks names up in an in-memory folder that is filled with the same eight files for each table
 * row. Find runs for each row and must return the folder's own spelling or nothing. Rows without
 * the any-extension flag go on to Open, which must agree with Find on whether the file exists and
 * what it is called there. A separate test then checks that stored bytes come back unchanged and
 * how a missing file is reported.
 */
#include "screen/course_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace docenta::screen {
namespace {

// found holds the spelling stored in the folder, which may differ in case from name; nullopt means
// that nothing may match.
struct LookupCase {
  std::string name;
  bool any_extension;
  std::optional<std::string> found;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of LookupCase.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << testing::Quoted(c.name) << (c.any_extension ? " any extension" : "");
}

// List gives names in byte order: upper case before lower case, "A.BIN" before "A.CHP".
const std::vector<std::string> kFiles = {"ANY.xyz",     "LESSON.CHP", "PLAIN",    "STARTER.chp",
                                         "TWO.chp.bak", "lower.chp",  "menu.MNU", "menu.mnu"};

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, FindsTheFolderSpelling) {
  InMemoryCourseFolder folder;
  // Only the names matter here, so the files share one dummy content.
  for (const auto& name : kFiles) folder.Put(name, "x");
  const LookupCase& c = GetParam();
  EXPECT_EQ(folder.Find(c.name, c.any_extension), c.found);
  if (c.any_extension) return;  // opening takes the name as given
  EXPECT_EQ(folder.Open(c.name).ok(), c.found.has_value());
  if (c.found) {
    EXPECT_EQ(folder.Open(c.name).name_in_folder, *c.found);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, Lookup,
    ::testing::Values(
        LookupCase{"LESSON.CHP", false, "LESSON.CHP"},
        LookupCase{"lesson.chp", false, "LESSON.CHP"},  // DOS names ignore case
        LookupCase{"Lesson.Chp", false, "LESSON.CHP"},
        LookupCase{"menu.mnu", false, "menu.mnu"},  // the name as written wins
        LookupCase{"MENU.MNU", false, "menu.MNU"},  // else the first in the folder's order
        LookupCase{"lesson.bin", false, std::nullopt},
        LookupCase{"some/where/LESSON.CHP", false, "LESSON.CHP"},  // the directory is dropped
        LookupCase{"..\\LESSON.CHP", false, "LESSON.CHP"},
        LookupCase{"C:LESSON.CHP", false, "LESSON.CHP"},
        LookupCase{"../OUT.SCR", false, std::nullopt},
        LookupCase{"LESSON", false, std::nullopt},  // no wildcard unless asked
        LookupCase{"LESSON", true, "LESSON.CHP"}, LookupCase{"LESSON.*", false, "LESSON.CHP"},
        LookupCase{"PLAIN", true, "PLAIN"},  // no extension matches NAME.* too
        LookupCase{"ANY", true, "ANY.xyz"},
        LookupCase{"START", true, std::nullopt},  // STARTER is another name
        LookupCase{"TWO", true, std::nullopt},    // TWO.chp.bak has two extensions
        LookupCase{"LOWER", true, "lower.chp"}, LookupCase{"MENU.*", false, "menu.MNU"},
        LookupCase{"dir/ANY", true, "ANY.xyz"}, LookupCase{".*", false, std::nullopt},
        LookupCase{"", true, std::nullopt}, LookupCase{"..", false, std::nullopt},
        LookupCase{"dir/", false, std::nullopt}),
    testing::NameBy([](const LookupCase& c) {
      // LESSON is looked up with the flag off and on; the suffix keeps those two test names apart,
      // since GoogleTest requires unique ones.
      return c.name + (c.any_extension ? "_AnyExtension" : "");
    }));

TEST(InMemoryCourseFolder, OpensWhatWasPutAndNothingElse) {
  InMemoryCourseFolder folder;
  folder.Put("START.chp", std::string("one\r\ntwo"));
  const OpenedFile opened = folder.Open("start.CHP");
  ASSERT_TRUE(opened.ok());
  // The carriage return must survive: contents are handed back as raw bytes, without line-end
  // conversion.
  EXPECT_EQ(std::string(opened.bytes->begin(), opened.bytes->end()), "one\r\ntwo");
  EXPECT_FALSE(opened.read_failed);
  const OpenedFile missing = folder.Open("OTHER.chp");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error, 2);
  EXPECT_EQ(folder.Where(), "");
  // START.chp is in the folder, yet FindOutside gives nothing for a path to it, whereas Find drops
  // the directory and searches on.
  EXPECT_EQ(folder.FindOutside("sub/START.chp"), std::nullopt);
}

}  // namespace
}  // namespace docenta::screen
