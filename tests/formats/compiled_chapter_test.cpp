/*
 * Builds chapters in memory, writes them with an addend that scrambles the line bytes, and reads
 * them back with the same addend. Random chapters must survive the trip in both directions, while
 * fixed ones pin down byte positions in the header, the line offsets and the menus embedded after
 * a line. Damaged files must end in a FormatError: some are valid chapters with a few bytes
 * overwritten, some come from the unchecked writer, and some are random bytes.
 */
#include "formats/compiled_chapter.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "formats/embedded_data.h"
#include "formats/menu_file.h"

namespace docenta::formats {
namespace {

// A line of any bytes but the line end, 234 after unscrambling.
Bytes RandomLine(std::mt19937& rng) {
  // One line in three may be as long as 255 bytes, the longest the writer accepts; the others stay
  // below 40.
  Bytes s(rng() % 3 == 0 ? rng() % 256 : rng() % 40, ' ');
  for (char& c : s) {
    // A line end inside the text would split the line in two when read back, so that byte is drawn
    // again.
    do {
      c = static_cast<char>(rng() % 256);
    } while (static_cast<std::uint8_t>(c) == kCompiledLineEndByte);
  }
  // Lines that would be read as commands with embedded data are kept out: they get their own
  // test with real data after them.
  if (s.size() >= 2 && s[0] == '#' && (s[1] == 'M' || s[1] == 'Q')) s[1] = 'Z';
  return s;
}

// Page and block values are arbitrary 32-bit numbers unrelated to the lines, so the round trip
// also shows that the reader keeps them as they are.
CompiledChapter RandomChapter(std::mt19937& rng) {
  CompiledChapter c;
  const std::size_t lines = rng() % 30;
  for (std::size_t i = 0; i < lines; ++i) c.lines.push_back({RandomLine(rng), {}});
  // One chapter in eight fills the page table to its limit, a size the small random counts would
  // not reach.
  const std::size_t pages = rng() % 8 == 0 ? kCompiledMaxPages : rng() % 10;
  for (std::size_t i = 0; i < pages; ++i) c.page_table.push_back(static_cast<std::int32_t>(rng()));
  const std::size_t blocks = rng() % (kCompiledMaxBlocks + 1);
  for (std::size_t i = 0; i < blocks; ++i) {
    CompiledBlockEntry b{static_cast<std::int32_t>(rng()), static_cast<std::int32_t>(rng()), {}};
    const std::size_t answers = rng() % (kCompiledMaxAnswers + 1);
    for (std::size_t k = 0; k < answers; ++k) b.answers.push_back(static_cast<std::int32_t>(rng()));
    c.blocks.push_back(b);
  }
  if (rng() % 5 == 0) c.header_rest = "\x01\x02";
  // The tail holds no line end, so the reader cannot take it for one more line.
  if (rng() % 5 == 0) c.trailing = RandomLine(rng);
  return c;
}

TEST(CompiledChapter, RandomChaptersComeBackFromTheirBytes) {
  std::mt19937 rng(1100);
  for (int i = 0; i < 300; ++i) {
    const CompiledChapter c = RandomChapter(rng);
    const std::uint8_t addend = static_cast<std::uint8_t>(rng());
    const Bytes bytes = WriteCompiledChapter(c, addend);
    const CompiledChapter back = ParseCompiledChapter(bytes, addend);
    ASSERT_EQ(back, c) << "case " << i;
    ASSERT_EQ(WriteCompiledChapter(back, addend), bytes);
  }
}

TEST(CompiledChapter, LinesAreScrambledAndEndedAfterThe1100ByteHeader) {
  CompiledChapter c;
  c.lines = {{"#X", {}}};
  c.page_table = {1103};
  const Bytes b = WriteCompiledChapter(c, 107);
  ASSERT_EQ(b.size(), 1100u + 3u);
  // The literal is split because C would otherwise read the C of CHP as a further hex digit of the
  // escape.
  EXPECT_EQ(b.substr(0, 4), std::string("\x03"
                                        "CHP"));
  EXPECT_EQ(b[4], 1);
  // 1103 is 0x044F, stored low byte first. The explicit length keeps the two zero bytes, which a
  // plain C string would lose.
  EXPECT_EQ(b.substr(5, 4), std::string("\x4F\x04\x00\x00", 4));
  EXPECT_EQ(b.substr(9, 2), std::string("\xFF\xFF")) << "no blocks: -1";
  // Stored bytes are the text minus the addend, modulo 256: '#' gives 35 - 107 = -72, stored as
  // 184, and the line end gives 234 - 107 = 127.
  EXPECT_EQ(static_cast<std::uint8_t>(b[1100]), static_cast<std::uint8_t>('#' - 107));
  EXPECT_EQ(static_cast<std::uint8_t>(b[1102]), static_cast<std::uint8_t>(234 - 107));
}

TEST(CompiledChapter, LineOffsetsCountTheEmbeddedData) {
  CompiledChapter c;
  c.lines = {{"#MTOUR", WriteMenu({}, false)}, {"next", {}}};
  const auto offsets = CompiledLineOffsets(c);
  EXPECT_EQ(offsets[0], 1100);
  // The 7 is the six characters of "#MTOUR" and the line end; the menu's bytes follow before the
  // next line starts.
  EXPECT_EQ(offsets[1], 1100 + 7 + static_cast<std::int32_t>(MenuBodyLength(0)));
}

TEST(CompiledChapter, TheMenuAfterAnMLineIsReadAsPlainData) {
  MenuDefinition m;
  m.heading = "Contents";
  m.entries = {{"One", "ONE"}};
  CompiledChapter c;
  c.lines = {{"#MTOUR", WriteMenu(m, false)}, {"after the menu", {}}};
  const CompiledChapter back = ParseCompiledChapter(WriteCompiledChapter(c));
  // The second line survives only if the reader takes exactly the menu's length as embedded data
  // before it looks for lines again.
  ASSERT_EQ(back.lines.size(), 2u);
  EXPECT_EQ(back.lines[1].text, "after the menu");
  ByteReader in(back.lines[0].embedded);
  EXPECT_EQ(ParseMenuBody(in), m);
}

// One patch to a valid chapter: value overwrites the bytes from offset at, leaving the file's
// length unchanged.
struct BadChapter {
  const char* name;
  std::size_t at;
  std::string value;
};

class CompiledChapterRefused : public ::testing::TestWithParam<BadChapter> {};

TEST_P(CompiledChapterRefused, AsOutsideTheFormat) {
  CompiledChapter c;
  c.lines = {{"line", {}}};
  Bytes b = WriteCompiledChapter(c);
  b.replace(GetParam().at, GetParam().value.size(), GetParam().value);
  EXPECT_THROW(ParseCompiledChapter(b), FormatError);
}

// The patched chapter has no pages, so its highest block number stands at offset 5. SevenAnswers
// sets that number to 0, meaning one block, then gives two 4-byte values and the answer count 7 at
// offset 5 + 2 + 8 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledChapterRefused,
    ::testing::Values(BadChapter{"MorePagesThan150", 4, "\x97"},
                      BadChapter{"BlockNumberAbove9", 5, std::string("\x0A\x00", 2)},
                      BadChapter{"BlockNumberBelowMinus1", 5, "\xFE\xFF"},
                      BadChapter{"SevenAnswers", 5,
                                 std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x07", 11)},
                      BadChapter{"OtherTag", 1, "MNU"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompiledChapter, ShortFilesLongLinesAndShortEmbeddedDataAreRefused) {
  EXPECT_THROW(ParseCompiledChapter(KindTag("CHP") + Bytes(100, '\0')), FormatError);
  CompiledChapter c;
  c.lines = {{Bytes(255, 'a'), {}}};
  EXPECT_NO_THROW(ParseCompiledChapter(WriteCompiledChapter(c)));
  c.lines = {{Bytes(256, 'a'), {}}};
  EXPECT_THROW(WriteCompiledChapter(c), FormatError);
  // The unchecked writer lets the overlong line into a file, so the reader's own limit is tested
  // too.
  EXPECT_THROW(ParseCompiledChapter(WriteCompiledChapterUnchecked(c)), FormatError);
  c.lines = {{"#MTOUR", WriteMenu({}, false).substr(0, 50)}};
  EXPECT_THROW(ParseCompiledChapter(WriteCompiledChapterUnchecked(c)), FormatError);
}

TEST(CompiledChapter, RandomBytesGiveAChapterOrAFormatError) {
  std::mt19937 rng(3);
  int read = 0, refused = 0;
  for (int i = 0; i < 1000; ++i) {
    Bytes b = KindTag("CHP");
    b.resize(1100 + rng() % 1200);
    for (std::size_t k = 4; k < b.size(); ++k) b[k] = static_cast<char>(rng() % 256);
    // Odd cases get 0 to 9 pages and highest block number 2, placed just after the page table:
    // with 3 pages, at offsets 17 and 18.
    if (i % 2) b[4] = static_cast<char>(rng() % 10), b[5 + 4 * b[4]] = 2, b[6 + 4 * b[4]] = 0;
    // Every fourth file has no blocks and a stored line end in every few bytes after its
    // header, so that its tables and lines can be read.
    if (i % 4 == 3) {
      // These cases are odd too, so b[4] is already 0 to 9 and the index stays inside the header.
      b[5 + 4 * b[4]] = b[6 + 4 * b[4]] = static_cast<char>(0xFF);
      for (std::size_t k = 1100; k < b.size(); ++k)
        if (rng() % 8 == 0) b[k] = static_cast<char>(234 - 107);
    }
    // What is read is the whole file: written again it gives back every byte.
    std::optional<CompiledChapter> c;
    // Only FormatError is caught; another exception type would fail the test.
    try {
      c = ParseCompiledChapter(b);
    } catch (const FormatError& e) {
      ++refused;
      EXPECT_FALSE(std::string(e.what()).empty()) << "case " << i;
      EXPECT_LE(e.offset(), b.size()) << "case " << i << ": " << e.what();
      continue;
    }
    ++read;
    ASSERT_EQ(WriteCompiledChapter(*c), b) << "case " << i;
  }
  // Both outcomes must occur, or one half of the checks above would have tested nothing.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace docenta::formats
