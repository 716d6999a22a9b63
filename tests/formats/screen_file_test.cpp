#include "formats/screen_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/screen_builder.h"

namespace docenta::formats {
namespace {

using testing::PatternScreen;
using testing::UniformScreen;
using testing::WithCell;
using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::vector<NamedScreen> SampleScreens() {
  // A screen of long runs with a 255 in it, and one that hardly compresses.
  ScreenImage runs = WithCell(UniformScreen(' ', 0x17), 1, 1, 255, 255);
  runs = WithCell(runs, 80, 25, 'z', 0x4E);
  return {
      {"RUNS", runs}, {"PATTERN", PatternScreen(9)}, {"A-NAME-OF-20-LETTERS", PatternScreen(0)}};
}

TEST(ScreenFile, BothFormsGiveBackWhatWasWritten) {
  const auto screens = SampleScreens();
  for (const Bytes& file : {PlainScreenFileBytes(screens), CompressedScreenFileBytes(screens)}) {
    const ScreenFileContents contents = ParseScreenFile(file);
    ASSERT_EQ(contents.problem, ScreenFileProblem::None);
    ASSERT_EQ(contents.screens.size(), screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
      EXPECT_EQ(contents.screens[i].name, screens[i].name);
      EXPECT_EQ(contents.screens[i].image, screens[i].image) << screens[i].name;
    }
  }
  EXPECT_EQ(ParseScreenFile(PlainScreenFileBytes(screens)).form, ScreenFileForm::Plain);
  EXPECT_EQ(ParseScreenFile(CompressedScreenFileBytes(screens)).form, ScreenFileForm::Compressed);
}

TEST(ScreenFile, PlainLayoutIsOneRecordPerScreen) {
  const Bytes file = PlainScreenFileBytes(SampleScreens());
  ASSERT_EQ(file.size(), 4 * 4000u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 5), (Bytes{3, 'S', 'C', 'R', 3}));
  EXPECT_EQ(file[5], 4);  // "RUNS"
  EXPECT_EQ(file[5 + 21], 7);
  EXPECT_EQ(file[4000], 255);
  EXPECT_EQ(file[4001], 255);
  EXPECT_EQ(file[2 * 4000 - 1], 0x4E);
}

TEST(ScreenFile, RunLengthCode) {
  struct Case {
    const char* what;
    Bytes values;
    Bytes coded;
  };
  const Case cases[] = {
      {"short runs stay literal", {1, 1, 1, 2}, {1, 1, 1, 2}},
      {"four make a run", {7, 7, 7, 7}, {255, 4, 7}},
      {"a lone 255", {255}, {255, 1, 255}},
      {"255s make a run", {255, 255}, {255, 2, 255}},
      {"runs longer than 255 are split", Bytes(300, 9), {255, 255, 9, 255, 45, 9}},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeRuns(c.values), c.coded) << c.what;
}

TEST(ScreenFile, DecodingAcceptsOnlyTwoThousandValuesPerStream) {
  Bytes attributes;
  for (int i = 0; i < 8; ++i) attributes.insert(attributes.end(), {255, 250, 0x07});
  Bytes characters = {255, 0, 'n', 255, 1, 255};
  for (int i = 0; i < 7; ++i) characters.insert(characters.end(), {255, 255, 'c'});
  characters.insert(characters.end(), {255, 214, 'c'});
  auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto good = DecodeCompressedScreen(static_cast<std::uint16_t>(attributes.size()),
                                           join(attributes, characters));
  ASSERT_TRUE(good);
  EXPECT_EQ((*good)[0], 255);
  EXPECT_EQ((*good)[1], 0x07);
  EXPECT_EQ((*good)[2], 'c');
  EXPECT_EQ((*good)[3999], 0x07);

  struct Case {
    const char* what;
    std::uint16_t attribute_length;
    Bytes data;
  };
  Bytes one_more = characters;
  one_more.push_back('x');
  Bytes cut = attributes;
  cut.insert(cut.end(), {255, 2});
  const Case bad[] = {
      {"one character too many", static_cast<std::uint16_t>(attributes.size()),
       join(attributes, one_more)},
      {"attribute run past the end of its stream", static_cast<std::uint16_t>(cut.size()),
       join(cut, characters)},
      {"attributes longer than the data", 4000, join(attributes, characters)},
      {"characters missing", static_cast<std::uint16_t>(attributes.size()), attributes},
      {"nothing", 0, {}},
  };
  for (const auto& c : bad)
    EXPECT_FALSE(DecodeCompressedScreen(c.attribute_length, c.data)) << c.what;
}

// A run mark needs its count and its value inside the same stream. A mark in the last two
// bytes of the attribute stream must not borrow the character stream's first byte as its value,
// nor may one in the last two bytes of the character stream read what follows the data.
TEST(ScreenFile, ARunMarkInTheLastTwoBytesOfAStreamIsCutShort) {
  // 1998 attributes, then a run mark and a count of 2 with no value in the stream.
  Bytes attributes;
  for (int i = 0; i < 9; ++i) attributes.insert(attributes.end(), {255, 222, 0x07});
  attributes.insert(attributes.end(), {255, 2});
  Bytes characters;
  for (int i = 0; i < 8; ++i) characters.insert(characters.end(), {255, 250, 'c'});
  Bytes data = attributes;
  data.insert(data.end(), characters.begin(), characters.end());
  EXPECT_FALSE(DecodeCompressedScreen(static_cast<std::uint16_t>(attributes.size()), data));

  // The same in the character stream, with one more byte after the data that a reader going
  // past the end of the stream would take as the value.
  Bytes good_attributes;
  for (int i = 0; i < 8; ++i) good_attributes.insert(good_attributes.end(), {255, 250, 0x07});
  Bytes cut_characters;
  for (int i = 0; i < 9; ++i) cut_characters.insert(cut_characters.end(), {255, 222, 'c'});
  cut_characters.insert(cut_characters.end(), {255, 2});
  Bytes buffer = good_attributes;
  buffer.insert(buffer.end(), cut_characters.begin(), cut_characters.end());
  buffer.push_back('z');
  const std::span<const std::uint8_t> stream(buffer.data(), buffer.size() - 1);
  EXPECT_FALSE(DecodeCompressedScreen(static_cast<std::uint16_t>(good_attributes.size()), stream));

  // A mark whose value is the stream's last byte is whole.
  Bytes whole = good_attributes;
  for (int i = 0; i < 9; ++i) whole.insert(whole.end(), {255, 222, 'c'});
  whole.insert(whole.end(), {255, 2, 'e'});
  const auto image =
      DecodeCompressedScreen(static_cast<std::uint16_t>(good_attributes.size()), whole);
  ASSERT_TRUE(image);
  EXPECT_EQ((*image)[2 * 1997], 'c');
  EXPECT_EQ((*image)[2 * 1998], 'e');
  EXPECT_EQ((*image)[2 * 1999], 'e');
  EXPECT_EQ((*image)[2 * 1999 + 1], 0x07);
}

// A compressed file of one screen named A, laid out by hand: the header, the screen's
// attribute length and streams, then the directory right after the character stream.
Bytes OneScreenFile(const Bytes& attributes, const Bytes& characters) {
  Bytes file = {3, 156, 3, 83, 0, 0, 0, 0};
  const std::size_t data_at = file.size();
  file.push_back(static_cast<std::uint8_t>(attributes.size()));
  file.push_back(static_cast<std::uint8_t>(attributes.size() >> 8));
  file.insert(file.end(), attributes.begin(), attributes.end());
  file.insert(file.end(), characters.begin(), characters.end());
  const std::size_t directory = file.size();
  file[4] = static_cast<std::uint8_t>(directory);
  file[5] = static_cast<std::uint8_t>(directory >> 8);
  file.insert(file.end(), {1, 1, 'A'});
  file.insert(file.end(), 19, 0);
  const std::size_t length = attributes.size() + characters.size();
  file.insert(file.end(),
              {static_cast<std::uint8_t>(data_at), 0, 0, 0, static_cast<std::uint8_t>(length),
               static_cast<std::uint8_t>(length >> 8)});
  return file;
}

TEST(ScreenFile, AFileWhoseCharacterStreamEndsInARunMarkIsOutsideTheFormat) {
  Bytes attributes;
  for (int i = 0; i < 8; ++i) attributes.insert(attributes.end(), {255, 250, 0x07});
  Bytes characters;
  for (int i = 0; i < 9; ++i) characters.insert(characters.end(), {255, 222, 'c'});
  characters.insert(characters.end(), {255, 2});
  // The byte after the stream is the directory's count, 1: no value for the run.
  EXPECT_EQ(ParseScreenFile(OneScreenFile(attributes, characters)).problem,
            ScreenFileProblem::OutsideFormat);
  characters.push_back('e');
  const ScreenFileContents whole = ParseScreenFile(OneScreenFile(attributes, characters));
  ASSERT_EQ(whole.problem, ScreenFileProblem::None);
  ASSERT_EQ(whole.screens.size(), 1u);
  EXPECT_EQ(whole.screens[0].name, "A");
  EXPECT_EQ(whole.screens[0].image[2 * 1997], 'c');
  EXPECT_EQ(whole.screens[0].image[2 * 1999], 'e');
}

TEST(ScreenFile, NamesAreCutToTwentyAndTheLastEqualOneIsFound) {
  Bytes fields = {30};
  fields.resize(21, 'A');
  const auto names = PlainScreenNames(fields);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], std::string(20, 'A'));
  EXPECT_EQ(FindLastScreen({"A", "B", "A", "C"}, "A"), 2u);
  EXPECT_EQ(FindLastScreen({"A", "B"}, "a"), std::nullopt);
  EXPECT_EQ(FindLastScreen({"AB"}, "A"), std::nullopt);
}

TEST(ScreenFile, ProblemsOfWholeFiles) {
  const Bytes plain = PlainScreenFileBytes(SampleScreens());
  const Bytes compressed = CompressedScreenFileBytes(SampleScreens());
  struct Case {
    const char* what;
    Bytes file;
    ScreenFileProblem problem;
  };
  const Case cases[] = {
      {"empty", {}, ScreenFileProblem::NotAScreenFile},
      {"other tag", {3, 'M', 'N', 'U', 0}, ScreenFileProblem::NotAScreenFile},
      {"plain cut in a screen", Bytes(plain.begin(), plain.end() - 1),
       ScreenFileProblem::EndsEarly},
      {"compressed cut in the directory", Bytes(compressed.begin(), compressed.end() - 1),
       ScreenFileProblem::EndsEarly},
      {"plain count 101", ToBytes(testing::ScreenFileWithCount(ScreenFileForm::Plain, 101)),
       ScreenFileProblem::OutsideFormat},
      {"compressed count 251",
       ToBytes(testing::ScreenFileWithCount(ScreenFileForm::Compressed, 251)),
       ScreenFileProblem::OutsideFormat},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScreenFile(c.file).problem, c.problem) << c.what;
}

TEST(ScreenFile, WritersRefuseWhatTheFormsCannotHold) {
  EXPECT_THROW(PlainScreenFileBytes(std::vector<NamedScreen>(101)), std::invalid_argument);
  EXPECT_THROW(CompressedScreenFileBytes(std::vector<NamedScreen>(251)), std::invalid_argument);
  // Every cell a 255 next to a different neighbour codes to three bytes a cell.
  ScreenImage worst{};
  for (std::size_t i = 0; i < worst.size(); ++i) worst[i] = (i / 2) % 2 == 0 ? 255 : 0;
  EXPECT_THROW(CompressedScreenFileBytes({{"WORST", worst}}), std::invalid_argument);
}

// Random bytes and damaged real files: the reader answers, it never reads outside the input
// (the sanitizers watch), and what it accepts it gives back whole.
TEST(ScreenFile, RandomAndDamagedInputIsAnsweredSafely) {
  std::uint64_t state = 0x5EED;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 11);
  };
  const Bytes plain = PlainScreenFileBytes(SampleScreens());
  const Bytes compressed = CompressedScreenFileBytes(SampleScreens());
  for (int round = 0; round < 600; ++round) {
    Bytes file;
    switch (round % 3) {
      case 0: {
        file = round % 2 ? Bytes{3, 'S', 'C', 'R'} : Bytes{3, 156, 3, 83};
        const std::size_t n = next() % 9000;
        for (std::size_t i = 0; i < n; ++i) file.push_back(static_cast<std::uint8_t>(next()));
        break;
      }
      default: {
        file = round % 3 == 1 ? plain : compressed;
        for (int flips = 1 + next() % 6; flips > 0; --flips)
          file[next() % file.size()] = static_cast<std::uint8_t>(next());
        if (next() % 4 == 0) file.resize(next() % file.size());
        break;
      }
    }
    const ScreenFileContents contents = ParseScreenFile(file);
    if (contents.problem == ScreenFileProblem::None) {
      EXPECT_LE(contents.screens.size(), 250u);
      for (const auto& s : contents.screens) EXPECT_LE(s.name.size(), 20u);
    }
  }
}

}  // namespace
}  // namespace docenta::formats
