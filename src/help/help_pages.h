#pragma once
// The help and hypertext paths of the button bar: loading an index, the help topic list, the
// definition of a hot word, and the page window.
#include <cstdint>
#include <string>
#include <string_view>

namespace docenta {

struct Player;

enum class LookupEnd {
  kBarGoesOn,  // the bar is shown again
  kBarEnds,    // the file was of the wrong kind: the bar ends as after CONTINUE
};

// The course's help topics in a pick list, then the chosen topic's page.
LookupEnd RunHelpPath(Player& p);
// The page that the hypertext file defines for the word, or "That word is not defined!".
LookupEnd RunHypertextPath(Player& p, std::string_view word);
// The page at a position of the file, in a window until Enter, Esc or a mouse button. A page
// that would not fit the screen is refused with the format message.
void ShowHelpPage(Player& p, std::int32_t position, const std::string& file_name,
                  std::string_view tag);

}  // namespace docenta
