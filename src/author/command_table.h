#pragma once
// The chapter language's command families as the player dispatches them: which letters name a
// family, how each takes its sub-letter, and which sub-letters and selectors it knows.
#include <string>
#include <string_view>
#include <vector>

namespace docenta::author {

struct CommandProblem {
  bool found = false;
  std::string message;
};

// What the player would not act on in a command line ("#" first): an unknown family,
// sub-letter or selector. Lines the player acts on give found == false.
CommandProblem CheckCommandLetters(std::string_view line);

// Every family with each of its sub-letters as a command begins ("#EF", "#C"), for suggestions.
std::vector<std::string> KnownCommandHeads();

// The arguments after the family letter and sub-letter, as the family hands them on.
std::string CommandArguments(std::string_view line);

}  // namespace docenta::author
