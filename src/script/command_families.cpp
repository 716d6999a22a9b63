/*
 * Keeps one handler slot per letter, indexed by its distance from 'A', so 'C' is slot 2; a slot is
 * filled once and then looked up for each command.
 */
#include "script/command_families.h"

#include <stdexcept>
#include <string>

namespace docenta {

void RegisterFamily(Player& p, char letter, CommandHandler handler) {
  if (letter < 'A' || letter > 'Z' || letter == 'X')
    throw std::logic_error(std::string("no command family can be '") + letter + "'");
  auto& slot = p.families[letter - 'A'];
  if (slot) throw std::logic_error(std::string("two command families claim '") + letter + "'");
  slot = std::move(handler);
}

void RunFamily(Player& p, char letter) {
  if (letter < 'A' || letter > 'Z') return;
  const auto& handler = p.families[letter - 'A'];
  // Calling an empty std::function would throw, so unclaimed letters stop here.
  if (handler) handler(p);
}

}  // namespace docenta
