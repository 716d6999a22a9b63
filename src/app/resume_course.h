#pragma once
// Keeping the learner's place while a course runs, and going on from it in the next run.
// The place goes out through the options at each chapter change and at the end; the core
// itself keeps nothing anywhere.
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/course_folder.h"

namespace docenta {

struct Player;

// Of the course files of the folder (by the extensions the player reads), their names and
// bytes: a course changed since a place was kept is started again.
std::string CourseChecksum(screen::CourseFolder& folder);

// FNV-1a of bytes, 16 hex digits: a stable name for a thing, not a guard against a forgery.
std::string TextChecksum(std::string_view bytes);

// Before the first chapter. When the options hold a place of this course, unchanged, whose
// chapter is there, asks the learner whether to go on from it. Going on: the place is taken
// back and the result is the chapter menu's item to run first (0: the bookmark is set as the
// course's first chapter in current_file_name). Starting again: -1.
int OfferKeptPlace(Player& p);

// A chapter is about to run; menu_choice is its item in the chapter menu (0: none). Tells
// the options' chapter_started, then keeps the place.
void EnterChapter(Player& p, std::int16_t menu_choice);
// The run ends: when course_finished there is nothing left to go on with.
void KeepPlaceAtEnd(Player& p, bool course_finished);

}  // namespace docenta
