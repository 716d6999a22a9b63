// inspect, then build on what it printed, gives back the same bytes: for the bundled course's
// files and for generated ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "docenta_run.h"
#include "formats/compiled_chapter.h"
#include "formats/configuration_file.h"
#include "formats/menu_file.h"
#include "formats/quiz_file.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

// Where two files part, instead of a dump of both.
std::string FirstDifference(const std::string& a, const std::string& b) {
  // Stops at the first unequal byte or at the end of the shorter text: "abc" and "abd" give offset
  // 2, and so do "ab" and "abc", where only the sizes tell the cases apart.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
         ", first difference at offset " + std::to_string(i);
}

// Inspects dir/name, builds the printed TOML into dir/back and returns the bytes built.
std::string InspectThenBuild(const CourseDir& dir, const std::string& name) {
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/" + name});
  // The checks here are EXPECT and not ASSERT because GoogleTest's fatal checks return without a
  // value, which a function returning a string cannot do.
  EXPECT_EQ(shown.status, 0) << shown.err;
  dir.Write("shown.toml", shown.out);
  // The output goes to back/, away from the original, so the comparison can never be between the
  // original and itself.
  const auto built =
      testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path() + "/back"});
  EXPECT_EQ(built.status, 0) << built.err << "\n" << shown.out;
  // The result is read under the old name, so the printed TOML has to carry the file's name as
  // well as its contents.
  return dir.Read("back/" + name);
}

class BundledFile : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledFile, ComesBackByteForByte) {
  const std::string path = GetParam();
  // Binary mode keeps line-end bytes as they are on platforms that would translate them.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  // The braces matter: with round brackets this line would declare a function instead of a string.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  CourseDir dir;
  const std::string name = std::filesystem::path(path).filename().string();
  dir.Write(name, bytes);
  const std::string back = InspectThenBuild(dir, name);
  // Comparing inside EXPECT_TRUE keeps GoogleTest from printing both binary files; the offset says
  // where to look.
  EXPECT_TRUE(back == bytes) << FirstDifference(back, bytes);
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledFile,
                         ::testing::Values(std::string(DOCENTA_EXAMPLE_COURSE) + "/tour.cnf",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/TOUR.MNU",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/ASK.bin",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/SCREENS.SCR",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/HELP.hlp",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/HYPER.hyp",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/PLANETS.QIZ",
                                           std::string(DOCENTA_EXAMPLE_COURSE) + "/SPACE.TST"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must not
                           // repeat. The index keeps them apart, so the first file becomes
                           // 0_tour_cnf.
                           std::string name = std::to_string(info.index) + "_" +
                                              std::filesystem::path(info.param).filename().string();
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Returns 0 to max characters, both ends included, drawn from all 256 byte values. Zeros, quotes
// and line ends therefore turn up and have to survive the trip through TOML.
std::string RandomText(std::mt19937& rng, std::size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

TEST(RoundTrip, RandomConfigurationsAndMenus) {
  // The seed is fixed and the raw numbers are reduced with %, not with a library distribution, so
  // each run meets the same cases and the case number in a failure can be repeated.
  std::mt19937 rng(2024);
  for (int i = 0; i < 25; ++i) {
    formats::CourseConfiguration c;
    c.normal_fore = static_cast<std::uint8_t>(rng() % 16);
    c.normal_back = static_cast<std::uint8_t>(rng() % 8);
    c.highlight_fore = static_cast<std::uint8_t>(128 + rng() % 16);
    c.highlight_back = static_cast<std::uint8_t>(rng() % 8);
    // The added letter keeps the name from ever being empty; with up to 7 random characters it has
    // 1 to 8.
    c.start_chapter = RandomText(rng, 7) + "A";
    c.help_name = RandomText(rng, 8);
    c.hyper_name = RandomText(rng, 8);
    c.screens_name = RandomText(rng, 8);
    c.last_byte = static_cast<std::uint8_t>(rng());
    formats::MenuDefinition m;
    m.heading = RandomText(rng, 40);
    m.title = RandomText(rng, 40);
    m.subtitle = RandomText(rng, 40);
    m.frame_style = static_cast<std::uint8_t>(rng());
    m.norm_back = static_cast<std::uint8_t>(rng());
    // The count, 0 to 9, is drawn once when the loop starts, so a menu without entries is among
    // the possible cases.
    for (std::size_t k = rng() % 10; k > 0; --k)
      m.entries.push_back({RandomText(rng, 30), RandomText(rng, 12)});
    CourseDir dir;
    dir.Write("c.cnf", formats::WriteConfiguration(c));
    dir.Write("M.MNU", formats::WriteMenu(m));
    const std::string config = InspectThenBuild(dir, "c.cnf");
    ASSERT_TRUE(config == formats::WriteConfiguration(c)) << "case " << i;
    // This second trip overwrites shown.toml and builds into the same back/ folder, which is
    // harmless because the configuration's bytes were already returned and checked.
    const std::string menu = InspectThenBuild(dir, "M.MNU");
    ASSERT_TRUE(menu == formats::WriteMenu(m))
        << "case " << i << ": " << FirstDifference(menu, formats::WriteMenu(m));
  }
}

TEST(RoundTrip, RandomCompiledChapters) {
  std::mt19937 rng(1100);
  for (int i = 0; i < 25; ++i) {
    formats::CompiledChapter c;
    for (std::size_t k = rng() % 20; k > 0; --k) {
      std::string text = RandomText(rng, 60);
      for (char& ch : text) {
        if (static_cast<std::uint8_t>(ch) == 234) ch = ' ';
        // A blank can be a space or the byte 156. They look alike when shown, yet each must come
        // back as the one it was.
        if (rng() % 4 == 0) ch = rng() % 2 ? ' ' : '\x9C';  // blanks stored both ways
      }
      // Lines starting with #M or #Q can carry an embedded record, as the menu line below does.
      // This one has none, so a random text that happens to begin that way is altered.
      if (text.size() >= 2 && text[0] == '#' && (text[1] == 'M' || text[1] == 'Q')) text[1] = 'Z';
      formats::CompiledLine line{text, {}};
      if (rng() % 6 == 0) {
        formats::MenuDefinition menu;
        menu.heading = RandomText(rng, 40);
        menu.entries = {{RandomText(rng, 30), "ONE"}};
        // Replaces the random line, about one time in six, with a menu command and the record that
        // belongs to it.
        line = {"#MMENU", formats::WriteMenu(menu, false)};
      }
      c.lines.push_back(line);
    }
    // These numbers have no relation to the lines above and may be negative, so the round trip
    // passes only if they are kept as stored and not worked out anew.
    for (std::size_t k = rng() % 5; k > 0; --k)
      c.page_table.push_back(static_cast<std::int32_t>(rng()));
    for (std::size_t k = rng() % 4; k > 0; --k) {
      c.blocks.push_back(
          {static_cast<std::int32_t>(rng()), -1, {static_cast<std::int32_t>(rng())}});
    }
    // Every fifth case has bytes after the end and every seventh a longer header; case 0 has both
    // at once.
    if (i % 5 == 0) c.trailing = "no end";
    if (i % 7 == 0) c.header_rest = "\x07";
    const auto addend = static_cast<std::uint8_t>(rng());
    const std::string bytes = formats::WriteCompiledChapter(c, addend);
    CourseDir dir;
    dir.Write("R.bin", bytes);
    // InspectThenBuild cannot be used here, as inspect must be told the addend, which is any value
    // from 0 to 255.
    const auto shown = testing::RunDocentaCommand(
        {"inspect", dir.path() + "/R.bin", "--scramble", std::to_string(addend)});
    ASSERT_EQ(shown.status, 0) << shown.err;
    dir.Write("shown.toml", shown.out);
    // build gets no --scramble, so the addend has to travel inside the printed TOML for the bytes
    // to match.
    const auto built = testing::RunDocentaCommand(
        {"build", dir.path() + "/shown.toml", "-o", dir.path() + "/back"});
    ASSERT_EQ(built.status, 0) << built.err << shown.out;
    const std::string back = dir.Read("back/R.bin");
    ASSERT_TRUE(back == bytes) << "case " << i << ": " << FirstDifference(back, bytes) << "\n"
                               << shown.out;
  }
}

TEST(Inspect, SaysWhatToDoWithAWrongAddendOrATextChapter) {
  CourseDir dir;
  dir.Write("course.toml",
            "[configuration]\nname='c'\nfirst_chapter='S'\n[[menus]]\nname='MAIN'\n"
            "entries=[{item='One',chapter='S'}]\n");
  // Read with the wrong addend, one of these shows no line end at all and the other a line
  // longer than any.
  dir.Write("S.chp", "#EF\n#T15,1,Welcome to the birds\nEvery bird has |feathers|.\n#WH\n#X\n");
  dir.Write(
      "L.chp",
      "#EF\n#GTtitle\n#D2\n#EF\n#T15,1,Welcome to the birds\nEvery bird has "
      "|feathers|. Crème brûlée is not a bird.\n┌──────┐\n│ box  │\n└──────┘\n#MMAIN\n#WH\n#X\n");
  for (const char* name : {"S", "L"}) {
    // Compiling and inspecting with the same addend must work first; it shows that the failures
    // below come from the wrong addend and not from a bad file.
    ASSERT_EQ(testing::RunDocentaCommand(
                  {"compile", dir.path() + "/" + name + ".chp", "--scramble", "50"})
                  .status,
              0);
    EXPECT_EQ(testing::RunDocentaCommand(
                  {"inspect", dir.path() + "/" + name + ".bin", "--scramble", "50"})
                  .status,
              0);
  }
  // Without --scramble inspect falls back on an addend other than 50. For this chapter the message
  // can name the right value, while the longer one below only gets the advice to supply it.
  const auto no_line_end = testing::RunDocentaCommand({"inspect", dir.path() + "/S.bin"});
  EXPECT_NE(no_line_end.err.find("its last byte suggests --scramble 50"), std::string::npos)
      << no_line_end.err;
  const auto too_long = testing::RunDocentaCommand({"inspect", dir.path() + "/L.bin"});
  EXPECT_EQ(too_long.status, 1);
  EXPECT_NE(too_long.err.find("other than 107, give that with --scramble"), std::string::npos)
      << too_long.err;
  const auto text = testing::RunDocentaCommand({"inspect", dir.path() + "/S.chp"});
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("a text chapter, which is text already"), std::string::npos) << text.err;
}

TEST(RoundTrip, TheTextOfACompiledChapterIsItsSourceAgain) {
  CourseDir dir;
  // The source ends its lines with CR LF, but the printed text has bare LF, so it is the same text
  // and not the same bytes.
  dir.Write("T.chp", "#EF\r\nA line with blanks, £ and ╔═╗.\r\n%\r\n#X\r\n");
  ASSERT_EQ(testing::RunDocentaCommand({"compile", dir.path() + "/T.chp"}).status, 0);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/T.bin", "--text"});
  // £ is the byte 156, which a compiled chapter shows as a blank.
  EXPECT_EQ(shown.out, "#EF\nA line with blanks,   and ╔═╗.\n%\n#X\n");
}

// Without a course.toml, compile takes the data a chapter embeds from the file beside it, in
// whatever case the folder spells its name.
TEST(Compile, EmbedsTheRecordOfTheDataFileBesideTheChapter) {
  formats::QuizRecord quiz;
  quiz.title = "Fruit";
  quiz.left_items = {"apple"};
  quiz.right_items = {"red"};
  // The bare record, without what a quiz file puts around it, is what the compiled chapter must
  // contain.
  const std::string record = formats::BytesOf(formats::WriteQuizRecord(quiz));
  struct Case {
    const char* file;  // what lies beside the chapter, if anything
    std::string bytes;
    const char* error;  // what compile says, or nothing when it embeds the record
  };
  // The first file has a small-letter name and extra bytes at its end, the second is absent, and
  // the third has the right name but the tag of another kind, so the name alone must not decide.
  const Case cases[] = {
      {"fruit.qiz", formats::BytesOf(formats::WriteQuizFile(quiz)) + "after the record", ""},
      {nullptr, "", "names FRUIT.QIZ, which is missing"},
      {"FRUIT.QIZ", formats::KindTag("TST") + record, "FRUIT.QIZ is not a QIZ file"},
  };
  for (const Case& c : cases) {
    CourseDir dir;
    if (c.file) dir.Write(c.file, c.bytes);
    dir.Write("Q.chp", "#EF\n#QT,Q,FRUIT\n#X\n");
    const auto run = testing::RunDocentaCommand({"compile", dir.path() + "/Q.chp"});
    // An empty error text marks the case that must succeed; the other two stop after their message
    // is checked.
    if (*c.error) {
      EXPECT_EQ(run.status, 1) << c.error;
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bin = dir.Read("Q.bin");
    EXPECT_NE(bin.find(record), std::string::npos);
    // Only the record may be embedded, so the bytes that followed it in the file must not appear.
    EXPECT_EQ(bin.find("after the record"), std::string::npos);
  }
}

}  // namespace
}  // namespace docenta::author
