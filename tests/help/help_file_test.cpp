// The help and hypertext file format: the layout pinned by hand, every refusal, random bytes.
#include "formats/help_file.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace docenta::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The inverse of what the reader does with addend 107, modulo 256: 'h' is 104 and is stored as
// 253, and 253 + 107 = 360 comes back as 104.
std::uint8_t Stored(char c) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - 107);
}
constexpr std::uint8_t kStoredLineEnd = 234 - 107;

// A hypertext file of one entry, "word", whose page (h 1, w 2) holds the line "hi".
Bytes OneWordFile() {
  // The index takes 4 bytes of tag, 1 of count, and for the entry 1 of name length, 30 of name and
  // 4 of position: 40 in all, so the page starts at offset 40.
  Bytes b = {3, 'H', 'Y', 'P', 1, 4, 'w', 'o', 'r', 'd'};
  // Fills the name field: 4 letters and 26 zeros make its 30 bytes, whatever the length byte says.
  b.insert(b.end(), 26, 0);
  // The position is stored with its low byte first.
  b.insert(b.end(), {40, 0, 0, 0});
  // The row count and width are stored as they are; the addend applies to the text, the line ends
  // and the closing "]" line.
  b.insert(b.end(), {1, 2, Stored('h'), Stored('i'), kStoredLineEnd, Stored(']'), kStoredLineEnd});
  return b;
}

TEST(HelpFile, ReadsTheLayoutWrittenByHand) {
  const Bytes file = OneWordFile();
  const HelpIndexRead index = ParseHelpIndex(file, kHyperTag);
  ASSERT_EQ(index.error, HelpFileError::kNone);
  ASSERT_EQ(index.index.entries.size(), 1u);
  EXPECT_EQ(index.index.entries[0].name, "word");
  EXPECT_EQ(index.index.entries[0].position, 40);

  const HelpPageRead page = ParseHelpPage(file, 40, 107);
  ASSERT_EQ(page.error, HelpFileError::kNone);
  EXPECT_EQ(page.page.rows, 1);
  EXPECT_EQ(page.page.width, 2);
  EXPECT_EQ(page.page.lines, std::vector<std::string>{"hi"});
}

TEST(HelpFile, WritesTheSameBytes) {
  const HelpTopic topic{"word", MeasuredPage({"hi"})};
  // Comparing whole files also pins the zero padding after the name, which a round trip through
  // the reader would not show.
  EXPECT_EQ(WriteHelpFile(kHyperTag, {topic}, 107), OneWordFile());
}

// Covers an empty line inside a page, a page with no lines, a line of the longest length, 255, and
// a name longer than its field.
TEST(HelpFile, RoundTripsTopicsWithEmptyLinesAndOtherAddends) {
  std::vector<HelpTopic> topics = {
      {"First topic", MeasuredPage({"Line one", "", "A longer third line"})},
      {"Second", MeasuredPage({})},
      {std::string(40, 'x'), MeasuredPage({std::string(255, static_cast<char>(200))})},
  };
  topics[2].page.width = 75;  // the window's width; a longer line wraps in it
  // With 0 the characters are stored as themselves; with 255 the sum wraps, so 'a' (97) is stored
  // as 98.
  for (std::uint8_t addend : {0, 107, 255}) {
    const Bytes file = WriteHelpFile(kHelpTag, topics, addend);
    const HelpIndexRead index = ParseHelpIndex(file, kHelpTag);
    ASSERT_EQ(index.error, HelpFileError::kNone);
    ASSERT_EQ(index.index.entries.size(), 3u);
    EXPECT_EQ(index.index.entries[2].name, std::string(30, 'x'));  // cut to the field
    for (std::size_t k = 0; k < topics.size(); ++k) {
      const HelpPageRead page = ParseHelpPage(file, index.index.entries[k].position, addend);
      ASSERT_EQ(page.error, HelpFileError::kNone) << k;
      EXPECT_EQ(page.page.lines, topics[k].page.lines) << k;
      EXPECT_EQ(page.page.rows, topics[k].page.rows) << k;
      EXPECT_EQ(page.page.width, topics[k].page.width) << k;
    }
  }
  EXPECT_EQ(topics[0].page.rows, 3);
  EXPECT_EQ(topics[0].page.width, 19);
}

// An empty entry list is a valid result, so a caller has to look at the error to tell it from a
// refused file.
TEST(HelpFile, AnIndexOfNoEntries) {
  const Bytes file = {3, 'H', 'L', 'P', 0};
  const HelpIndexRead index = ParseHelpIndex(file, kHelpTag);
  EXPECT_EQ(index.error, HelpFileError::kNone);
  EXPECT_TRUE(index.index.entries.empty());
}

// The count byte and the entries really present are set apart, so a file can promise more than it
// holds: IndexOfCount(2, 1) announces two entries and ends after the first.
Bytes IndexOfCount(std::uint8_t count, int entries_present) {
  Bytes b = {3, 'H', 'L', 'P', count};
  b.insert(b.end(), kHelpEntrySize * static_cast<std::size_t>(entries_present), 0);
  return b;
}

struct IndexCase {
  const char* name;
  Bytes file;
  HelpFileError error;
};

class HelpIndexErrors : public ::testing::TestWithParam<IndexCase> {};

TEST_P(HelpIndexErrors, Refused) {
  const IndexCase& c = GetParam();
  const HelpIndexRead read = ParseHelpIndex(c.file, kHelpTag);
  EXPECT_EQ(read.error, c.error);
  if (c.error != HelpFileError::kNone) {
    // A refused index hands out nothing, not even the entries that were complete, such as the
    // first one in "EntriesCut".
    EXPECT_TRUE(read.index.entries.empty());
  }
}

// The last argument names the tests after the cases, so each name must be unique and made of
// letters and digits. The file for 201 entries really holds them, which makes the limit of 200 the
// reason for its refusal and not the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpIndexErrors,
    ::testing::Values(
        IndexCase{"EmptyFile", {}, HelpFileError::kPastEnd},
        IndexCase{"ShortTag", {3, 'H', 'L'}, HelpFileError::kPastEnd},
        IndexCase{"HypertextTag", {3, 'H', 'Y', 'P', 0}, HelpFileError::kWrongTag},
        IndexCase{"TagOfWrongLength", {2, 'H', 'L', 'P', 0}, HelpFileError::kWrongTag},
        IndexCase{"LowerCaseTag", {3, 'h', 'l', 'p', 0}, HelpFileError::kWrongTag},
        IndexCase{"NoCount", {3, 'H', 'L', 'P'}, HelpFileError::kPastEnd},
        IndexCase{"EntriesCut", IndexOfCount(2, 1), HelpFileError::kPastEnd},
        IndexCase{"LastEntryOneByteShort",
                  [] {
                    Bytes b = IndexOfCount(1, 1);
                    b.pop_back();
                    return b;
                  }(),
                  HelpFileError::kPastEnd},
        IndexCase{"TwoHundredEntries", IndexOfCount(200, 200), HelpFileError::kNone},
        IndexCase{"TwoHundredAndOne", IndexOfCount(201, 201), HelpFileError::kTooManyEntries}),
    [](const auto& info) { return std::string(info.param.name); });

// The length byte says 200 but the field holds 30, so the name stops at 30 and the read still
// succeeds.
TEST(HelpFile, ANameLongerThanItsFieldIsCut) {
  Bytes b = {3, 'H', 'L', 'P', 1, 200};
  b.insert(b.end(), 30, 'n');
  b.insert(b.end(), {5, 0, 0, 0});
  const HelpIndexRead read = ParseHelpIndex(b, kHelpTag);
  ASSERT_EQ(read.error, HelpFileError::kNone);
  EXPECT_EQ(read.index.entries[0].name, std::string(30, 'n'));
}

// Builds a page at offset 0. The row count and width are written as given and need not agree with
// the lines, which lets the cases test the limits with a single short line.
Bytes PageFile(std::uint8_t h, std::uint8_t w, const std::vector<std::string>& lines,
               bool closed = true) {
  Bytes b = {h, w};
  for (const auto& line : lines) {
    for (char c : line) b.push_back(Stored(c));
    b.push_back(kStoredLineEnd);
  }
  // The "x" after the bracket shows that the closing line may hold more than the bracket.
  if (closed) b.insert(b.end(), {Stored(']'), Stored('x'), kStoredLineEnd});
  return b;
}

// The position is signed because the index stores a signed number, and one case passes -1.
struct PageCase {
  const char* name;
  Bytes file;
  std::int32_t position;
  HelpFileError error;
};

class HelpPageErrors : public ::testing::TestWithParam<PageCase> {};

TEST_P(HelpPageErrors, Refused) {
  const PageCase& c = GetParam();
  const HelpPageRead read = ParseHelpPage(c.file, c.position, 107);
  EXPECT_EQ(read.error, c.error);
}

// The limits are tried from both sides: 22 rows by 75 columns against 23 and 76, and a line of 255
// characters against 256. The file for "PositionAtTheEnd" has 2 + 2 + 3 = 7 bytes, so position 7
// is the first one outside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPageErrors,
    ::testing::Values(
        PageCase{"LargestThatFits", PageFile(22, 75, {"a"}), 0, HelpFileError::kNone},
        PageCase{"TooTall", PageFile(23, 10, {"a"}), 0, HelpFileError::kPageTooLarge},
        PageCase{"TooWide", PageFile(5, 76, {"a"}), 0, HelpFileError::kPageTooLarge},
        PageCase{"NegativePosition", PageFile(1, 1, {"a"}), -1, HelpFileError::kPastEnd},
        PageCase{"PositionAtTheEnd", PageFile(1, 1, {"a"}), 7, HelpFileError::kPastEnd},
        PageCase{"OnlyTheRowCount", {3}, 0, HelpFileError::kPastEnd},
        PageCase{"NoClosingLine", PageFile(1, 1, {"a", "b"}, false), 0, HelpFileError::kPastEnd},
        PageCase{"LineOfTheLongestLength", PageFile(1, 1, {std::string(255, 'a')}), 0,
                 HelpFileError::kNone},
        PageCase{"LineTooLong", PageFile(1, 1, {std::string(256, 'a')}), 0,
                 HelpFileError::kLineTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpFile, TheClosingLineIsRecognisedByItsFirstCharacter) {
  // "]x" ends the page; a "]" later in a line does not.
  const HelpPageRead read = ParseHelpPage(PageFile(2, 3, {"a]", " ]"}), 0, 107);
  ASSERT_EQ(read.error, HelpFileError::kNone);
  EXPECT_EQ(read.page.lines, (std::vector<std::string>{"a]", " ]"}));
}

TEST(HelpFile, TheWriterRefusesLinesTheReaderWouldMisread) {
  // The reader would take this line for the closing one and drop it with whatever follows.
  EXPECT_THROW(WriteHelpFile(kHelpTag, {{"t", MeasuredPage({"]early"})}}, 107),
               std::invalid_argument);
  // Character 234 is stored as 127, the same byte as a line end, so the line would be split there.
  EXPECT_THROW(WriteHelpFile(kHelpTag, {{"t", MeasuredPage({std::string(1, char(234))})}}, 107),
               std::invalid_argument);
  EXPECT_THROW(WriteHelpFile(kHelpTag, {{"t", MeasuredPage({std::string(256, 'a')})}}, 107),
               std::length_error);
  // The count has one byte, which cannot hold 256.
  EXPECT_THROW(WriteHelpFile(kHelpTag, std::vector<HelpTopic>(256), 107), std::length_error);
}

TEST(HelpFile, RandomBytesNeverReadOutsideTheFile) {
  // The fixed seed gives the same files in every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    Bytes file(random() % 300);
    for (auto& b : file) b = static_cast<std::uint8_t>(random());
    // Half the rounds get a valid tag where there is room for it; otherwise nearly every file
    // would be refused at the tag and the entries would hardly be reached.
    if (file.size() >= 4 && round % 2 == 0)
      file[0] = 3, file[1] = 'H', file[2] = 'L', file[3] = 'P';
    const HelpIndexRead index = ParseHelpIndex(file, kHelpTag);
    for (const HelpEntry& e : index.index.entries) {
      EXPECT_LE(e.name.size(), kHelpNameCapacity);
      // The positions are random 32-bit numbers, negative ones included. The result does not
      // matter here, just that the call comes back.
      ParseHelpPage(file, e.position, 107);
    }
    // Positions run from 0 to 309 while files have at most 299 bytes, so some lie past the end.
    // The addend is the low byte of the round and so takes every value.
    ParseHelpPage(file, static_cast<std::int32_t>(random() % 310),
                  static_cast<std::uint8_t>(round));
  }
}

}  // namespace
}  // namespace docenta::formats
