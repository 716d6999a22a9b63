// Quizzes, tests, help and hypertext files as TOML: inspect describes what the player's own
// readers find, and build writes it back with the player's own writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "author/course_build.h"
#include "author/help_source.h"
#include "author/quiz_source.h"
#include "author/source_error.h"
#include "author/test_source.h"
#include "docenta_run.h"
#include "formats/byte_io.h"
#include "formats/compiled_chapter.h"
#include "formats/help_file.h"
#include "formats/quiz_file.h"
#include "formats/test_file.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;
using formats::HelpPage;
using formats::HelpTopic;
using formats::HintBlock;
using formats::QuizRecord;
using formats::TestQuestion;
using formats::TestRecord;

std::string QuizBytes(const QuizRecord& q) { return formats::BytesOf(formats::WriteQuizFile(q)); }
std::string TestBytes(const TestRecord& t) { return formats::BytesOf(formats::WriteTestFile(t)); }
// The tag tells a help file from a hypertext file; the pages are written alike. 107 is the amount
// subtracted from the bytes of page lines, and whoever reads these files back must use the same
// number.
std::string HelpBytes(const std::vector<HelpTopic>& topics, std::string_view tag = "HLP") {
  return formats::BytesOf(formats::WriteHelpFile(tag, topics, 107));
}
HelpTopic Topic(std::string name, std::uint8_t rows, std::uint8_t width,
                std::vector<std::string> lines) {
  HelpTopic t;
  t.name = std::move(name);
  t.page.rows = rows;
  t.page.width = width;
  t.page.lines = std::move(lines);
  return t;
}

// Gives 0 to max characters, both ends included, drawn from all 256 byte values. Zeros, control
// codes and quotes therefore reach the TOML text and have to survive it.
std::string RandomText(std::mt19937& rng, std::size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

// Not the byte that ends scrambled lines, and not "]" first.
std::string RandomPageLine(std::mt19937& rng) {
  std::string s = RandomText(rng, 50);
  // 234 closes a line in the file, so a line that contained it would be read back as two.
  for (char& c : s) {
    if (static_cast<std::uint8_t>(c) == 234) c = 'x';
  }
  // A leading "]" marks the end line of a page, as in the end_line set by RandomPages. A text line
  // starting with it would cut the page short.
  if (!s.empty() && s[0] == ']') s[0] = '[';
  return s;
}

// Builds a quiz within the limits of the format: mode 1 to 3, and at least one pair. Left and
// right items are added together, because the file has one pair count for both lists.
QuizRecord RandomQuiz(std::mt19937& rng) {
  QuizRecord q;
  q.title = RandomText(rng, 30);
  q.mode = static_cast<std::uint8_t>(1 + rng() % 3);
  for (auto& l : q.instructions) l = RandomText(rng, 60);
  for (std::size_t k = 1 + rng() % QuizRecord::kMaxPairs; k > 0; --k) {
    q.left_items.push_back(RandomText(rng, 35));
    q.right_items.push_back(RandomText(rng, 35));
  }
  for (auto& c : q.comments) c = RandomText(rng, 20);
  return q;
}

// The width is any byte and need not match the lines, since the file stores it separately. There
// is always at least one line.
HintBlock RandomHint(std::mt19937& rng) {
  HintBlock h;
  h.width = static_cast<std::uint8_t>(rng());
  for (std::size_t k = 1 + rng() % HintBlock::kMaxLines; k > 0; --k)
    h.lines.push_back(RandomText(rng, 70));
  return h;
}

TestRecord RandomTest(std::mt19937& rng) {
  TestRecord t;
  t.title = RandomText(rng, 30);
  t.mode = static_cast<std::uint8_t>(1 + rng() % 3);
  // Half the tests get an introduction. A third of the others get an explicit "N" flag, which must
  // come back as it was and not as the empty flag docenta writes.
  if (rng() % 2) {
    t.introduction = RandomHint(rng);
  } else if (rng() % 3 == 0) {
    t.no_introduction_flag = "N";  // as another tool may write it
  }
  // Zero questions is a valid draw, while each question that exists has at least one line and one
  // answer.
  for (std::size_t k = rng() % (TestRecord::kMaxQuestions + 1); k > 0; --k) {
    TestQuestion q;
    for (std::size_t i = 1 + rng() % TestQuestion::kMaxLines; i > 0; --i)
      q.lines.push_back(RandomText(rng, 70));
    for (std::size_t i = 1 + rng() % TestQuestion::kMaxAnswers; i > 0; --i)
      q.answers.push_back(RandomText(rng, 70));
    if (rng() % 2) {
      q.hint = RandomHint(rng);
    } else if (rng() % 3 == 0) {
      q.no_hint_flag = "N";
    }
    t.questions.push_back(std::move(q));
  }
  // The closing byte varies so that the round trip shows it is carried through the description and
  // not replaced by a fixed value.
  t.end_byte = static_cast<std::uint8_t>(rng() % 2 ? 0 : 'E');
  for (auto& c : t.comments) c = RandomText(rng, 20);
  return t;
}

// Makes 0 to 11 topics of 0 to 7 lines each, so an empty index and empty pages are covered too.
std::vector<HelpTopic> RandomPages(std::mt19937& rng) {
  std::vector<HelpTopic> pages;
  for (std::size_t k = rng() % 12; k > 0; --k) {
    HelpTopic topic;
    topic.name = RandomText(rng, 30);
    HelpPage& p = topic.page;
    for (std::size_t i = rng() % 8; i > 0; --i) p.lines.push_back(RandomPageLine(rng));
    // Half the time the row count matches the lines, otherwise it is any number from 0 to 19. The
    // two are separate in the file, and inspect must not work one out from the other.
    p.rows = static_cast<std::uint8_t>(rng() % 2 ? p.lines.size() : rng() % 20);
    p.width = static_cast<std::uint8_t>(rng() % 76);
    // A quarter of the pages carry text after the closing bracket, which has to be kept as well.
    if (rng() % 4 == 0) p.end_line = "] the end";
    pages.push_back(std::move(topic));
  }
  return pages;
}

// The file, inspected and built again from what inspect printed.
void ExpectRoundTrip(const std::string& name, const std::string& bytes, const std::string& what) {
  // Each call works in its own directory, so no file of an earlier round can be mistaken for a
  // result. The fatal assertions leave only this helper; the calling test goes on with its next
  // file.
  CourseDir dir;
  dir.Write(name, bytes);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/" + name});
  ASSERT_EQ(shown.status, 0) << what << ": " << shown.err;
  // A "bytes =" entry is how inspect keeps a file it cannot describe. Such a file would pass the
  // comparison below without testing the description at all.
  EXPECT_EQ(shown.out.find("bytes ="), std::string::npos) << what << ": described whole\n"
                                                          << shown.out;
  dir.Write("shown.toml", shown.out);
  const auto built =
      testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path() + "/back"});
  ASSERT_EQ(built.status, 0) << what << ": " << built.err << shown.out;
  const std::string back = dir.Read("back/" + name);
  // The form with four iterators stops at the shorter of the two, so a result of another length is
  // handled too.
  const auto differ = std::mismatch(back.begin(), back.end(), bytes.begin(), bytes.end());
  // Compared as a bool so that a failure reports sizes and an offset instead of printing two
  // binary strings.
  EXPECT_TRUE(back == bytes) << what << ": " << back.size() << " bytes back for " << bytes.size()
                             << ", first difference at " << (differ.first - back.begin()) << "\n"
                             << shown.out;
}

TEST(DataSources, RandomQuizzesTestsAndPagesComeBackThroughInspectAndBuild) {
  // A fixed seed gives the same files on every run, so a round number in a failure message is
  // enough to find the case again.
  std::mt19937 rng(5);
  for (int i = 0; i < 15; ++i) {
    const QuizRecord quiz = RandomQuiz(rng);
    ExpectRoundTrip("Q.QIZ", QuizBytes(quiz), "quiz " + std::to_string(i));
    const TestRecord test = RandomTest(rng);
    ExpectRoundTrip("T.TST", TestBytes(test), "test " + std::to_string(i));
    const auto pages = RandomPages(rng);
    ExpectRoundTrip("HELP.hlp", HelpBytes(pages), "help " + std::to_string(i));
    ExpectRoundTrip("HYPER.hyp", HelpBytes(pages, "HYP"), "hypertext " + std::to_string(i));
  }
}

// Another tool's flag of two characters with the letter Y: no block to the player, and the
// description inspect prints builds the very same file again.
TEST(DataSources, ALongYFlagWithoutItsBlockComesBackThroughInspectAndBuild) {
  TestRecord t;
  t.title = "Flags";
  TestQuestion q;
  q.lines = {"Which?"};
  q.answers = {"this", "that"};
  t.questions = {q, q};
  t.questions[1].hint = HintBlock{10, {"a hint"}};
  std::string b = TestBytes(t);
  // The tag takes 4 bytes, the title 31 (a length byte and 30 characters) and the mode 1, which
  // puts the introduction flag at 36.
  const std::size_t intro_flag = 4 + 31 + 1;
  // Past the two bytes of the introduction flag come three single bytes, the second of them the
  // line count of the first question. That question has no lines stored in between only as far as
  // these offsets hold, which the assertions below check.
  const std::size_t hint_flag = intro_flag + 2 + 3;
  ASSERT_EQ(b.substr(intro_flag, 2), std::string("\0\0", 2));
  ASSERT_EQ(b.substr(hint_flag, 2), std::string("\0\0", 2));
  // A flag is a length byte and one character. Length 2 with the letter Y is therefore not the
  // one-letter "Y" that announces a block.
  b[intro_flag] = b[hint_flag] = 2;
  b[intro_flag + 1] = b[hint_flag + 1] = 'Y';
  const formats::TestParse read = formats::ParseTestFile(formats::ByteSpan(b));
  ASSERT_EQ(read.error, formats::RecordError::kNone);
  EXPECT_FALSE(read.record.introduction);
  EXPECT_FALSE(read.record.questions[0].hint);
  // The real hint of the second question is still found, which shows that the odd flags did not
  // shift the reading of what follows.
  EXPECT_TRUE(read.record.questions[1].hint);
  ExpectRoundTrip("T.TST", b, "a test with long Y flags");
}

TEST(DataSources, AQuizFileIs475BytesAnd72PerPair) {
  QuizRecord q;
  q.left_items = {"Paris", "Rome"};
  q.right_items = {"France", "Italy"};
  const std::string b = QuizBytes(q);
  EXPECT_EQ(b.size(), 475u + 144u);
  // The pair count is a single byte at 220, and the items start at 223.
  EXPECT_EQ(b[220], 2);
  EXPECT_EQ(b.substr(223, 6), "\x05Paris");
  // All left items come before the right ones. An item takes 36 bytes, so two left items fill 72
  // bytes and the first right item starts at 295. The literal is split because the F of France
  // would otherwise be read as part of the hex escape.
  EXPECT_EQ(b.substr(223 + 72, 7),
            "\x06"
            "France");
}

TEST(DataSources, AHelpPageIsFoundAtItsPositionWithScrambledLines) {
  const std::string b = HelpBytes({Topic("Topic", 5, 40, {"ab"})});
  // The header has 5 bytes, and an index entry has a name of 31 and a position of 4. The position
  // of the first entry is therefore at 36.
  formats::ByteReader in(b, 5 + 31);
  const auto position = static_cast<std::size_t>(in.Int32("position"));
  // With a single entry the index ends at 40, and the page follows it directly.
  EXPECT_EQ(position, 5u + 35u);
  EXPECT_EQ(b[position], 5);
  EXPECT_EQ(b[position + 1], 40);
  // Row count and width are stored plainly; scrambling starts with the text. 97 - 107 wraps around
  // to 246 in a byte.
  EXPECT_EQ(static_cast<std::uint8_t>(b[position + 2]), static_cast<std::uint8_t>('a' - 107));
  // The two letters take offsets 42 and 43, then comes the line end, scrambled like the text: 234
  // - 107 = 127.
  EXPECT_EQ(static_cast<std::uint8_t>(b[position + 4]), static_cast<std::uint8_t>(234 - 107));
}

TEST(DataSources, AFileInAnotherLayoutIsKeptWholeByInspect) {
  // Two entries sharing one page: not the layout docenta writes.
  std::string b = HelpBytes({Topic("One", 1, 1, {"a"}), Topic("Two", 1, 1, {"a"})}, "HYP");
  // Copies the position of the first entry, at 36, over that of the second, at 71. The second page
  // stays in the file, but no entry points to it.
  b.replace(5 + 35 + 31, 4, b.substr(5 + 31, 4));
  CourseDir dir;
  dir.Write("HYPER.hyp", b);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/HYPER.hyp"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // Describing the topics would lose the layout, so inspect falls back to the raw bytes, and the
  // build below must return exactly those.
  EXPECT_NE(shown.out.find("bytes ="), std::string::npos);
  dir.Write("shown.toml", shown.out);
  ASSERT_EQ(
      testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path()}).status,
      0);
  EXPECT_TRUE(dir.Read("HYPER.hyp") == b);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct BadFile {
  const char* name;
  std::string bytes;
};

class DataFileRefused : public ::testing::TestWithParam<BadFile> {};

// inspect says what is wrong and exits with failure, rather than describing half a file.
TEST_P(DataFileRefused, ByInspectAsOutsideItsFormat) {
  const std::string& b = GetParam().bytes;
  // The first byte of the file comes before the three letters of the tag. The file gets a name
  // that fits its tag, so the refusal is due to the damage and not to a mismatched name.
  const std::string tag(b.substr(1, 3));
  const std::string name = tag == "QIZ" ? "X.QIZ" : tag == "TST" ? "X.TST" : "HELP.hlp";
  CourseDir dir;
  dir.Write(name, b);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/" + name});
  EXPECT_NE(shown.status, 0) << shown.out;
  EXPECT_NE(shown.err.find(name), std::string::npos) << shown.err;
}

// Takes the bytes by value, so each case damages its own copy. The offset must lie inside the
// string.
std::string Changed(std::string b, std::size_t at, char value) {
  b[at] = value;
  return b;
}

std::string OnePairQuiz() {
  QuizRecord q;
  q.left_items = {"Paris"};
  q.right_items = {"France"};
  return QuizBytes(q);
}

// Each case breaks one rule. In quizzes, byte 220 is the pair count and byte 35 the mode. In help
// files, byte 38 belongs to the position of the page and sends it far past the end, and byte 40 is
// the row count. The last case keeps 40 bytes of header and index, 2 of rows and width, and 4 for
// "abc" with its line end, so only the closing line is gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileRefused,
    ::testing::Values(BadFile{"QuizOf11Pairs", Changed(OnePairQuiz(), 220, 11)},
                      BadFile{"QuizCutShort", OnePairQuiz().substr(0, 300)},
                      BadFile{"QuizInMode4", Changed(OnePairQuiz(), 4 + 31, 4)},
                      BadFile{"TestQuestionOf9Lines",
                              [] {
                                TestRecord t;
                                TestQuestion q;
                                q.lines = {"q"};
                                q.answers = {"a"};
                                t.questions = {q};
                                // Offset 39 is the line count of the first question: 4 for the
                                // tag, 31 for the title, 1 for the mode, 2 for the introduction
                                // flag and 1 more byte.
                                return Changed(TestBytes(t), 4 + 31 + 1 + 2 + 1, 9);
                              }()},
                      BadFile{"TestWithoutComments", TestBytes({}).substr(0, 50)},
                      BadFile{"HelpPageOutsideTheFile",
                              Changed(HelpBytes({Topic("x", 0, 0, {})}), 5 + 31 + 2, 9)},
                      BadFile{"HelpPageTooTall",
                              Changed(HelpBytes({Topic("x", 0, 0, {})}), 5 + 35, 23)},
                      BadFile{"HelpPageWithoutItsEnd",
                              HelpBytes({Topic("x", 0, 0, {"abc"})}).substr(0, 40 + 2 + 4)}),
    [](const auto& info) { return std::string(info.param.name); });

using ToToml = toml::table (*)(std::string_view, const std::string&, const BuildSettings&);
using FromToml = std::string (*)(const toml::table&, const std::string&, const BuildSettings&);

// Whether the player reads two files of a kind alike: the same record, or the same topics
// with the same pages.
bool QuizzesReadAlike(const std::string& a, const std::string& b) {
  // Comparing the parsed records ignores bytes that never reach a record, which a rebuilt file
  // need not repeat.
  return formats::ParseQuizFile(formats::ByteSpan(a)).record ==
         formats::ParseQuizFile(formats::ByteSpan(b)).record;
}
bool TestsReadAlike(const std::string& a, const std::string& b) {
  return formats::ParseTestFile(formats::ByteSpan(a)).record ==
         formats::ParseTestFile(formats::ByteSpan(b)).record;
}
// Reads the index first and then the page at each entry's position, as the position is the only
// link between a topic and its text.
std::vector<HelpTopic> HelpTopicsRead(const std::string& bytes) {
  const auto file = formats::ByteSpan(bytes);
  std::vector<HelpTopic> topics;
  for (const auto& entry : formats::ParseHelpIndex(file, "HLP").index.entries)
    topics.push_back({entry.name, formats::ParseHelpPage(file, entry.position, 107).page});
  return topics;
}
bool HelpFilesReadAlike(const std::string& a, const std::string& b) {
  return HelpTopicsRead(a) == HelpTopicsRead(b);
}

// Ties one kind of file to its two converters and its comparison, so that the random tests can
// treat the three kinds alike. The name goes into the description and must come out of it again.
struct DataKind {
  const char* tag;
  const char* name;
  ToToml to;
  FromToml from;
  bool (*read_alike)(const std::string&, const std::string&);
};
// The order matters: the test with damaged files picks the kind by the same index as its own array
// of quiz, test and help bytes.
const DataKind kDataKinds[] = {
    {"QIZ", "X", QuizFileToToml, QuizFileFromToml, QuizzesReadAlike},
    {"TST", "X", TestFileToToml, TestFileFromToml, TestsReadAlike},
    {"HLP", "HELP", HelpFileToToml, HelpFileFromToml, HelpFilesReadAlike}};

// Whatever inspect describes builds back to a file the player reads the same; what it refuses,
// it refuses with a reason. Counts which of the two it was.
void ExpectDescribedOrRefused(const DataKind& kind, const std::string& b, const std::string& what,
                              int& read, int& refused) {
  const BuildSettings settings;
  toml::table described;
  // Only a FormatError counts as a refusal. Any other exception leaves this helper and fails the
  // test.
  try {
    described = kind.to(b, kind.name, settings);
  } catch (const formats::FormatError& e) {
    ++refused;
    EXPECT_FALSE(std::string(e.what()).empty()) << what;
    return;
  }
  ++read;
  ASSERT_EQ(described["name"].value_or(std::string()), kind.name) << what;
  std::string back;
  // Once a file has been described, the way back has no excuse: a SourceError here is a failure,
  // not a refusal.
  try {
    back = kind.from(described, "shown.toml", settings);
  } catch (const SourceError& e) {
    FAIL() << what << ": " << e.what() << "\n" << described;
  }
  // Equal reading is asked for, not equal bytes, since random files can hold leftovers that the
  // records do not show.
  EXPECT_TRUE(kind.read_alike(back, b)) << what << "\n" << described;
  // Describing the rebuilt file must give the same table again, so a second trip changes nothing
  // more.
  ASSERT_EQ(kind.to(back, kind.name, settings), described) << what << "\n" << described;
}

TEST(DataSources, RandomBytesGiveTomlOrAFormatError) {
  std::mt19937 rng(11);
  int read = 0, refused = 0;
  for (int i = 0; i < 1500; ++i) {
    for (const DataKind& kind : kDataKinds) {
      std::string b = formats::KindTag(kind.tag);
      // Keeps the tag of 4 bytes and gives the file a length of 4 to 903. The short ones test
      // reading past the end.
      b.resize(4 + rng() % 900);
      // The tag is left alone so the reader gets beyond it. About half the bytes are kept below
      // 12, which makes believable counts and lengths more common than even noise would.
      for (std::size_t k = 4; k < b.size(); ++k)
        b[k] = static_cast<char>(rng() % (rng() % 2 ? 12 : 256));
      ExpectDescribedOrRefused(kind, b, std::string(kind.tag) + " case " + std::to_string(i), read,
                               refused);
    }
  }
  // Both outcomes have to occur, or the loop would have tested only one of the two paths.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST(DataSources, DamagedFilesGiveTomlOrAFormatError) {
  std::mt19937 rng(12);
  int read = 0, refused = 0;
  for (int i = 0; i < 300; ++i) {
    // Draws in a braced list are made from left to right, so the seed fixes which numbers go to
    // which file.
    const std::string files[] = {QuizBytes(RandomQuiz(rng)), TestBytes(RandomTest(rng)),
                                 HelpBytes(RandomPages(rng))};
    for (std::size_t f = 0; f < 3; ++f) {
      std::string b = files[f];
      // Overwrites 1 to 4 bytes after the tag. Files that are nearly right get deeper into the
      // readers than random bytes do. Even a help file without topics has a header of 5 bytes, so
      // there is always a byte to hit.
      for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
        b[4 + rng() % (b.size() - 4)] = static_cast<char>(rng());
      ExpectDescribedOrRefused(kDataKinds[f], b,
                               std::string(kDataKinds[f].tag) + " case " + std::to_string(i), read,
                               refused);
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST(DataSources, ACourseTomlBuildsThemAndACompiledChapterCarriesQuizAndTest) {
  CourseDir dir;
  dir.Write("course.toml", R"(
[configuration]
name = "q"
first_chapter = "START"

[[quizzes]]
name = "CAPITALS"
title = "Capitals"
mode = 3
instructions = ["Match each city", "to its country."]
pairs = [ { left = "Paris", right = "France" }, { left = "Zürich", right = "Schweiz" } ]
comments = ["Well done"]

[[tests]]
name = "EXAM"
title = "Exam"
intro = { lines = ["Three questions follow."] }
questions = [
  { lines = ["2 + 2 ="], answers = ["4", "5"], hint = { lines = ["Count."] } },
  { lines = ["╔═╗ is a"], answers = ["box corner", "letter"] },
]

[help]
name = "HELP"
topics = [ { name = "Keys", text = "Arrows move.\nEnter picks.\n" } ]

[hypertext]
name = "HYPER"
words = [ { name = "hot", text = "A hot word.\n" } ]
)");
  dir.Write("START.chp", "#QT,Q,CAPITALS\n#QT,T,EXAM\nA |hot| word.\n#WH\n#X\n");
  BuildOptions options;
  // Compiled output is what gives START.bin, with the quiz and the test placed inside the chapter.
  options.compiled = true;
  std::vector<Finding> errors;
  const BuiltFiles files =
      FilesOrFirstError(BuildCourse(LoadCourseSource(dir.path(), errors), options));
  EXPECT_TRUE(errors.empty());
  const auto quiz = formats::ParseQuizFile(formats::ByteSpan(files.at("CAPITALS.QIZ")));
  ASSERT_EQ(quiz.error, formats::RecordError::kNone);
  // The TOML is UTF-8, but the file holds code page 437, where ü is the single byte 0x81.
  EXPECT_EQ(quiz.record.left_items[1], "Z\x81rich");
  EXPECT_EQ(quiz.record.comments[0], "Well done");
  const auto test = formats::ParseTestFile(formats::ByteSpan(files.at("EXAM.TST")));
  ASSERT_EQ(test.error, formats::RecordError::kNone);
  ASSERT_TRUE(test.record.introduction);
  // The source gives no width, so it is taken from the text: "Three questions follow." has 23
  // characters.
  EXPECT_EQ(test.record.introduction->width, 23) << "the longest line";
  EXPECT_EQ(test.record.questions[1].lines[0], "\xC9\xCD\xBB is a");
  const auto help = formats::ByteSpan(files.at("HELP.hlp"));
  const auto index = formats::ParseHelpIndex(help, "HLP");
  ASSERT_EQ(index.index.entries.size(), 1u);
  // The text ends in a newline, which closes the second row and does not start a third.
  EXPECT_EQ(formats::ParseHelpPage(help, index.index.entries[0].position, 107).page.rows, 2);
  const auto chapter = formats::ParseCompiledChapter(files.at("START.bin"));
  // The chapter line carries the quiz file without its 4-byte tag. The first two chapter lines are
  // the quiz and the test, in source order.
  EXPECT_EQ(chapter.lines[0].embedded, files.at("CAPITALS.QIZ").substr(4));
  EXPECT_EQ(chapter.lines[1].embedded, files.at("EXAM.TST").substr(4));
  // The course checks clean: the hot word has its page, the help file exists.
  const auto check = testing::RunDocentaCommand({"check", dir.path(), "--no-run"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
}

}  // namespace
}  // namespace docenta::author
