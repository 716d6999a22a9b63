// A course with one mistake of each kind an author makes: build names every one of them in a
// single run, sorted by file and line, each once, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "author/source_text.h"
#include "docenta_run.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

namespace fs = std::filesystem;
using docenta::testing::CourseDir;
using testing::RunDocentaCommand;

constexpr const char* kToml = R"([configuration]
name = "broken"
first_chapter = "STRAT"
[[menus]]
name = "MAIN"
frame_color = 3
frame_style = 300
entries = [
  { item = "Packets", chapter = "PACKETSLONG" },
]
[[menus]]
name = "OTHER"
entries = [
  { item = "Start", chapter = "START" },
]
)";

TEST(BuildErrors, EveryMistakeIsListedOnceSortedAndNothingIsWritten) {
  CourseDir dir;
  dir.Write("course.toml", kToml);
  dir.Write("START.chp",
            "#EF\n"       // 1
            "#FE\n"       // 2: no such family; the swapped letters are a command
            "#BX,1\n"     // 3: no such sub-letter
            "#QQ,X\n"     // 4: no such question type
            "#MMAIN\n"    // 5: MAIN is broken: no second error here
            "#PNOTUNE\n"  // 6: missing music
            "#X\n");
  dir.Write("PACKETSLONG.chp", "Too long a name.\n#X\n");
  // The single byte E9 is é in Latin-1 but no complete UTF-8 sequence; it is the fourth byte,
  // hence column 4 in the message.
  dir.Write("LATIN.chp", "Caf\xE9 au lait\n#X\n");
  const auto build = RunDocentaCommand({"build", dir.path(), "-o", dir.path() + "/play"});
  EXPECT_EQ(build.status, 1);
  EXPECT_FALSE(fs::exists(dir.path() + "/play"));
  const std::string& e = build.err;
  const std::vector<std::string> expected = {
      "error: " + dir.path() +
          "/LATIN.chp:1: column 4: the text is not UTF-8; the file looks "
          "like Latin-1",
      "error: " + dir.path() +
          "/PACKETSLONG.chp: the chapter name \"PACKETSLONG\" has 11 "
          "characters; a DOS name has at most 8",
      "error: " + dir.path() +
          "/START.chp:2: #F is no command family; the player ignores the "
          "line; did you mean #EF?",
      "error: " + dir.path() + "/START.chp:3: #BX: X is not a sub-letter",
      "error: " + dir.path() + "/START.chp:4: #QQ takes one of BCFKR next",
      "error: " + dir.path() + "/START.chp:6: the music file NOTUNE.MUS is missing",
      "error: " + dir.path() +
          "/course.toml:1: the first chapter STRAT has no .chp source; did "
          "you mean START?",
      "error: " + dir.path() + "/course.toml:7: frame_style: 300 is outside 0..255",
  };
  std::size_t at = 0;
  for (const auto& line : expected) {
    // Each search starts where the previous hit began, so a text that is present but too early
    // counts as not found. After a miss the position stays put, and the remaining texts are still
    // checked.
    const auto found = e.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << e;
    if (found != std::string::npos) at = found;
  }
  // A misspelt key is a warning: it must be printed, yet it is not among the eight errors counted
  // below.
  EXPECT_NE(e.find("course.toml:6: \"frame_color\" is no key docenta knows: it is ignored; did "
                   "you mean frame_colour? [W002]"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("iconv -f LATIN1 -t UTF-8 LATIN.chp"), std::string::npos) << e;
  // The menu MAIN fails through its frame_style of 300, so #MMAIN in START.chp must not add a
  // complaint about a missing menu file.
  EXPECT_EQ(e.find("MAIN.MNU is missing"), std::string::npos)
      << "no error that follows from another";
  EXPECT_NE(e.find("8 errors: nothing was written"), std::string::npos) << e;
  // check finds the same errors.
  const auto check = RunDocentaCommand({"check", dir.path(), "--no-run"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("8 errors"), std::string::npos) << check.out;
}

TEST(BuildErrors, AMenuEntryNamingAChapterOfMoreThanEightCharactersIsAnErrorAtItsLine) {
  CourseDir dir;
  dir.Write("course.toml",
            "[configuration]\nname = \"c\"\nfirst_chapter = \"START\"\n[[menus]]\nname = "
            "\"MAIN\"\nentries = [\n  { item = \"Packets\", chapter = \"PACKETSLONG\" },\n]\n");
  dir.Write("START.chp", "#MMAIN\n#X\n");
  const auto build = RunDocentaCommand({"build", dir.path(), "-o", dir.path() + "/play"});
  EXPECT_NE(build.err.find("course.toml:7: chapter: the name \"PACKETSLONG\" has 11 characters; "
                           "a DOS name has at most 8"),
            std::string::npos)
      << build.err;
}

TEST(BuildErrors, TomlMistakesAreSentencesAboutTheAuthorsLine) {
  struct Case {
    std::string toml, says;
  };
  const std::vector<Case> cases = {
      {"[configuration]\nname \"x\"\n",
       "course.toml:2: cannot read this line: a key is followed "
       "by = and its value (the line: name \"x\")"},
      {"[configuration]\nname = \"x\n",
       "course.toml:2: cannot read this line: a text in quotes "
       "is not closed on its line"},
      {"[configuration]\n[configuration]\n",
       "course.toml:2: cannot read this line: this "
       "[table] is given a second time"},
      {"[configuration]\nname = \"a\"\nname = \"b\"\n",
       "course.toml:3: cannot read this line: this key is given a second time"},
      {"\xFF\xFE[\0c\0",
       "course.toml:1: column 1: the text is not UTF-8; the file looks like "
       "UTF-16. Convert it with: iconv -f UTF-16 -t UTF-8 course.toml"},
  };
  for (const auto& c : cases) {
    CourseDir dir;
    dir.Write("course.toml", c.toml);
    const auto build = RunDocentaCommand({"build", dir.path(), "-o", dir.path() + "/play"});
    EXPECT_EQ(build.status, 1);
    EXPECT_NE(build.err.find(c.says), std::string::npos) << build.err;
  }
}

TEST(SourceText, EncodingsAreNamedWithTheirLineAndColumn) {
  struct Case {
    std::string text, says;
  };
  // Columns count from 1: in the first case the bad byte is the third of its line. The last text
  // is given its length of 6, because a string built from the literal alone would end at the first
  // zero byte.
  const std::vector<Case> cases = {
      {"ok\nna\xEFve\n", "x.chp:2: column 3: the text is not UTF-8; the file looks like Latin-1"},
      {"\xC9\xCD\xCD\xBB\n\xBA hi \xBA\n",
       "x.chp:1: column 1: the text is not UTF-8; the file "
       "looks like code page 437 (a DOS text file). Convert "
       "it with: iconv -f CP437 -t UTF-8 x.chp"},
      {std::string("h\0i\0\n\0", 6),
       "x.chp:1: column 1: the text is not UTF-8; the file looks "
       "like UTF-16"},
  };
  for (const auto& c : cases) {
    try {
      ChapterSourceLines(c.text, "x.chp");
      // Records the failure without leaving the loop, so the other cases still run.
      ADD_FAILURE() << "no error for " << c.says;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // E2 80 A6 is the UTF-8 form of the ellipsis, which becomes three full stops.
  EXPECT_EQ(ChapterSourceLines("Wait\xE2\x80\xA6 there\n", "x.chp")[0], "Wait... there");
}

}  // namespace
}  // namespace docenta::author
