// A learner's place as a text: what goes out comes back, what is not ours is refused with a
// reason, and the text stays within what SCORM 1.2 keeps.
#include "app/resume_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docenta {
namespace {

// Builds a record with every part filled, which the tests below encode. The refusal cases replace
// exact pieces of its text, such as "Ann", 142 or QUIZ1, so a value changed here must be changed
// there too. The choice 2 is the last of the two menu entries, which makes 3 the first one out of
// range.
ResumeRecord MenuPlace() {
  ResumeRecord r;
  r.course = "course";
  r.checksum = "0123456789abcdef";
  r.chapter = "TWO";
  r.menu_choice = 2;
  formats::MenuDefinition menu;
  menu.heading = "Inhalt \x84";  // code page 437 a-umlaut
  menu.title = "Title";
  menu.high_fore = 14;
  menu.entries = {{"One", "ONE"}, {"Two", "TWO"}};
  r.menu = menu;
  r.texts[0] = "Ann";
  r.texts[3] = "\x01\xdb\xb0 caf\x82";  // glyphs below 32 and above 127
  r.current_block = 4;
  r.colours = {142, 1};
  r.title = "Lesson";
  r.results = {{"QUIZ1", "quiz", 10, 3}, {"TEST", "test", 5, 0}};
  return r;
}

TEST(ResumeState, ARecordComesBackAsItWent) {
  const ResumeRecord place = MenuPlace();
  const std::string text = EncodeResumeRecord(place);
  std::string problem;
  const auto back = DecodeResumeRecord(text, problem);
  ASSERT_TRUE(back) << problem << "\n" << text;
  EXPECT_EQ(*back, place);

  ResumeRecord plain;  // the first chapter: no menu, no results, no texts
  plain.course = "c";
  plain.chapter = "START";
  const auto plain_back = DecodeResumeRecord(EncodeResumeRecord(plain), problem);
  ASSERT_TRUE(plain_back) << problem;
  EXPECT_EQ(*plain_back, plain);
}

TEST(ResumeState, TextsThatAreNotOursAreRefusedWithAReason) {
  const std::string good = EncodeResumeRecord(MenuPlace());
  // Swaps the first place where a piece occurs in the good text. A piece that is not found is
  // reported at once, as the unchanged text would decode and test nothing.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  struct Case {
    std::string name;
    std::string text;
  };
  // Most rows spoil one thing in a text that is otherwise good, just past its limit where there is
  // one: 31 characters for 30, 256 for a byte, 11 wrong of 10 asked.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"not an object", "[1,2]"},
      {"someone else's JSON", "{\"name\":\"x\"}"},
      {"another version", with("\"docenta_place\":1", "\"docenta_place\":2")},
      {"no chapter", with("\"ch\":\"TWO\",", "")},
      {"a number as the chapter", with("\"ch\":\"TWO\"", "\"ch\":5")},
      {"a choice past the menu", with("\"mc\":2", "\"mc\":3")},
      {"a choice without a menu", with(",\"menu\":", ",\"other\":")},
      {"eleven texts",
       with("\"tx\":[", "\"tx\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",")},
      {"a text past its 30 characters", with("\"Ann\"", "\"" + std::string(31, 'a') + "\"")},
      {"a colour past a byte", with("\"col\":[142,1]", "\"col\":[256,1]")},
      {"a negative block", with("\"blk\":4", "\"blk\":-1")},
      {"more wrong than asked", with("[\"QUIZ1\",\"quiz\",10,3]", "[\"QUIZ1\",\"quiz\",10,11]")},
      {"a menu chapter past 12 characters", with("\"ONE\"]", "\"ONEONEONEONE1\"]")},
      {"eight menu colours", with("\"c\":[15,", "\"c\":[")},
  };
  for (const Case& c : cases) {
    // A new string for each case, so that a reason left by an earlier one cannot pass for this
    // one's.
    std::string problem;
    EXPECT_FALSE(DecodeResumeRecord(c.text, problem)) << c.name << ": " << c.text;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
}

TEST(ResumeState, TheTextFitsSuspendDataKeepingTheNewestResults) {
  ResumeRecord place = MenuPlace();
  place.results.clear();
  // The numbers differ from entry to entry, so the checks below can tell which were kept, and i
  // wrong of 100 + i asked never breaks the rule that wrong may not exceed asked.
  for (int i = 0; i < 100; ++i)
    place.results.push_back(
        {"A CHAPTER OF A LONG NAME, NUMBER " + std::to_string(i), "test", 100 + i, i});
  place.title = std::string(255, '\xdb');
  const std::string text = EncodeResumeRecord(place);
  // Every character of these is one code point, so bytes are not what counts.
  std::size_t characters = 0;
  // Counts the bytes that start a UTF-8 character by skipping those of the form 10xxxxxx. The
  // block glyph 0xDB becomes the three bytes E2 96 88 and counts once.
  for (const unsigned char b : text) characters += (b & 0xC0) != 0x80;
  EXPECT_LE(characters, kResumeTextMaxChars);
  std::string problem;
  const auto back = DecodeResumeRecord(text, problem);
  ASSERT_TRUE(back) << problem;
  ASSERT_FALSE(back->results.empty());
  // Some results must have been dropped, or the limit was never reached and the test shows
  // nothing.
  ASSERT_LT(back->results.size(), place.results.size());
  EXPECT_EQ(back->results.back(), place.results.back());
  // The oldest entry kept must sit as far from the end as the number kept: if 40 of the 100
  // remain, the first is number 60.
  EXPECT_EQ(back->results.front(), place.results[place.results.size() - back->results.size()]);
  EXPECT_EQ(back->texts, place.texts);
}

}  // namespace
}  // namespace docenta
