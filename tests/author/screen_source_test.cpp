#include "author/screen_source.h"

#include <gtest/gtest.h>

#include <random>

#include "docenta_run.h"
#include "formats/byte_io.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

StoredScreen RandomScreen(std::mt19937& rng, bool runs) {
  StoredScreen s;
  for (std::size_t k = rng() % 21; k > 0; --k)
    s.name.push_back(static_cast<char>('A' + rng() % 26));
  while (s.chars.size() < kScreenCells) {
    // Runs keep compressed screens within their 4000 bytes.
    const std::size_t n = runs ? 1 + rng() % 60 : 1;
    s.chars.append(n, static_cast<char>(rng() % 256));
    s.attrs.append(n, static_cast<char>(rng() % 256));
  }
  s.chars.resize(kScreenCells);
  s.attrs.resize(kScreenCells);
  return s;
}

TEST(ScreenFile, RandomFilesOfBothFormsComeBackThroughInspectAndBuild) {
  std::mt19937 rng(4000);
  for (int i = 0; i < 12; ++i) {
    ScreenFileRecord r;
    r.compressed = i % 2 == 1;
    for (std::size_t k = rng() % 4; k > 0; --k)
      r.screens.push_back(RandomScreen(rng, r.compressed));
    if (i == 4) r.screens.push_back({"FLAT", std::string(2000, 'x'), std::string(2000, '\x1F')});
    const std::string bytes = WriteScreenFile(r);
    ASSERT_EQ(ParseScreenFile(bytes), r) << "case " << i;
    CourseDir dir;
    dir.Write("SCREENS.SCR", bytes);
    const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/SCREENS.SCR"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.find("bytes ="), std::string::npos) << "case " << i;
    dir.Write("shown.toml", shown.out);
    ASSERT_EQ(
        testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path() + "/b"})
            .status,
        0);
    EXPECT_TRUE(dir.Read("b/SCREENS.SCR") == bytes) << "case " << i;
  }
}

TEST(ScreenFile, PlainScreensStandInRecordsOf4000Bytes) {
  ScreenFileRecord r;
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    r.screens.push_back({name, std::string(2000, name[0]), std::string(2000, '\x07')});
  }
  const std::string b = WriteScreenFile(r);
  ASSERT_EQ(b.size(), 16000u);
  EXPECT_EQ(b[4], 3);
  EXPECT_EQ(b.substr(5, 4), "\x03ONE");
  EXPECT_EQ(b[4000], 'O');
  EXPECT_EQ(b[4001], 7);
  EXPECT_EQ(b[8000], 'T');
  EXPECT_EQ(b[12000], 'T');
}

struct RunCase {
  const char* name;
  std::string stream;
  std::string cells;
};

class RunLengthCode : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunLengthCode, DecodesAsTheFormatSays) {
  const std::string cells = GetParam().cells + std::string(2000 - GetParam().cells.size(), 'z');
  const std::string stream = GetParam().stream +
                             "\xFF\xFF"
                             "z" +
                             std::string(2000 - 255 - GetParam().cells.size(), 'z');
  EXPECT_EQ(DecodeRuns(stream, 2000), cells);
  EXPECT_EQ(DecodeRuns(EncodeRuns(cells), 2000), cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunLengthCode,
                         ::testing::Values(RunCase{"ZeroCopiesGiveNothing",
                                                   std::string("a\xFF\x00"
                                                               "Ab",
                                                               5),
                                                   "ab"},
                                           RunCase{"ThreeCopies",
                                                   "\xFF\x03"
                                                   "A",
                                                   "AAA"},
                                           RunCase{"ALiteral255", "\xFF\x01\xFF", "\xFF"},
                                           RunCase{"PlainBytes", "abc", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFile, StreamsThatDoNotMake2000CellsAreRefused) {
  EXPECT_THROW(DecodeRuns("abc", 2000), formats::FormatError);
  EXPECT_THROW(DecodeRuns(std::string(1999, 'a') + "\xFF\x02"
                                                   "b",
                          2000),
               formats::FormatError);
  EXPECT_THROW(DecodeRuns(std::string(1998, 'a') + "\xFF\x02", 2000), formats::FormatError);
}

TEST(ScreenFile, DamagedFilesGiveAFormatError) {
  ScreenFileRecord r;
  r.compressed = true;
  r.screens.push_back({"A", std::string(2000, 'a'), std::string(2000, '\x07')});
  const std::string good = WriteScreenFile(r);
  std::string far = good;
  far[4] = '\x7F';  // the directory beyond the end
  EXPECT_THROW(ParseScreenFile(far), formats::FormatError);
  EXPECT_THROW(ParseScreenFile(good.substr(0, good.size() - 1)), formats::FormatError);
  ScreenFileRecord plain;
  plain.screens = r.screens;
  EXPECT_THROW(ParseScreenFile(WriteScreenFile(plain).substr(0, 7999)), formats::FormatError);
  std::mt19937 rng(9);
  for (int i = 0; i < 1000; ++i) {
    std::string b = good;
    for (int k = 0; k < 4; ++k) b[4 + rng() % (b.size() - 4)] = static_cast<char>(rng());
    try {
      ParseScreenFile(b);
    } catch (const formats::FormatError&) {
    }
  }
}

TEST(ScreenFile, ACourseTomlDrawsAPictureInUtf8) {
  CourseDir dir;
  dir.Write("course.toml", R"(
[configuration]
name = "s"
first_chapter = "START"

[screens]
name = "SCREENS"
pictures = [ { name = "title", colour = 0x1F, rows = ["╔══╗ Café", "╚══╝"] } ]
)");
  dir.Write("START.chp", "#GT,TITLE\n#X\n");
  ASSERT_EQ(testing::RunDocentaCommand({"build", dir.path(), "-o", dir.path() + "/play"}).status,
            0);
  const ScreenFileRecord r = ParseScreenFile(dir.Read("play/SCREENS.SCR"));
  ASSERT_EQ(r.screens.size(), 1u);
  EXPECT_EQ(r.screens[0].name, "TITLE");
  EXPECT_EQ(r.screens[0].chars.substr(0, 9), "\xC9\xCD\xCD\xBB Caf\x82");
  EXPECT_EQ(r.screens[0].chars.substr(80, 5), "\xC8\xCD\xCD\xBC ");
  EXPECT_EQ(r.screens[0].attrs, std::string(2000, '\x1F'));
}

}  // namespace
}  // namespace docenta::author
