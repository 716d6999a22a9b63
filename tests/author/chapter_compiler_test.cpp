/*
 * Compiles small chapters given as lists of lines and compares the offsets in the result with
 * where the lines start. The compiled form keeps a marker's place as the offset of the line after
 * it, so the expectations are written as line numbers and turned into offsets by LineStart.
 * Further tests cover refused chapters, by line and message, and data that a callback supplies for
 * embedding.
 */
#include "author/chapter_compiler.h"

#include <gtest/gtest.h>

#include "author/source_error.h"
#include "formats/menu_file.h"

namespace docenta::author {
namespace {

using formats::CompiledChapter;

std::string NoData(formats::EmbeddedKind, const std::string& name, int) {
  throw SourceError("x", 0, "unexpected data for " + name);
}

// Where reading goes on: the offset of line n (1-based) of the compiled chapter.
std::int32_t LineStart(const CompiledChapter& c, int n) {
  return formats::CompiledLineOffsets(c).at(static_cast<std::size_t>(n - 1));
}

TEST(ChapterCompiler, PagesStartAtTheLineAfterEachPageMarker) {
  const CompiledChapter c =
      CompileChapter({"one", "%", "two", "%next page", "three", "%"}, "P.chp", NoData);
  ASSERT_EQ(c.page_table.size(), 3u);
  EXPECT_EQ(c.page_table[0], LineStart(c, 3));
  EXPECT_EQ(c.page_table[1], LineStart(c, 5));
  // The last marker is the last line: its page starts at the end of the file.
  EXPECT_EQ(c.page_table[2], static_cast<std::int32_t>(formats::WriteCompiledChapter(c).size()));
}

TEST(ChapterCompiler, BlockPlacesAreTheLinesAfterTheirMarkers) {
  const std::vector<std::string> lines = {"#QM,L,1", "@Q1",     "Which one?", "#QM,A,1,2", "first",
                                          "second",  "@1",      "Right.",     "#QM,C,1",   "@2",
                                          "Wrong.",  "#QM,L,1", "@C1",        "The end",   "#X"};
  const CompiledChapter c = CompileChapter(lines, "Q.chp", NoData);
  ASSERT_EQ(c.blocks.size(), 2u) << "blocks 0..1";
  // No command uses block 0, but it keeps a default entry, so that a block's number is also its
  // index.
  EXPECT_EQ(c.blocks[0], formats::CompiledBlockEntry{});
  EXPECT_EQ(c.blocks[1].question, LineStart(c, 3));
  EXPECT_EQ(c.blocks[1].continue_at, LineStart(c, 14));
  EXPECT_EQ(c.blocks[1].answers, (std::vector<std::int32_t>{LineStart(c, 8), LineStart(c, 11)}));
}

struct MarkerFault {
  const char* name;
  std::vector<std::string> lines;
  int line;
  const char* says;
};

class ChapterCompilerRefuses : public ::testing::TestWithParam<MarkerFault> {};

TEST_P(ChapterCompilerRefuses, WithTheLineOfTheCommand) {
  try {
    CompileChapter(GetParam().lines, "B.chp", NoData);
    FAIL() << "compiled";
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
    EXPECT_NE(e.message().find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterCompilerRefuses,
    ::testing::Values(
        MarkerFault{"MissingAnswerMarker", {"x", "#QM,A,1,2", "a", "b", "@1", "#X"}, 2, "\"@2\""},
        MarkerFault{"MissingQuestionMarker", {"#QM,L,3", "#X"}, 1, "\"@Q3\""},
        MarkerFault{"ContinueMarkerOnlyBefore", {"@C1", "#QM,C,1", "#X"}, 2, "\"@C1\""},
        MarkerFault{"BlockAbove9", {"#QM,A,12,1", "a", "@1"}, 1, "0 to 9"},
        MarkerFault{"SevenChoices", {"#QM,A,1,7"}, 1, "1 to 6"},
        MarkerFault{"LineOver255", {"ok", std::string(256, 'x')}, 2, "255"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterCompiler, MoreThan150PagesAreRefused) {
  std::vector<std::string> lines(151, "%");
  EXPECT_THROW(CompileChapter(lines, "P.chp", NoData), SourceError);
  lines.pop_back();
  EXPECT_EQ(CompileChapter(lines, "P.chp", NoData).page_table.size(), 150u);
}

TEST(ChapterCompiler, TheMenuFollowsItsCommandLineAndBlanksAreMarked) {
  formats::MenuDefinition menu;
  menu.entries = {{"One", "ONE"}};
  const auto data = [&](formats::EmbeddedKind kind, const std::string& name, int line) {
    EXPECT_EQ(kind, formats::EmbeddedKind::kMenu);
    EXPECT_EQ(name, "TOUR");
    EXPECT_EQ(line, 2);
    return formats::WriteMenu(menu, false);
  };
  const CompiledChapter c = CompileChapter({"a b", "#MTOUR", "#X"}, "M.chp", data);
  // The blank becomes the byte 9C. The literal is split because b is a hex digit and would
  // otherwise join the escape.
  EXPECT_EQ(c.lines[0].text,
            "a\x9C"
            "b");
  EXPECT_EQ(c.lines[1].embedded, formats::WriteMenu(menu, false));
  // The last argument turns the marking of blanks off.
  const CompiledChapter plain = CompileChapter({"a b"}, "M.chp", NoData, {false});
  EXPECT_EQ(plain.lines[0].text, "a b");
}

}  // namespace
}  // namespace docenta::author
