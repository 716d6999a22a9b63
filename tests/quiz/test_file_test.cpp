/*
 * Checks the byte layout of a test record, its reading back, its limits and its behaviour on cut
 * or random bytes. Unlike a fixed table, the record varies in length: flags say whether an
 * introduction or hint follows, and a mark before each question says that another one comes. The
 * tests therefore change the record before writing it when a count must be wrong, and change the
 * bytes only for flags and damage.
 */
#include "formats/test_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/quiz_builder.h"

namespace docenta::formats {
namespace {

using testing::SampleQuestion;
using testing::SampleTest;

// The first question has a hint and the test has an introduction; the range cases change both
// directly and need them to be there. The second question has no hint, so both forms are covered.
TestRecord TwoQuestions() {
  TestRecord t = SampleTest(kModeTwoAttempts, {SampleQuestion({"First?"}, 3, true),
                                               SampleQuestion({"Second", "line two"}, 6)});
  t.introduction = HintBlock{12, {"Welcome", "to the test"}};
  return t;
}

TEST(TestFile, LayoutOfTheFieldsInOrder) {
  TestRecord t = SampleTest(kModeOneAttempt, {SampleQuestion({"Q?"}, 2, true)});
  const auto b = WriteTestFile(t);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "\x03TST");
  EXPECT_EQ(b[4], 6);  // "Checks"
  EXPECT_EQ(b[35], kModeOneAttempt);
  // A flag is a text of at most one character and takes two bytes, its length and the character,
  // even when empty. The first question therefore starts at 38.
  EXPECT_EQ(b[36], 0);  // no introduction: an empty flag
  EXPECT_EQ(b[38], 'Q');
  EXPECT_EQ(b[39], 1);  // lines
  EXPECT_EQ(b[40], 2);  // answers
  EXPECT_EQ(b[41], 1);  // the hint flag "Y"
  EXPECT_EQ(b[42], 'Y');
  EXPECT_EQ(std::string(b.begin() + 44, b.begin() + 46), "Q?");
  // Every line and answer takes 71 bytes, a length byte and room for 70 characters. One line and
  // two answers fill 43 to 255, so the hint starts at 256.
  const std::size_t hint = 43 + 71 * 3;
  EXPECT_EQ(b[hint], 2);       // hint lines
  EXPECT_EQ(b[hint + 1], 20);  // width
  const std::size_t end = hint + 2 + 71 * 2;
  // Any byte but Q here ends the questions. It is at 400, and the 12 comments of 21 bytes follow
  // it, which makes 653 in all.
  EXPECT_NE(b[end], 'Q');
  EXPECT_EQ(b.size(), end + 1 + 12 * 21);
}

TEST(TestFile, ReadsBackWhatWasWritten) {
  const TestRecord t = TwoQuestions();
  const auto file = ParseTestFile(WriteTestFile(t));
  ASSERT_EQ(file.error, RecordError::kNone);
  const TestRecord& r = file.record;
  ASSERT_TRUE(r.introduction.has_value());
  EXPECT_EQ(r.introduction->lines, t.introduction->lines);
  EXPECT_EQ(r.introduction->width, 12);
  ASSERT_EQ(r.questions.size(), 2u);
  EXPECT_EQ(r.questions[0].answers, t.questions[0].answers);
  ASSERT_TRUE(r.questions[0].hint.has_value());
  EXPECT_EQ(r.questions[0].hint->lines, t.questions[0].hint->lines);
  EXPECT_FALSE(r.questions[1].hint.has_value());
  EXPECT_EQ(r.questions[1].lines, t.questions[1].lines);
  EXPECT_EQ(r.comments, t.comments);
  const auto embedded = ParseTestRecord(WriteTestRecord(t));
  ASSERT_EQ(embedded.error, RecordError::kNone);
  // The two forms differ by the four bytes of the tag.
  EXPECT_EQ(embedded.size + 4, file.size);
}

TEST(TestFile, AFlagOtherThanACapitalYMeansNoBlock) {
  auto b = WriteTestFile(SampleTest(kModePractice, {}));
  // Length 1 and a small y make a flag that is present but not "Y", so no introduction is read and
  // the questions start right after it.
  b[37] = 'y';
  b[36] = 1;
  const auto parse = ParseTestFile(b);
  ASSERT_EQ(parse.error, RecordError::kNone);
  EXPECT_FALSE(parse.record.introduction.has_value());
}

// The change is made to the record, so the writer must put the wrong count into the bytes as it
// stands and leave the refusal to the parser.
struct BadTest {
  const char* name;
  std::function<void(TestRecord&)> change;
};

class TestFileOutOfRange : public ::testing::TestWithParam<BadTest> {};

TEST_P(TestFileOutOfRange, IsRefusedAsAWhole) {
  TestRecord t = TwoQuestions();
  GetParam().change(t);
  EXPECT_EQ(ParseTestFile(WriteTestFile(t)).error, RecordError::kOutOfRange);
  EXPECT_EQ(ParseTestRecord(WriteTestRecord(t)).error, RecordError::kOutOfRange);
}

// Each case goes one step past a limit: modes 1 to 3, at most 10 questions, 8 lines, 1 to 6
// answers and 16 lines in a hint or introduction. Several change only the second question, so one
// bad part must refuse the whole record, even after a good question.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestFileOutOfRange,
    ::testing::Values(
        BadTest{"ModeZero", [](TestRecord& t) { t.mode = 0; }},
        BadTest{"ModeFour", [](TestRecord& t) { t.mode = 4; }},
        BadTest{"ElevenQuestions",
                [](TestRecord& t) { t.questions.resize(11, SampleQuestion({"q"}, 2)); }},
        BadTest{"NineLines", [](TestRecord& t) { t.questions[1].lines.resize(9, "line"); }},
        BadTest{"NoAnswer", [](TestRecord& t) { t.questions[1].answers.clear(); }},
        BadTest{"SevenAnswers", [](TestRecord& t) { t.questions[1].answers.resize(7, "a"); }},
        BadTest{"SeventeenHintLines",
                [](TestRecord& t) { t.questions[0].hint->lines.resize(17, "h"); }},
        BadTest{"SeventeenIntroductionLines",
                [](TestRecord& t) { t.introduction->lines.resize(17, "i"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestFile, TenQuestionsEightLinesSixAnswersAndSixteenHintLinesAreWithinTheRoom) {
  TestRecord t = TwoQuestions();
  // Keeps the first two questions and adds eight of the largest size. The last one is made with a
  // hint, which the next line lengthens to the limit.
  t.questions.resize(10, SampleQuestion({"1", "2", "3", "4", "5", "6", "7", "8"}, 6, true));
  t.questions[9].hint->lines.resize(16, "h");
  EXPECT_EQ(ParseTestFile(WriteTestFile(t)).error, RecordError::kNone);
}

TEST(TestFile, EveryShortenedFileIsTruncated) {
  const auto bytes = WriteTestFile(TwoQuestions());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
    EXPECT_EQ(ParseTestFile(cut).error, RecordError::kTruncated) << n;
  }
}

TEST(TestFile, RandomBytesGiveAnAnswerAndNothingWorse) {
  std::mt19937 random(11);
  const auto good = WriteTestFile(TwoQuestions());
  for (int run = 0; run < 2000; ++run) {
    std::vector<std::uint8_t> bytes = good;
    // The length runs from 0 to 39 bytes more than the good file, so both cut files and files with
    // bytes left over occur.
    bytes.resize(random() % (good.size() + 40));
    for (auto& b : bytes)
      if (random() % 8 == 0) b = static_cast<std::uint8_t>(random());
    const auto parse = ParseTestFile(bytes);
    // A refusal is a fine answer; only an accepted record must keep to the limits.
    if (parse.error == RecordError::kNone) {
      EXPECT_LE(parse.size, bytes.size());
      EXPECT_LE(parse.record.questions.size(), 10u);
      for (const auto& q : parse.record.questions) {
        EXPECT_GE(q.answers.size(), 1u);
        EXPECT_LE(q.answers.size(), 6u);
        EXPECT_LE(q.lines.size(), 8u);
      }
    }
    ParseTestRecord(bytes);
  }
}

}  // namespace
}  // namespace docenta::formats
