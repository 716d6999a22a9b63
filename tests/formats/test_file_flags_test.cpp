// The flags of a test record that say whether an introduction or a hint block follows. The
// player's reader and the toolkit's walk of an embedded record (EmbeddedLength, which cuts
// the record it embeds) must read a flag alike, or an embedded test is cut in the wrong place.
// Found by the test_file fuzz target: a flag of length 2 and "Y" was a block to the one and
// not to the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "formats/embedded_data.h"
#include "formats/test_file.h"
#include "support/case_names.h"
#include "support/quiz_builder.h"

namespace docenta::formats {
namespace {

struct FlagCase {
  const char* name;
  std::uint8_t length;
  std::uint8_t letter;
  bool block_follows;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << static_cast<int>(c.length) << " " << static_cast<int>(c.letter);
}

class TestFileFlag : public ::testing::TestWithParam<FlagCase> {};

constexpr std::size_t kIntroFlagAt = 31 + 1;
// Without an introduction: the intro flag, then the first question's "Q" and its two counts.
constexpr std::size_t kFirstHintFlagAt = kIntroFlagAt + 2 + 3;

TEST_P(TestFileFlag, IsReadAlikeByThePlayerAndTheToolkit) {
  const FlagCase& c = GetParam();
  // A record whose blocks are there exactly when the flag says so, so that it is whole either
  // way and only the reading of the flag decides.
  TestRecord t = testing::SampleTest(kModeTwoAttempts,
                                     {testing::SampleQuestion({"Which?"}, 2, c.block_follows)});
  if (c.block_follows) t.introduction = HintBlock{12, {"Introduction"}};
  std::vector<std::uint8_t> bytes = WriteTestRecord(t);
  const std::size_t hint_flag_at = kFirstHintFlagAt + (c.block_follows ? 2 + 71 : 0);
  for (std::size_t at : {kIntroFlagAt, hint_flag_at}) {
    bytes[at] = c.length;
    bytes[at + 1] = c.letter;
  }

  const TestParse read = ParseTestRecord(bytes);
  ASSERT_EQ(read.error, RecordError::kNone);
  EXPECT_EQ(read.record.introduction.has_value(), c.block_follows);
  ASSERT_EQ(read.record.questions.size(), 1u);
  EXPECT_EQ(read.record.questions[0].hint.has_value(), c.block_follows);
  EXPECT_EQ(read.size, bytes.size());
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(EmbeddedLength(EmbeddedKind::kTest, text + "next line"), read.size);
}

INSTANTIATE_TEST_SUITE_P(Cases, TestFileFlag,
                         ::testing::Values(FlagCase{"CapitalY", 1, 'Y', true},
                                           FlagCase{"LengthAboveTheRoom", 2, 'Y', false},
                                           FlagCase{"LengthTwoHundred", 200, 'Y', false},
                                           FlagCase{"EmptyBeforeY", 0, 'Y', false},
                                           FlagCase{"SmallY", 1, 'y', false}),
                         testing::NameBy(&FlagCase::name));

}  // namespace
}  // namespace docenta::formats
