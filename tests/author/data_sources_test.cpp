// Quizzes, tests, help and hypertext files: the toolkit's readers and writers, and their TOML.
#include <gtest/gtest.h>

#include <random>

#include "author/course_build.h"
#include "author/help_source.h"
#include "author/quiz_source.h"
#include "author/source_error.h"
#include "author/test_source.h"
#include "docenta_run.h"
#include "formats/byte_io.h"
#include "formats/compiled_chapter.h"
#include "support/course_builder.h"

namespace docenta::author {
namespace {

using docenta::testing::CourseDir;

std::string RandomText(std::mt19937& rng, std::size_t max) {
  std::string s(rng() % (max + 1), ' ');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

// Not the byte that ends scrambled lines, and not "]" first.
std::string RandomPageLine(std::mt19937& rng) {
  std::string s = RandomText(rng, 50);
  for (char& c : s) {
    if (static_cast<std::uint8_t>(c) == 234) c = 'x';
  }
  if (!s.empty() && s[0] == ']') s[0] = '[';
  return s;
}

QuizRecord RandomQuiz(std::mt19937& rng) {
  QuizRecord q;
  q.title = RandomText(rng, 30);
  q.mode = static_cast<std::uint8_t>(1 + rng() % 3);
  for (auto& l : q.instructions) l = RandomText(rng, 60);
  for (std::size_t k = 1 + rng() % kQuizMaxPairs; k > 0; --k) {
    q.pairs.push_back({RandomText(rng, 35), RandomText(rng, 35)});
  }
  for (auto& c : q.comments) c = RandomText(rng, 20);
  return q;
}

HintBlock RandomHint(std::mt19937& rng) {
  HintBlock h;
  h.width = static_cast<std::uint8_t>(rng());
  for (std::size_t k = 1 + rng() % kTestMaxHintLines; k > 0; --k)
    h.lines.push_back(RandomText(rng, 70));
  return h;
}

TestRecord RandomTest(std::mt19937& rng) {
  TestRecord t;
  t.title = RandomText(rng, 30);
  t.mode = static_cast<std::uint8_t>(rng());
  if (rng() % 2) {
    t.intro_flag = "Y";
    t.intro = RandomHint(rng);
  }
  for (std::size_t k = rng() % (kTestMaxQuestions + 1); k > 0; --k) {
    TestQuestion q;
    for (std::size_t i = 1 + rng() % kTestMaxLines; i > 0; --i)
      q.lines.push_back(RandomText(rng, 70));
    for (std::size_t i = 1 + rng() % kTestMaxAnswers; i > 0; --i)
      q.answers.push_back(RandomText(rng, 70));
    if (rng() % 2) {
      q.hint_flag = "Y";
      q.hint = RandomHint(rng);
    } else if (rng() % 3 == 0) {
      q.hint_flag = "";
    }
    t.questions.push_back(std::move(q));
  }
  t.end_byte = static_cast<std::uint8_t>(rng() % 2 ? 0 : 'E');
  for (auto& c : t.comments) c = RandomText(rng, 20);
  return t;
}

std::vector<HelpPage> RandomPages(std::mt19937& rng) {
  std::vector<HelpPage> pages;
  for (std::size_t k = rng() % 12; k > 0; --k) {
    HelpPage p;
    p.name = RandomText(rng, 30);
    for (std::size_t i = rng() % 8; i > 0; --i) p.lines.push_back(RandomPageLine(rng));
    p.rows = static_cast<std::uint8_t>(rng() % 2 ? p.lines.size() : rng() % 20);
    p.width = static_cast<std::uint8_t>(rng() % 76);
    if (rng() % 4 == 0) p.end_line = "] the end";
    pages.push_back(std::move(p));
  }
  return pages;
}

// The file, inspected and built again from what inspect printed.
void ExpectRoundTrip(const std::string& name, const std::string& bytes, const std::string& what) {
  CourseDir dir;
  dir.Write(name, bytes);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/" + name});
  ASSERT_EQ(shown.status, 0) << what << ": " << shown.err;
  EXPECT_EQ(shown.out.find("bytes ="), std::string::npos) << what << ": described whole\n"
                                                          << shown.out;
  dir.Write("shown.toml", shown.out);
  const auto built =
      testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path() + "/back"});
  ASSERT_EQ(built.status, 0) << what << ": " << built.err << shown.out;
  EXPECT_TRUE(dir.Read("back/" + name) == bytes) << what << "\n" << shown.out;
}

TEST(DataSources, RandomQuizzesTestsAndPagesComeBackThroughInspectAndBuild) {
  std::mt19937 rng(5);
  for (int i = 0; i < 15; ++i) {
    const QuizRecord quiz = RandomQuiz(rng);
    ASSERT_EQ(ParseQuiz(WriteQuiz(quiz)), quiz);
    ExpectRoundTrip("Q.QIZ", WriteQuiz(quiz), "quiz " + std::to_string(i));
    const TestRecord test = RandomTest(rng);
    ASSERT_EQ(ParseTest(WriteTest(test)), test);
    ExpectRoundTrip("T.TST", WriteTest(test), "test " + std::to_string(i));
    const auto pages = RandomPages(rng);
    ASSERT_EQ(ParseHelpFile(WriteHelpFile(pages, "HLP", 107), "HLP", 107), pages);
    ExpectRoundTrip("HELP.hlp", WriteHelpFile(pages, "HLP", 107), "help " + std::to_string(i));
    ExpectRoundTrip("HYPER.hyp", WriteHelpFile(pages, "HYP", 107),
                    "hypertext " + std::to_string(i));
  }
}

TEST(DataSources, AQuizFileIs475BytesAnd72PerPair) {
  QuizRecord q;
  q.pairs = {{"Paris", "France"}, {"Rome", "Italy"}};
  const std::string b = WriteQuiz(q);
  EXPECT_EQ(b.size(), 475u + 144u);
  EXPECT_EQ(b[220], 2);
  EXPECT_EQ(b.substr(223, 6), "\x05Paris");
  EXPECT_EQ(b.substr(223 + 72, 7),
            "\x06"
            "France");
}

TEST(DataSources, AHelpPageIsFoundAtItsPositionWithScrambledLines) {
  const std::string b = WriteHelpFile({{"Topic", 5, 40, {"ab"}, "]"}}, "HLP", 107);
  formats::ByteReader in(b, 5 + 31);
  const auto position = static_cast<std::size_t>(in.Int32("position"));
  EXPECT_EQ(position, 5u + 35u);
  EXPECT_EQ(b[position], 5);
  EXPECT_EQ(b[position + 1], 40);
  EXPECT_EQ(static_cast<std::uint8_t>(b[position + 2]), static_cast<std::uint8_t>('a' - 107));
  EXPECT_EQ(static_cast<std::uint8_t>(b[position + 4]), static_cast<std::uint8_t>(234 - 107));
}

TEST(DataSources, AFileInAnotherLayoutIsKeptWholeByInspect) {
  // Two entries sharing one page: not the layout docenta writes.
  std::string b = WriteHelpFile({{"One", 1, 1, {"a"}, "]"}, {"Two", 1, 1, {"a"}, "]"}}, "HYP", 107);
  b.replace(5 + 35 + 31, 4, b.substr(5 + 31, 4));
  CourseDir dir;
  dir.Write("HYPER.hyp", b);
  const auto shown = testing::RunDocentaCommand({"inspect", dir.path() + "/HYPER.hyp"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("bytes ="), std::string::npos);
  dir.Write("shown.toml", shown.out);
  ASSERT_EQ(
      testing::RunDocentaCommand({"build", dir.path() + "/shown.toml", "-o", dir.path()}).status,
      0);
  EXPECT_TRUE(dir.Read("HYPER.hyp") == b);
}

struct BadFile {
  const char* name;
  std::string bytes;
};

class DataFileRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(DataFileRefused, AsOutsideItsFormat) {
  const std::string& b = GetParam().bytes;
  const std::string_view tag = std::string_view(b).substr(1, 3);
  if (tag == "QIZ") {
    EXPECT_THROW(ParseQuiz(b), formats::FormatError);
  }
  if (tag == "TST") {
    EXPECT_THROW(ParseTest(b), formats::FormatError);
  }
  if (tag == "HLP") {
    EXPECT_THROW(ParseHelpFile(b, "HLP", 107), formats::FormatError);
  }
}

std::string Changed(std::string b, std::size_t at, char value) {
  b[at] = value;
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileRefused,
    ::testing::Values(
        BadFile{"QuizOf11Pairs", Changed(WriteQuiz({}), 220, 11)},
        BadFile{"QuizCutShort", WriteQuiz({}).substr(0, 300)},
        BadFile{"TestQuestionOf9Lines",
                [] {
                  TestRecord t;
                  t.questions = {{{"q"}, {"a"}, "N", {}}};
                  std::string b = WriteTest(t);
                  return Changed(b, 4 + 31 + 1 + 2 + 1, 9);
                }()},
        BadFile{"TestWithoutComments", WriteTest({}).substr(0, 50)},
        BadFile{"HelpPageOutsideTheFile",
                Changed(WriteHelpFile({{"x", 0, 0, {}, "]"}}, "HLP", 107), 5 + 31 + 2, 9)},
        BadFile{"HelpPageWithoutItsEnd",
                WriteHelpFile({{"x", 0, 0, {"abc"}, "]"}}, "HLP", 107).substr(0, 40 + 2 + 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataSources, RandomBytesGiveARecordOrAFormatError) {
  std::mt19937 rng(11);
  for (int i = 0; i < 1500; ++i) {
    for (const char* tag : {"QIZ", "TST", "HLP"}) {
      std::string b = formats::KindTag(tag);
      b.resize(4 + rng() % 900);
      for (std::size_t k = 4; k < b.size(); ++k)
        b[k] = static_cast<char>(rng() % (rng() % 2 ? 12 : 256));
      try {
        if (tag[0] == 'Q') ParseQuiz(b);
        if (tag[0] == 'T') ParseTest(b);
        if (tag[0] == 'H') ParseHelpFile(b, "HLP", 107);
      } catch (const formats::FormatError&) {
      }
    }
  }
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
  options.compiled = true;
  const BuiltFiles files = BuildCourse(LoadCourseSource(dir.path()), options);
  const QuizRecord quiz = ParseQuiz(files.at("CAPITALS.QIZ"));
  EXPECT_EQ(quiz.pairs[1].left, "Z\x81rich");
  EXPECT_EQ(quiz.comments[0], "Well done");
  const TestRecord test = ParseTest(files.at("EXAM.TST"));
  ASSERT_TRUE(test.intro);
  EXPECT_EQ(test.intro->width, 23) << "the longest line";
  EXPECT_EQ(test.questions[1].lines[0], "\xC9\xCD\xBB is a");
  EXPECT_EQ(ParseHelpFile(files.at("HELP.hlp"), "HLP", 107)[0].rows, 2);
  const auto chapter = formats::ParseCompiledChapter(files.at("START.bin"));
  EXPECT_EQ(chapter.lines[0].embedded, files.at("CAPITALS.QIZ").substr(4));
  EXPECT_EQ(chapter.lines[1].embedded, files.at("EXAM.TST").substr(4));
  // The course checks clean: the hot word has its page, the help file exists.
  const auto check = testing::RunDocentaCommand({"check", dir.path(), "--no-run"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("0 errors, 0 warnings"), std::string::npos) << check.out;
}

}  // namespace
}  // namespace docenta::author
