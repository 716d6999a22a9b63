/*
 * Checks the quiz record's byte layout, its reading back and its refusals. Most tests write a
 * sample quiz to bytes, change or cut those bytes, and parse the result. The file form is a
 * four-byte tag followed by the record; the embedded form is the record alone. A parse gives an
 * error, the record and the number of bytes it used, and random input closes the set.
 */
#include "formats/quiz_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/quiz_builder.h"

namespace docenta::formats {
namespace {

using testing::SampleQuiz;

TEST(QuizFile, FieldsSitAtTheirOffsets) {
  QuizRecord q = SampleQuiz(3, kModeOneAttempt);
  q.title = "Title";
  q.instruction_column = 7;
  q.left_column = 2;
  q.right_column = 50;
  const auto bytes = WriteQuizFile(q);
  // The fixed part is 223 bytes before the items and 12 comments of 21 bytes after them: 223 + 252
  // = 475. Each pair adds two items of 36 bytes, so three pairs make 691.
  ASSERT_EQ(bytes.size(), 475u + 72 * 3);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "\x03QIZ");
  EXPECT_EQ(bytes[4], 5);  // the title's length
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "Title");
  EXPECT_EQ(bytes[35], kModeOneAttempt);
  EXPECT_EQ(bytes[36], 7);
  EXPECT_EQ(bytes[37], q.instructions[0].size());
  // Each instruction takes 61 bytes, a length byte and room for 60 characters; three of them fill
  // offsets 37 to 219.
  EXPECT_EQ(bytes[37 + 61], q.instructions[1].size());
  EXPECT_EQ(bytes[220], 3);
  EXPECT_EQ(bytes[221], 2);
  EXPECT_EQ(bytes[222], 50);
  // Offset 223 holds the first left item's length, so its text starts at 224. All the left items
  // come before the right ones, which start 36 * 3 bytes later.
  EXPECT_EQ(std::string(bytes.begin() + 224, bytes.begin() + 230), "Left 1");
  EXPECT_EQ(std::string(bytes.begin() + 224 + 36 * 3, bytes.begin() + 231 + 36 * 3), "Right 1");
  EXPECT_EQ(bytes[223 + 72 * 3], 9);             // "Comment 1"
  EXPECT_EQ(bytes[223 + 72 * 3 + 21 * 11], 10);  // "Comment 12"
}

TEST(QuizFile, ReadsBackWhatWasWritten) {
  for (int n : {1, 5, 10}) {
    const QuizRecord q = SampleQuiz(n, kModeTwoAttempts);
    const auto file = ParseQuizFile(WriteQuizFile(q));
    ASSERT_EQ(file.error, RecordError::kNone) << n;
    EXPECT_EQ(file.size, 475u + 72 * n);
    EXPECT_EQ(file.record.left_items, q.left_items);
    EXPECT_EQ(file.record.right_items, q.right_items);
    EXPECT_EQ(file.record.comments, q.comments);
    EXPECT_EQ(file.record.instructions, q.instructions);
    const auto embedded = ParseQuizRecord(WriteQuizRecord(q));
    ASSERT_EQ(embedded.error, RecordError::kNone);
    // Four bytes less than the file, because the embedded record has no tag.
    EXPECT_EQ(embedded.size, 471u + 72 * n);
    EXPECT_EQ(embedded.record.title, "Pairs");
  }
}

// The title has room for 30 characters, so a length of 200 is read as 30 and the fields after it
// stay at their offsets. The extra byte at the end is left out of the size.
TEST(QuizFile, ALengthAboveTheRoomCountsAsTheRoomAndBytesAfterTheRecordAreNotRead) {
  auto bytes = WriteQuizFile(SampleQuiz(2, kModePractice));
  bytes[4] = 200;  // the title's length byte
  bytes.push_back('x');
  const auto parse = ParseQuizFile(bytes);
  ASSERT_EQ(parse.error, RecordError::kNone);
  EXPECT_EQ(parse.record.title.size(), 30u);
  EXPECT_EQ(parse.size, bytes.size() - 1);
}

struct BadQuiz {
  const char* name;
  std::size_t offset;
  std::uint8_t value;
  RecordError error;
};

class QuizFileRefused : public ::testing::TestWithParam<BadQuiz> {};

TEST_P(QuizFileRefused, WithItsError) {
  auto bytes = WriteQuizFile(SampleQuiz(4, kModeTwoAttempts));
  bytes[GetParam().offset] = GetParam().value;
  EXPECT_EQ(ParseQuizFile(bytes).error, GetParam().error);
}

// Offsets 0 to 3 are the tag, 35 the mode and 220 the number of pairs. Ten pairs would need 475 +
// 720 = 1195 bytes, but the file of four has 763.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizFileRefused,
    ::testing::Values(BadQuiz{"OtherTag", 1, 'T', RecordError::kWrongTag},
                      BadQuiz{"TagLength", 0, 4, RecordError::kWrongTag},
                      BadQuiz{"ModeZero", 35, 0, RecordError::kOutOfRange},
                      BadQuiz{"ModeFour", 35, 4, RecordError::kOutOfRange},
                      BadQuiz{"NoPairs", 220, 0, RecordError::kOutOfRange},
                      BadQuiz{"ElevenPairs", 220, 11, RecordError::kOutOfRange},
                      // Ten pairs are within the room, but the file holds only four.
                      BadQuiz{"MorePairsThanBytes", 220, 10, RecordError::kTruncated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuizFile, EveryShortenedFileIsTruncated) {
  const auto bytes = WriteQuizFile(SampleQuiz(2, kModeTwoAttempts));
  // Starts at the empty file, so a tag cut short must also count as truncated and not as a wrong
  // tag.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
    EXPECT_EQ(ParseQuizFile(cut).error, RecordError::kTruncated) << n;
  }
}

TEST(QuizFile, RandomBytesGiveAnAnswerAndNothingWorse) {
  // The fixed seed gives the same 2000 inputs on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const auto good = WriteQuizFile(SampleQuiz(3, kModeTwoAttempts));
  for (int run = 0; run < 2000; ++run) {
    std::vector<std::uint8_t> bytes = good;
    bytes.resize(random() % (good.size() + 40));
    for (auto& b : bytes)
      if (random() % 8 == 0) b = static_cast<std::uint8_t>(random());
    // Every second run gets a whole tag in front, so that damage to the old one cannot stop the
    // parser before the fields. The old bytes move up by four, which also puts wrong values in
    // those fields.
    if (run % 2 == 0) bytes.insert(bytes.begin(), {3, 'Q', 'I', 'Z'});
    const auto parse = ParseQuizFile(bytes);
    if (parse.error == RecordError::kNone) {
      EXPECT_LE(parse.size, bytes.size());
      EXPECT_GE(parse.record.left_items.size(), 1u);
      EXPECT_LE(parse.record.left_items.size(), 10u);
    }
    // The result does not matter here; the call only has to return.
    ParseQuizRecord(bytes);
  }
}

}  // namespace
}  // namespace docenta::formats
