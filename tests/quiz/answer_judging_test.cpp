/*
 * Tables of cases for judging what a learner types. Each line of accepted answers or keys is first
 * split into a list, and the typed answer or key is then tested against that list, so a case
 * covers the splitting and the comparison together. Typed answers are searched for an accepted
 * text, while keys are compared one to one.
 */
#include "quiz/answer_judging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docenta {
namespace {

// One typed answer against one line of accepted answers. The name becomes part of the test's name,
// so it must be unique in its table and hold no blanks or punctuation.
struct TypedCase {
  const char* name;
  const char* accepted_line;
  bool branch_form;  // type C: blanks taken out of the accepted answers
  const char* answer;
  bool right;
};

class TypedAnswers : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedAnswers, AreJudged) {
  const auto& c = GetParam();
  EXPECT_EQ(AnswerAccepted(c.answer, SplitAcceptedAnswers(c.accepted_line, c.branch_form)),
            c.right);
}

// An accepted text counts when it is found inside the answer, capitals aside: "4" is found in
// "14". In the last case the accepted text has 36 characters and is cut to its first 30, so typing
// just those 30 is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedAnswers,
    ::testing::Values(
        TypedCase{"DigitInsideANumber", "4", false, "14", true},
        TypedCase{"WordInsideASentence", "paris", false, "I think it is Paris.", true},
        TypedCase{"CapitalsOnNeitherSideCount", "PaRiS", false, "pARIS", true},
        TypedCase{"NoneFound", "4,four", false, "five", false},
        TypedCase{"SecondAccepted", "4,four", false, "FOUR", true},
        // A blank after a comma starts the next answer, so it is not found at the very start.
        TypedCase{"BlankAfterCommaKeptForR", "4, four", false, "four", false},
        TypedCase{"BlankAfterCommaFoundInside", "4, four", false, "it is four", true},
        TypedCase{"BlankAfterCommaRemovedForC", "4, four", true, "four", true},
        TypedCase{"TwoWordsMustBeTypedTogetherForC", "new york", true, "new york", false},
        TypedCase{"TwoWordsTypedTogetherForC", "new york", true, "NewYork", true},
        TypedCase{"EmptyAcceptedMatchesNothing", ",,", false, "anything", false},
        TypedCase{"TrailingCommaStartsNoAnswer", "yes,", false, "yes", true},
        // Only the first five accepted answers count.
        TypedCase{"FifthCounts", "a1,a2,a3,a4,a5,a6", false, "a5", true},
        TypedCase{"SixthIgnored", "a1,a2,a3,a4,a5,a6", false, "a6", false},
        TypedCase{"CutToThirtyCharacters", "abcdefghijklmnopqrstuvwxyz0123456789", false,
                  "abcdefghijklmnopqrstuvwxyz0123", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One key press against one line of accepted keys. The key is an unsigned byte, so codes above 127
// can be given as numbers.
struct KeyCase {
  const char* name;
  const char* keys_line;
  std::uint8_t key;
  bool right;
};

class KeyAnswers : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyAnswers, AreJudged) {
  const auto& c = GetParam();
  EXPECT_EQ(KeyAccepted(c.key, SplitAcceptedKeys(c.keys_line)), c.right);
}

// Each element between commas gives its first character as a key, so "yes,no" accepts y and n, and
// at most six keys count. The byte "\xC8" is 200 and must match key 200, which a comparison of
// signed characters would miss. In ",y" the empty first element must not turn the comma itself
// into a key.
INSTANTIATE_TEST_SUITE_P(Cases, KeyAnswers,
                         ::testing::Values(KeyCase{"FirstLetterOfAWord", "yes,no", 'y', true},
                                           KeyCase{"CapitalAcceptsSmall", "Y", 'y', true},
                                           KeyCase{"CapitalAcceptsCapital", "Y", 'Y', true},
                                           KeyCase{"SmallAcceptsCapital", "n", 'N', true},
                                           KeyCase{"OtherKey", "y,n", 'x', false},
                                           KeyCase{"SixthKeyCounts", "a,b,c,d,e,f,g", 'f', true},
                                           KeyCase{"SeventhKeyIgnored", "a,b,c,d,e,f,g", 'g',
                                                   false},
                                           KeyCase{"ExtendedKeyByItsCode", "\xC8", 200, true},
                                           KeyCase{"EmptyElementGivesNoKey", ",y", ',', false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace docenta
