#pragma once
// Warnings about the chapter lines that a command takes after it as its own: a box's or a
// page's text, an inline question's lines and its accepted answers. What the player does with
// them is no error, but a learner would meet it: a command shown as text, text past a box's
// frame, a question that no answer gets right.
#include <vector>

#include "author/course_build.h"
#include "author/finding.h"

namespace docenta::author {

// W012 (a question with no right answer), W015 (a command among the lines a block takes) and
// W016 (box text wider than its box), in the order of the lines.
std::vector<Finding> TakenLineWarnings(const ChapterSource& chapter);

}  // namespace docenta::author
