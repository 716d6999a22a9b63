// The bundled course's help, hypertext and screens files, as the build makes them from
// examples/course.toml, hold what the tour's chapters ask of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/byte_io.h"
#include "formats/help_file.h"
#include "formats/screen_file.h"

namespace docenta::testing {
namespace {

// Binary mode hands the parsers the bytes with no line-end translation. A file that cannot be
// opened is recorded as a failure with its path, but EXPECT does not stop the test, so the caller
// goes on with an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Built(const std::string& name) {
  return Read(std::string(DOCENTA_EXAMPLE_COURSE) + "/" + name);
}

// Splits at line feeds and drops one carriage return before each, so both kinds of line end give
// the same lines. "a\r\nb\r\n" gives "a" and "b": a final line end adds no empty line, and a last
// line without one is still kept.
std::vector<std::string> ChapterLines(const std::string& name) {
  const std::string text = Read(std::string(DOCENTA_SOURCE_DIR) + "/examples/" + name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The entries of a help-format file, each with its page readable by the player.
std::vector<std::string> EntryNames(const std::string& bytes, std::string_view tag) {
  const auto file = formats::ByteSpan(bytes);
  const formats::HelpIndexRead index = formats::ParseHelpIndex(file, tag);
  EXPECT_EQ(index.error, formats::HelpFileError::kNone) << tag;
  std::vector<std::string> names;
  for (const auto& entry : index.index.entries) {
    // The index supplies the page's position, so a wrong position shows up here under the entry's
    // name. 107 is the addend that turns stored bytes back into characters.
    const auto page = formats::ParseHelpPage(file, entry.position, 107);
    EXPECT_EQ(page.error, formats::HelpFileError::kNone) << entry.name;
    EXPECT_FALSE(page.page.lines.empty()) << entry.name;
    names.push_back(entry.name);
  }
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(BundledHelpFiles, EveryHotWordOfTheWelcomeChapterHasItsPage) {
  const auto words = EntryNames(Built("HYPER.hyp"), formats::kHyperTag);
  int hot_words = 0;
  for (const std::string& line : ChapterLines("TOUR.chp")) {
    // Takes the bars in pairs. In "see |Keys| or |Mouse|" the bars at 4 and 9 give the four
    // characters "Keys", and the search resumes at 10, so the closing bar is not taken for the
    // next opening one. A bar without a partner ends the line's search.
    for (std::size_t open = line.find('|'); open != std::string::npos;) {
      const std::size_t close = line.find('|', open + 1);
      if (close == std::string::npos) break;
      const std::string word = line.substr(open + 1, close - open - 1);
      EXPECT_TRUE(Has(words, word)) << word;
      ++hot_words;
      open = line.find('|', close + 1);
    }
  }
  // Without this the test would pass on a chapter in which no hot word was found.
  EXPECT_GT(hot_words, 0);
}

TEST(BundledHelpFiles, TheHelpFileListsTheTopicsTheWelcomePageSpeaksOf) {
  const auto topics = EntryNames(Built("HELP.hlp"), formats::kHelpTag);
  for (const char* topic : {"Buttons and keys", "Hot words", "Going back a page",
                            "The chapter menu", "Leaving the course", "Mouse"})
    EXPECT_TRUE(Has(topics, topic)) << topic;
}

TEST(BundledHelpFiles, TheScreensFileHoldsTheScreensTheStoredChapterShows) {
  const std::string bytes = Built("SCREENS.SCR");
  const formats::ScreenFileContents file = formats::ParseScreenFile(formats::ByteSpan(bytes));
  ASSERT_EQ(file.problem, formats::ScreenFileProblem::None);
  EXPECT_EQ(file.form, formats::ScreenFileForm::Compressed);
  std::vector<std::string> names;
  for (const auto& s : file.screens) names.push_back(s.name);
  int shown = 0;
  for (std::string line : ChapterLines("STORED.chp")) {
    // Searching backwards from position 0 can match at the line's start and nowhere else, so this
    // is a prefix test.
    if (line.rfind("#GT,", 0) != 0) continue;
    std::string name = line.substr(4);
    // Must come before the lookup and the comparison below, which use upper-case names. The
    // unsigned char parameter keeps characters above 127 from reaching toupper as negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The chapter also shows what happens with a name that is not on file.
    EXPECT_EQ(formats::FindLastScreen(names, name).has_value(), name != "NO SUCH SCREEN") << name;
    ++shown;
  }
  // Adding or removing a #GT line in the chapter means changing this count.
  EXPECT_EQ(shown, 3);
}

}  // namespace
}  // namespace docenta::testing
