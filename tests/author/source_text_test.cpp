/*
 * Checks how UTF-8 chapter sources become code page 437 text and how that text is cut into lines.
 * A table of pairs drives Utf8ToCp437, and two more tests catch the SourceError it throws and look
 * at the line it reports. The last tests cover splitting and joining, then ChapterSourceLines,
 * which converts and splits in one call.
 */
#include "author/source_text.h"

#include <gtest/gtest.h>

#include "author/source_error.h"

namespace docenta::author {
namespace {

// Both texts are C strings, so a case cannot hold a zero byte.
struct Conversion {
  const char* name;
  const char* utf8;
  const char* cp437;
};

class Utf8Source : public ::testing::TestWithParam<Conversion> {};

TEST_P(Utf8Source, BecomesCodePage437) {
  EXPECT_EQ(Utf8ToCp437(GetParam().utf8, "x.chp"), GetParam().cp437);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Source,
    ::testing::Values(Conversion{"Ascii", "Plain text, #X", "Plain text, #X"},
                      Conversion{"Accents", "café déjà Müller", "caf\x82 d\x82j\x85 M\x81ller"},
                      Conversion{"BoxDrawing", "┌─┐│└┘╔═╗", "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB"},
                      Conversion{"BlocksAndGreek", "░▒▓█ αß π", "\xB0\xB1\xB2\xDB \xE0\xE1 \xE3"},
                      Conversion{"PcGlyphsOfControlBytes", "☺♪◙", "\x01\x0D\x0A"},
                      Conversion{"TypographicQuotes", "“it’s”", "\"it's\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Source, ACharacterWithoutAGlyphIsReportedWithItsLine) {
  try {
    Utf8ToCp437("first line\nsecond line\nthird 😀 line\n", "LESSON.chp");
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.file(), "LESSON.chp");
    EXPECT_EQ(e.line(), 3);
    EXPECT_NE(e.message().find("U+1F600"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("LESSON.chp:3: ", 0), 0u) << e.what();
  }
}

TEST(Utf8Source, BytesThatAreNotUtf8AreReportedWithTheirLine) {
  try {
    // The last argument is the number of the text's first line. The byte 82 hex on the second line
    // is a continuation byte without a lead, so it is reported at 10 + 1 = 11.
    Utf8ToCp437("ok\ncaf\x82\n", "OLD.chp", 10);
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line(), 11);
  }
}

TEST(ChapterLines, SplitAsThePlayersTextReaderSplitsThem) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitChapterLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitChapterLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
  // The literal is in two pieces because a hex escape takes in all hex digits after it, here the a
  // and f of "after".
  EXPECT_EQ(SplitChapterLines("a\r\n\x1A"
                              "after the end"),
            (Lines{"a"}));
  EXPECT_EQ(SplitChapterLines(""), Lines{});
  EXPECT_EQ(JoinDosLines({"a", ""}), "a\r\n\r\n");
}

TEST(ChapterLines, AByteOrderMarkIsNoCharacter) {
  EXPECT_EQ(ChapterSourceLines("\xEF\xBB\xBF#EF\r\ncafé\r\n", "BOM.chp"),
            (std::vector<std::string>{"#EF", "caf\x82"}));
}

}  // namespace
}  // namespace docenta::author
