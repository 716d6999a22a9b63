#pragma once
// Quiz files (NAME.QIZ, [[quizzes]] in course.toml) as TOML: a matching exercise of up to ten
// pairs. The bytes are read and written by the player's own quiz code (formats/quiz_file.h).
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "author/file_kinds.h"
#include "formats/quiz_file.h"

namespace docenta::author {

toml::table QuizFileToToml(std::string_view bytes, const std::string& name,
                           const BuildSettings& settings);
std::string QuizFileFromToml(const toml::table& entry, const std::string& file,
                             const BuildSettings& settings);

// The twelve result comments, shared by quizzes and tests.
toml::array CommentsToToml(const formats::ResultCommentTexts& comments);
formats::ResultCommentTexts CommentsFromToml(const toml::table& entry, const std::string& file);

// The message for a quiz or test record the player would refuse.
const char* RecordErrorText(formats::RecordError error);

}  // namespace docenta::author
