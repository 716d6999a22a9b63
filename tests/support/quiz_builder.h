#pragma once
// Builders of quiz and test files, their forms embedded in compiled chapters, and compiled
// chapters whose BlockTable is worked out from the markers of the text form.
#include <string>
#include <vector>

#include "formats/quiz_file.h"
#include "formats/test_file.h"
#include "support/course_builder.h"

namespace docenta::testing {

// A quiz of n pairs: left items "Left 1".., right items "Right 1".., title "Pairs", columns 5
// and 45, comments "Comment 1".."Comment 12".
formats::QuizRecord SampleQuiz(int pairs, std::uint8_t mode);
std::string QuizFileBytes(const formats::QuizRecord& quiz);    // with the tag
std::string QuizRecordBytes(const formats::QuizRecord& quiz);  // as a compiled chapter holds it

// A question of the given lines whose answers are "Answer 1" (the right one) ...
formats::TestQuestion SampleQuestion(const std::vector<std::string>& lines, int answers,
                                     bool with_hint = false);
// A test titled "Checks" of these questions, comments "Comment 1".."Comment 12".
formats::TestRecord SampleTest(std::uint8_t mode, std::vector<formats::TestQuestion> questions);
std::string TestFileBytes(const formats::TestRecord& test);
std::string TestRecordBytes(const formats::TestRecord& test);

// The compiled form of a text chapter, as the authoring tool makes it: the same lines, the
// quiz and test data after their #QT lines (embedded[i] after line i), and the BlockTable of
// the multiple-choice markers: block b's question place after the line "@Qb", its answer m
// after "@m" inside the block, its continue place after "@Cb".
CompiledChapterSpec CompiledFromText(const std::vector<std::string>& lines,
                                     const std::map<std::size_t, std::string>& embedded = {});

}  // namespace docenta::testing
