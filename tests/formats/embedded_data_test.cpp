/*
 * Checks which command lines announce embedded data and how far that data reaches.
 * EmbeddingCommandOf turns a line into a kind and a name; EmbeddedLength takes such a kind with
 * the bytes starting at the block and works out where it stops. The block tests append foreign
 * text, which must not be counted, and cut the block short, which must throw FormatError.
 */
#include "formats/embedded_data.h"

#include <gtest/gtest.h>

#include "formats/byte_io.h"
#include "formats/menu_file.h"

namespace docenta::formats {
namespace {

struct CommandCase {
  const char* name;
  const char* line;
  EmbeddedKind kind;
  const char* file;
};

class EmbeddingCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EmbeddingCommandLine, IsReadAsTheDispatcherReadsIt) {
  const EmbeddingCommand c = EmbeddingCommandOf(GetParam().line);
  EXPECT_EQ(c.kind, GetParam().kind);
  // A kNone row is compared by kind alone; its file column is not looked at.
  if (c.kind != EmbeddedKind::kNone) {
    EXPECT_EQ(c.name, GetParam().file);
  }
}

// Matching starts at the first character and minds case, so a leading space or a small m gives
// kNone. The names become gtest test names and must stay unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddingCommandLine,
    ::testing::Values(CommandCase{"Menu", "#MTOUR", EmbeddedKind::kMenu, "TOUR"},
                      CommandCase{"Quiz", "#QT,Q,FRUIT", EmbeddedKind::kQuiz, "FRUIT"},
                      CommandCase{"Test", "#QT,T,EXAM", EmbeddedKind::kTest, "EXAM"},
                      CommandCase{"KindWithoutCommaIsTheFirstLetterOfTheRest", "#QTQ,X",
                                  EmbeddedKind::kNone, ""},
                      CommandCase{"OtherKind", "#QT,X,EXAM", EmbeddedKind::kNone, ""},
                      CommandCase{"Question", "#QQ,R,2", EmbeddedKind::kNone, ""},
                      CommandCase{"LowerCaseFamily", "#mTOUR", EmbeddedKind::kNone, ""},
                      CommandCase{"TextLine", " #MTOUR", EmbeddedKind::kNone, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmbeddedData, AQuizBlockIs471BytesAnd72PerPair) {
  Bytes quiz(216, '\0');
  quiz[31] = 2;       // the mode
  quiz.push_back(3);  // pairs
  quiz.resize(471 + 72 * 3, '\0');
  // Three pairs give 471 + 3 * 72 = 687 bytes. The 500-byte cut keeps the count at offset 216 but
  // loses part of the block.
  EXPECT_EQ(EmbeddedLength(EmbeddedKind::kQuiz, quiz + "next line"), 471u + 216u);
  EXPECT_THROW(EmbeddedLength(EmbeddedKind::kQuiz, quiz.substr(0, 500)), FormatError);
  quiz[216] = 11;
  EXPECT_THROW(EmbeddedLength(EmbeddedKind::kQuiz, quiz), FormatError);
}

// A test record: title, mode, the intro flag and block, questions with and without hints, the
// end byte and the comments.
TEST(EmbeddedData, ATestBlockIsWalkedQuestionByQuestion) {
  Bytes t;
  PutLengthPrefixed(t, "Title", 31);
  PutByte(t, 2);
  PutLengthPrefixed(t, "Y", 2);
  PutByte(t, 2);  // intro: two lines
  PutByte(t, 20);
  t += Bytes(2 * 71, 'i');
  PutByte(t, 'Q');
  PutByte(t, 1);  // one line, three answers, a hint of one line
  PutByte(t, 3);
  PutLengthPrefixed(t, "Y", 2);
  // Question lines and answers share one row size: 1 + 3 rows here, 2 + 2 in the second question.
  t += Bytes(4 * 71, 'q');
  PutByte(t, 1);
  PutByte(t, 10);
  t += Bytes(71, 'h');
  PutByte(t, 'Q');
  PutByte(t, 2);  // no hint
  PutByte(t, 2);
  PutLengthPrefixed(t, "", 2);
  t += Bytes(4 * 71, 'q');
  PutByte(t, 0);  // the end byte
  t += Bytes(12 * 21, 'c');
  EXPECT_EQ(EmbeddedLength(EmbeddedKind::kTest, t + "after"), t.size());
  EXPECT_THROW(EmbeddedLength(EmbeddedKind::kTest, t.substr(0, t.size() - 1)), FormatError);
}

TEST(EmbeddedData, AMenuBlockIsMeasuredByItsCount) {
  MenuDefinition m;
  m.entries = {{"a", "A"}, {"b", "B"}};
  const Bytes body = WriteMenu(m, false);
  // Without the tag, 133 bytes precede the entries, so two entries make 133 + 2 * 44 = 221.
  EXPECT_EQ(EmbeddedLength(EmbeddedKind::kMenu, body + "rest"), body.size());
  EXPECT_THROW(EmbeddedLength(EmbeddedKind::kMenu, body.substr(0, 100)), FormatError);
}

}  // namespace
}  // namespace docenta::formats
