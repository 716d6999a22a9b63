#pragma once
// A learner's place in a course, kept between runs: the chapter they were in (the bookmark)
// and what the player needs to go on from that chapter's start. The program that keeps it
// (a file, the browser's storage, a learning management system) takes it as a text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/menu_file.h"
#include "screen/colour.h"

namespace docenta {

// A results screen shown on the way: a quiz's or a test's score.
struct ResultSoFar {
  std::string chapter;  // the chapter's name part, code page 437
  std::string kind;     // quiz or test
  int total = 0;
  int wrong = 0;
  friend bool operator==(const ResultSoFar&, const ResultSoFar&) = default;
};

struct ResumeRecord {
  std::string course;    // the configuration's name part
  std::string checksum;  // of the course's files when the record was made
  // The bookmark; empty when there is nothing to go on with (the course ran to its end).
  std::string chapter;
  // The chapter menu's item the bookmarked chapter was picked by; 0: it was not picked from
  // the menu (the first chapter, which defines the menu again when it runs).
  std::int16_t menu_choice = 0;
  std::optional<formats::MenuDefinition> menu;  // the chapter menu, with menu_choice only
  std::array<std::string, 10> texts;            // the learner texts of ~U, code page 437
  std::uint8_t current_block = 0;               // the block of the last #QM,A
  ColourPair colours{7, 0};
  std::string title;  // the last title bar's text, code page 437
  std::vector<ResultSoFar> results;
  friend bool operator==(const ResumeRecord&, const ResumeRecord&) = default;
};

// Where the running course is, for the record made at each chapter change and at the end.
struct ResumeProgress {
  std::string checksum;
  std::string chapter;
  std::int16_t menu_choice = 0;
  std::vector<ResultSoFar> results;
};

// The newest results are kept; a course that loops through its tests keeps no more than these.
inline constexpr std::size_t kResultsSoFarMax = 100;

inline void NoteResultSoFar(ResumeProgress& progress, ResultSoFar result) {
  if (progress.results.size() >= kResultsSoFarMax) progress.results.erase(progress.results.begin());
  progress.results.push_back(std::move(result));
}

}  // namespace docenta
