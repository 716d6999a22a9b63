/*
 * Checks the 41-byte course configuration record: its round trip, where its fields stand, and
 * which inputs are refused with which reason. Reading checks the record's structure, while
 * ConfigurationProblems judges the values, so a record can be read and still have problems. A
 * 40-byte record takes a separate route through UpgradeOldConfiguration, which replaces what it
 * cannot keep and lists each replacement in choices.
 */
#include "formats/configuration_file.h"

#include <gtest/gtest.h>

#include <random>

namespace docenta::formats {
namespace {

// Names may be empty or contain zero bytes; they come back whole because a length byte is stored
// before each.
std::string RandomName(std::mt19937& rng, std::size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

// Colours take any byte value here, even ones that ConfigurationProblems would report.
TEST(ConfigurationFile, RandomRecordsComeBackFromTheirBytes) {
  std::mt19937 rng(41);
  for (int i = 0; i < 500; ++i) {
    CourseConfiguration c;
    c.normal_fore = static_cast<std::uint8_t>(rng());
    c.normal_back = static_cast<std::uint8_t>(rng());
    c.highlight_fore = static_cast<std::uint8_t>(rng());
    c.highlight_back = static_cast<std::uint8_t>(rng());
    c.start_chapter = RandomName(rng, 8);
    c.help_name = RandomName(rng, 8);
    c.hyper_name = RandomName(rng, 8);
    c.screens_name = RandomName(rng, 8);
    c.last_byte = static_cast<std::uint8_t>(rng());
    const Bytes bytes = WriteConfiguration(c);
    ASSERT_EQ(bytes.size(), kConfigurationBytes);
    ASSERT_EQ(ParseConfiguration(bytes), c);
    ASSERT_EQ(WriteConfiguration(ParseConfiguration(bytes)), bytes);
  }
}

// Four colour bytes come first, then four name fields of nine bytes each, a length and room for 8
// characters, at offsets 4, 13, 22 and 31. The last byte is at 40.
TEST(ConfigurationFile, FieldsStandWhereThePlayerReadsThem) {
  CourseConfiguration c;
  c.normal_fore = 11;
  c.start_chapter = "TOUR";
  c.screens_name = "PICS";
  const Bytes b = WriteConfiguration(c);
  EXPECT_EQ(b[0], 11);
  EXPECT_EQ(b.substr(4, 5), std::string("\x04TOUR", 5));
  EXPECT_EQ(b.substr(31, 5), std::string("\x04PICS", 5));
  EXPECT_EQ(b[9], 0) << "padding after a short name is zero";
}

TEST(ConfigurationFile, OnlyTheFirst41BytesOfALongerFileCount) {
  Bytes b = WriteConfiguration({});
  b += "trailing bytes";
  EXPECT_EQ(ParseConfiguration(b), CourseConfiguration{});
}

// says is a piece of text that the error message must contain.
struct BadConfiguration {
  const char* name;
  Bytes bytes;
  const char* says;
};

class ConfigurationRefused : public ::testing::TestWithParam<BadConfiguration> {};

TEST_P(ConfigurationRefused, WithAReason) {
  try {
    ParseConfiguration(GetParam().bytes);
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

Bytes WithByte(std::size_t at, char value) {
  Bytes b = WriteConfiguration({});
  b[at] = value;
  return b;
}

// Exactly 40 bytes is recognised as the old format and gets its own message; other short lengths
// are told of the 41 bytes needed. WithByte(4, 9) claims a 9-character name in a field that holds
// 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationRefused,
    ::testing::Values(BadConfiguration{"OldFormat", Bytes(40, '\0'), "old format"},
                      BadConfiguration{"Short", Bytes(12, '\0'), "41 bytes"},
                      BadConfiguration{"Empty", Bytes(), "41 bytes"},
                      BadConfiguration{"NameLongerThanItsField", WithByte(4, 9), "first chapter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationFile, AnOldRecordKeepsWhatFitsAndSaysWhatItChose) {
  Bytes old = WriteConfiguration({}).substr(0, 40);
  old[0] = 11;   // kept
  old[1] = 9;    // not a background: the default 0
  old[13] = 12;  // help name longer than its field: the default
  old[4] = 4;    // TOUR
  old.replace(5, 4, "TOUR");
  const ConfigurationUpgrade up = UpgradeOldConfiguration(old);
  EXPECT_EQ(up.config.normal_fore, 11);
  EXPECT_EQ(up.config.normal_back, 0);
  EXPECT_EQ(up.config.start_chapter, "TOUR");
  EXPECT_EQ(up.config.help_name, "HELP");
  // One choice for each replaced value, in record order. The last byte is among them because a
  // 40-byte record ends just before it.
  ASSERT_EQ(up.choices.size(), 3u);
  EXPECT_NE(up.choices[0].find("normal background was 9"), std::string::npos);
  EXPECT_NE(up.choices[1].find("help file name"), std::string::npos);
  EXPECT_NE(up.choices[2].find("last byte"), std::string::npos);
  EXPECT_NO_THROW(ParseConfiguration(WriteConfiguration(up.config)));
}

TEST(ConfigurationFile, RandomBytesGiveARecordOrAFormatError) {
  std::mt19937 rng(40);
  for (int i = 0; i < 3000; ++i) {
    Bytes b(rng() % 50, '\0');
    // About half the bytes are kept below 10, so that name lengths often fit their fields and some
    // records are accepted.
    for (char& c : b) c = static_cast<char>(rng() % (rng() % 2 ? 10 : 256));
    try {
      const CourseConfiguration c = ParseConfiguration(b);
      EXPECT_LE(c.start_chapter.size(), kConfigurationNameCapacity);
    } catch (const FormatError&) {
    }
    // Whatever the 40 bytes hold, the upgrade must not throw and must leave no problem behind.
    if (b.size() == kOldConfigurationBytes) {
      EXPECT_TRUE(ConfigurationProblems(UpgradeOldConfiguration(b).config).empty());
    }
  }
}

TEST(ConfigurationFile, ProblemsNameTheFieldAndValue) {
  CourseConfiguration c;
  c.normal_back = 8;
  c.highlight_fore = 16;
  c.start_chapter = "";
  const auto problems = ConfigurationProblems(c);
  // Problems are listed in record order. 8 and 16 are each the first value past their range:
  // backgrounds end at 7, plain foregrounds at 15.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("normal background 8"), std::string::npos);
  EXPECT_NE(problems[1].find("highlight foreground 16"), std::string::npos);
  EXPECT_NE(problems[2].find("no name"), std::string::npos);
  c = {};
  // 143 is 128 + 15: the high bit means blinking, and the colour left is still in range.
  c.normal_fore = 143;  // blinking white
  EXPECT_TRUE(ConfigurationProblems(c).empty());
}

}  // namespace
}  // namespace docenta::formats
