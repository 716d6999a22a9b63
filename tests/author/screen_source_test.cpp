// The screens file as TOML: inspect describes what the player's reader finds, build writes it
// with the player's writer. The byte layout itself is tested with the format (tests/formats).
#include "author/screen_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "docenta_run.h"
#include "formats/byte_io.h"
#include "formats/screen_file.h"
#include "screen/text_helpers.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;
using formats::kScreenCells;
using formats::NamedScreen;

// Fills the name with 0 to 20 capitals, then every cell of the image. Capitals matter, because the
// toolkit stores names in capitals and a small letter would come back changed. With runs false
// each cell gets its own random pair.
NamedScreen RandomScreen(std::mt19937& rng, bool runs) {
  NamedScreen s;
  for (std::size_t k = rng() % 21; k > 0; --k)
    s.name.push_back(static_cast<char>('A' + rng() % 26));
  // The loop header advances nothing: the inner loop moves cell on. It ends because n is at least
  // 1, and the inner test on cell cuts the last run at the screen's end.
  for (std::size_t cell = 0; cell < kScreenCells;) {
    // Runs keep compressed screens within their 4000 bytes.
    const std::size_t n = runs ? 1 + rng() % 60 : 1;
    const auto ch = static_cast<std::uint8_t>(rng()), attr = static_cast<std::uint8_t>(rng());
    for (std::size_t k = 0; k < n && cell < kScreenCells; ++k, ++cell) {
      // Each cell is two bytes, the character at the even offset and its attribute after it: cell
      // 3 fills bytes 6 and 7.
      s.image[2 * cell] = ch;
      s.image[2 * cell + 1] = attr;
    }
  }
  return s;
}

std::string FileBytes(const std::vector<NamedScreen>& screens, bool compressed) {
  return formats::BytesOf(compressed ? formats::CompressedScreenFileBytes(screens)
                                     : formats::PlainScreenFileBytes(screens));
}

TEST(ScreenSource, RandomFilesOfBothFormsComeBackThroughInspectAndBuild) {
  // The fixed seed gives the same twelve files on every run, so a reported case number can be
  // reproduced.
  std::mt19937 rng(4000);
  for (int i = 0; i < 12; ++i) {
    const bool compressed = i % 2 == 1;
    std::vector<NamedScreen> screens;
    for (std::size_t k = rng() % 4; k > 0; --k) screens.push_back(RandomScreen(rng, compressed));
    // Case 4 is even and so plain; its last screen has 2000 equal cells, where the random plain
    // screens draw each cell separately.
    if (i == 4) {
      NamedScreen flat{"FLAT", {}};
      for (std::size_t cell = 0; cell < kScreenCells; ++cell) {
        flat.image[2 * cell] = 'x';
        flat.image[2 * cell + 1] = 0x1F;
      }
      screens.push_back(flat);
    }
    const std::string bytes = FileBytes(screens, compressed);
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
    // Comparing inside EXPECT_TRUE makes a failure print the case number, not kilobytes of binary
    // data.
    EXPECT_TRUE(dir.Read("b/SCREENS.SCR") == bytes) << "case " << i;
  }
}

TEST(ScreenSource, DamagedFilesGiveAFormatError) {
  NamedScreen a{"A", {}};
  const std::string good = FileBytes({a}, true);
  std::string far = good;
  far[4] = '\x7F';  // the directory beyond the end
  const BuildSettings settings;
  EXPECT_THROW(ScreenFileToToml(far, "SCREENS", settings), formats::FormatError);
  EXPECT_THROW(ScreenFileToToml(good.substr(0, good.size() - 1), "SCREENS", settings),
               formats::FormatError);
  EXPECT_THROW(ScreenFileToToml(FileBytes({a}, false).substr(0, 7999), "SCREENS", settings),
               formats::FormatError);
  // Damaged at random, a file is refused with one of the three reasons of the screens format,
  // or described so that the file built from the description holds the same screens.
  const std::vector<std::string> reasons = {
      "not a screens file (no SCR tag or compressed mark)",
      "a count, a length or a coded screen outside the screens format",
      "the file ends inside its directory or a screen"};
  std::mt19937 rng(9);
  int read = 0, refused = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string b = good;
    // The offset is 4 plus 0 to size - 5, so the first four bytes stay intact and no write passes
    // the end. Offsets may repeat, so at most four bytes differ from good.
    for (int k = 0; k < 4; ++k) b[4 + rng() % (b.size() - 4)] = static_cast<char>(rng());
    toml::table described;
    try {
      described = ScreenFileToToml(b, "SCREENS", settings);
    } catch (const formats::FormatError& e) {
      ++refused;
      EXPECT_NE(std::find(reasons.begin(), reasons.end(), e.what()), reasons.end()) << e.what();
      continue;
    }
    ++read;
    // The damaged bytes are read directly as the reference, while the description is built into a
    // file and read again. The two are compared as screens, not byte for byte.
    const auto before = formats::ParseScreenFile(formats::ByteSpan(b));
    const auto after = formats::ParseScreenFile(
        formats::ByteSpan(ScreenFileFromToml(described, "shown.toml", settings)));
    ASSERT_EQ(after.problem, formats::ScreenFileProblem::None) << "case " << i;
    EXPECT_EQ(after.form, before.form) << "case " << i;
    // This has to stop the test, because the loop below indexes after.screens by the count of
    // before.screens.
    ASSERT_EQ(after.screens.size(), before.screens.size()) << "case " << i;
    for (std::size_t k = 0; k < before.screens.size(); ++k) {
      // The toolkit stores names in capitals, as the player looks them up.
      EXPECT_EQ(after.screens[k].name, screen::UpperText(before.screens[k].name)) << "case " << i;
      EXPECT_EQ(after.screens[k].image, before.screens[k].image) << "case " << i;
    }
  }
  // Both outcomes must occur, or one half of the loop would have checked nothing.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST(ScreenSource, APictureThatDoesNotCompressIsRefusedWithItsLine) {
  CourseDir dir;
  std::string rows;
  for (int r = 0; r < 25; ++r) {
    std::string row;
    // The letters run diagonally: row 0 starts abc and row 1 bcd, so no two neighbours in a row
    // are equal.
    for (int c = 0; c < 80; ++c) row.push_back(static_cast<char>('a' + (r + c) % 26));
    rows += (r ? ", \"" : "\"") + row + "\"";
  }
  dir.Write(
      "course.toml",
      "[configuration]\nname = \"s\"\nfirst_chapter = \"START\"\n\n"
      "[screens]\nname = \"SCREENS\"\ncompressed = true\n"
      "pictures = [ { name = \"NOISE\", attributes = [" +
          [] {
            // Builds the attribute rows, two hex digits a cell. Odd columns hold FF, 40 in each of
            // 25 rows, so 1000 bytes of 255 cost 3000 of the 4000 bytes allowed, before the other
            // 3000 bytes of the picture are counted.
            std::string a;
            for (int r = 0; r < 25; ++r) {
              std::string row;
              for (int c = 0; c < 80; ++c)
                row += (c % 2) ? "FF" : "1E";  // every 255 costs three bytes
              a += (r ? ", \"" : "\"") + row + "\"";
            }
            return a;
          }() +
          "], rows = [" + rows + "] } ]\n");
  dir.Write("START.chp", "#X\n");
  const auto built = testing::RunDocentaCommand({"build", dir.path(), "-o", dir.path() + "/b"});
  EXPECT_NE(built.status, 0);
  EXPECT_NE(built.err.find("course.toml"), std::string::npos) << built.err;
  EXPECT_NE(built.err.find("compress"), std::string::npos) << built.err;
}

TEST(ScreenSource, ACourseTomlDrawsAPictureInUtf8) {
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
  const std::string bytes = dir.Read("play/SCREENS.SCR");
  const formats::ScreenFileContents r = formats::ParseScreenFile(formats::ByteSpan(bytes));
  ASSERT_EQ(r.problem, formats::ScreenFileProblem::None);
  ASSERT_EQ(r.screens.size(), 1u);
  EXPECT_EQ(r.screens[0].name, "TITLE");
  std::string chars, attrs;
  for (std::size_t cell = 0; cell < kScreenCells; ++cell) {
    chars.push_back(static_cast<char>(r.screens[0].image[2 * cell]));
    attrs.push_back(static_cast<char>(r.screens[0].image[2 * cell + 1]));
  }
  // Nine characters give nine bytes, though the UTF-8 source is longer: é becomes the single byte
  // 82 hex.
  EXPECT_EQ(chars.substr(0, 9), "\xC9\xCD\xCD\xBB Caf\x82");
  // Offset 80 is the start of the second row. Its fifth cell lies past the four characters drawn
  // and must be a blank.
  EXPECT_EQ(chars.substr(80, 5), "\xC8\xCD\xCD\xBC ");
  // The one colour covers the cells that no row reaches as well.
  EXPECT_EQ(attrs, std::string(2000, '\x1F'));
}

}  // namespace
}  // namespace docenta::author
