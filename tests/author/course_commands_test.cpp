// The commands as an author uses them: new, build, configure, and what the player makes of
// their files.
#include <gtest/gtest.h>

#include <filesystem>

#include "docenta_run.h"
#include "formats/configuration_file.h"
#include "support/course_builder.h"
#include "support/course_run.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;
using docenta::testing::RunHeadless;

// Looks for the text inside single rows of the screen dump, so text that wraps onto a second row
// is not found. Callers pass text that fits on one row.
bool Shows(const docenta::testing::Dump& dump, const std::string& text) {
  for (const auto& row : dump.text) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(NewCourse, BuildsChecksCleanAndRuns) {
  CourseDir dir, play;
  const std::string source = dir.path() + "/first";
  ASSERT_EQ(testing::RunDocentaCommand({"new", source}).status, 0);
  EXPECT_NE(testing::RunDocentaCommand({"new", source}).status, 0) << "never overwrites";
  // The output folder here is the parent of the source folder, not the source folder itself.
  EXPECT_NE(testing::RunDocentaCommand({"build", source, "-o", dir.path()}).status, 0)
      << "the folder that holds the sources is no output folder";
  // The course is built into a second directory, so the player below sees built files and none of
  // the sources.
  const auto built = testing::RunDocentaCommand({"build", source, "-o", play.path()});
  ASSERT_EQ(built.status, 0) << built.err;
  // The path of the player is what lets check make its smoke run. The last expectation on this
  // result needs that run.
  const auto check = testing::RunDocentaCommand({"check", source, "--docplay", DOCPLAY_PATH});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("smoke run: 2 chapters"), std::string::npos) << check.out;
  // Past the welcome to the menu, into the lesson.
  const auto run = RunHeadless(play, "first", "Space Enter stop");
  EXPECT_TRUE(Shows(run.dump, "box drawing ┌──┐ and accents (café)")) << run.output;
}

TEST(NewCourse, IsNamedAfterItsFolderWrittenWithATrailingSlash) {
  CourseDir dir;
  // A path that ends in a slash has an empty last component in std::filesystem, so the name has to
  // come from the component before it.
  const auto r = testing::RunDocentaCommand({"new", dir.path() + "/second/"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dir.Read("second/course.toml").find("name = \"second\""), std::string::npos);
}

// The course name is what the learner types after docplay: a DOS name, whatever the folder.
TEST(NewCourse, MakesADosNameOfTheFolderOrAsksForOne) {
  struct Case {
    std::string folder, name;
  };
  // Characters that do not fit are dropped, then the rest is cut to eight. "ÜbungenZwei" loses its
  // Ü, and the ten letters left become "bungenZw". The dot goes too, while the hyphen and
  // underscore stay.
  for (const Case& c : std::vector<Case>{
           {"my course", "mycourse"}, {"ÜbungenZwei", "bungenZw"}, {"a.b-c_d", "ab-c_d"}}) {
    CourseDir dir;
    const auto r = testing::RunDocentaCommand({"new", dir.path() + "/" + c.folder});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(dir.Read(c.folder + "/course.toml").find("name = \"" + c.name + "\""),
              std::string::npos)
        << c.folder;
    // The space after the name pins its end, so a name that was not cut to eight characters would
    // not match.
    EXPECT_NE(r.out.find("docplay " + c.name + " "), std::string::npos) << r.out;
    // Building proves that the derived name is accepted by the next command and not just printed
    // by this one. No output folder is given here.
    const auto built = testing::RunDocentaCommand({"build", dir.path() + "/" + c.folder});
    EXPECT_EQ(built.status, 0) << built.err;
  }
  CourseDir dir;
  // Nothing of this folder name survives the dropping, so the command fails and points to the
  // option that supplies a name.
  const auto nothing_left = testing::RunDocentaCommand({"new", dir.path() + "/☃ ☃"});
  EXPECT_EQ(nothing_left.status, 1);
  EXPECT_NE(nothing_left.err.find("--name"), std::string::npos) << nothing_left.err;
  // A name given outright is refused, not repaired as a folder name is: "my cours" has eight
  // characters but one is a space, and "NINECHARS" is one letter too long.
  for (const char* bad : {"☃", "my cours", "../C", "NINECHARS"}) {
    const auto named = testing::RunDocentaCommand({"new", dir.path() + "/x", "--name", bad});
    EXPECT_EQ(named.status, 1) << bad;
    EXPECT_NE(named.err.find("DOS name"), std::string::npos) << named.err;
  }
  // The four refused runs all aimed at this folder, so the name must be checked before anything is
  // created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x"));
}

TEST(Build, IsReproducibleAndWritesNothingWhenASourceIsBroken) {
  CourseDir dir;
  const std::string source = dir.path() + "/c";
  ASSERT_EQ(testing::RunDocentaCommand({"new", source, "--name", "c"}).status, 0);
  ASSERT_EQ(testing::RunDocentaCommand({"build", source, "-o", dir.path() + "/one"}).status, 0);
  ASSERT_EQ(testing::RunDocentaCommand({"build", source, "-o", dir.path() + "/two"}).status, 0);
  // The configuration takes its file name from the course name, hence c.cnf. The non-empty check
  // matters because two empty results would also compare equal.
  for (const char* name : {"c.cnf", "MAIN.MNU", "START.chp", "LESSON1.chp"}) {
    EXPECT_EQ(dir.Read(std::string("one/") + name), dir.Read(std::string("two/") + name)) << name;
    EXPECT_FALSE(dir.Read(std::string("one/") + name).empty()) << name;
  }
  // The bad character stands on the second line, and the message must name that line of the source
  // file.
  dir.Write("c/LESSON1.chp", "fine\nnot fine: ☃\n#X\n");
  const auto broken = testing::RunDocentaCommand({"build", source, "-o", dir.path() + "/three"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("LESSON1.chp:2: the character ☃ (U+2603) has no code page 437 glyph"),
            std::string::npos)
      << broken.err;
  // A failed build may not even leave an empty output folder behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/three"));
}

TEST(Configure, UpgradesAnOldConfigurationToOneThePlayerAccepts) {
  CourseDir dir;
  // The current format has 41 bytes. Cutting the last one off gives the old layout, with the other
  // 40 bytes still valid.
  std::string old = docenta::testing::ConfigBytes({}).substr(0, 40);
  old[0] = 11;  // light cyan on blue
  old[1] = 1;
  dir.Write("course.cnf", old);
  dir.Write("START.chp", docenta::testing::TextChapter({"~NThe course runs.", "#D60", "#X"}));
  // The player has to refuse the file first, or its success after configure would prove nothing.
  const auto refused = RunHeadless(dir, "course", "");
  EXPECT_TRUE(Shows(refused.dump, "Wrong format. Please update course.cnf")) << refused.output;

  const auto r = testing::RunDocentaCommand({"configure", dir.path() + "/course"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("old format"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("chose: the new last byte"), std::string::npos) << r.out;
  const std::string now = dir.Read("course.cnf");
  ASSERT_EQ(now.size(), 41u);
  // The upgrade only appends: the author's 40 bytes, colours included, must come through
  // unchanged.
  EXPECT_EQ(now.substr(0, 40), old);

  const auto run = RunHeadless(dir, "course", "");
  EXPECT_TRUE(Shows(run.dump, "The course runs.")) << run.output;
  // The attribute byte holds the background in its high half and the foreground in the low half: 1
  // * 16 + 11 = 27, which is 0x1B.
  EXPECT_EQ(run.dump.Attr(1, 1), 0x1B) << "the normal colours kept: 11 on 1";
}

TEST(Configure, WritesANewConfigurationAndRefusesBadValues) {
  CourseDir dir;
  const std::string name = dir.path() + "/made.cnf";
  // There is no file yet to take a first chapter from, so a new configuration cannot do without
  // the option.
  EXPECT_NE(testing::RunDocentaCommand({"configure", name}).status, 0) << "needs --first";
  ASSERT_EQ(testing::RunDocentaCommand(
                {"configure", name, "--first", "INTRO", "--normal", "14", "1", "--screens", "PICS"})
                .status,
            0);
  const auto c = formats::ParseConfiguration(dir.Read("made.cnf"));
  EXPECT_EQ(c.start_chapter, "INTRO");
  EXPECT_EQ(c.normal_fore, 14);
  EXPECT_EQ(c.screens_name, "PICS");
  // The help name was not on the command line, so this is the default of a new file.
  EXPECT_EQ(c.help_name, "HELP");
  // An update keeps what it is not told.
  ASSERT_EQ(testing::RunDocentaCommand({"configure", name, "--highlight", "15", "4"}).status, 0);
  EXPECT_EQ(formats::ParseConfiguration(dir.Read("made.cnf")).start_chapter, "INTRO");
  // The second number is the background. 9 is refused there, although 14 and 15 were accepted as
  // foregrounds.
  const auto bad = testing::RunDocentaCommand({"configure", name, "--normal", "3", "9"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("background"), std::string::npos) << bad.err;
  EXPECT_EQ(testing::RunDocentaCommand({"configure", name, "--first", "TOOLONGNAME"}).status, 1);
  // The report speaks UTF-8, as the author wrote the name.
  const auto accented = testing::RunDocentaCommand({"configure", name, "--first", "CAFÉ"});
  ASSERT_EQ(accented.status, 0) << accented.err;
  // The comma after the name makes sure that the whole name was printed, with nothing behind it.
  EXPECT_NE(accented.out.find("first chapter CAFÉ,"), std::string::npos) << accented.out;
}

TEST(CommandLine, EveryCommandHasHelpAndAWrongLineIsStatus2) {
  for (const char* command : {"new", "build", "configure", "compile", "inspect", "check"}) {
    const auto r = testing::RunDocentaCommand({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find("Usage"), std::string::npos) << command << r.out;
  }
  // Status 2 means the command line itself could not be understood. Values that are understood but
  // not allowed, such as a name that is too long, give 1 in the tests above.
  EXPECT_EQ(testing::RunDocentaCommand({}).status, 2);
  EXPECT_EQ(testing::RunDocentaCommand({"frobnicate"}).status, 2);
  // 256 is one more than a byte can hold, and it is turned down as a usage error before any source
  // is needed.
  EXPECT_EQ(testing::RunDocentaCommand({"build", "--scramble", "256"}).status, 2);
}

}  // namespace
}  // namespace docenta::author
