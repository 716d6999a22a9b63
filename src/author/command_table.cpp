/*
 * One table says for each family letter how its sub-letter is read and which sub-letters it knows;
 * a second one lists the selector characters that must follow certain sub-letters. The letter
 * check goes from family to sub-letter to selector and stops at the first problem. Its selector
 * step takes the arguments from the same cutting function that callers use, so both agree on where
 * arguments begin. Nothing but the constant tables is shared, so calls may come in any order.
 */
#include "author/command_table.h"

#include <cstring>

namespace docenta::author {
namespace {

enum class SubLetter { kNone, kThenComma, kThenCommaOrAll, kOneCharacter, kLetters };

struct Family {
  char letter;
  SubLetter sub;
  const char* subs;  // the sub-letters it knows; "" for none
};

constexpr Family kFamilies[] = {
    {'A', SubLetter::kThenComma, ""},  // any sub-letter at least sets the colours
    {'B', SubLetter::kThenComma, "NO"},    {'C', SubLetter::kNone, ""},
    {'D', SubLetter::kNone, ""},           {'E', SubLetter::kThenCommaOrAll, "FWSL"},
    {'G', SubLetter::kOneCharacter, "TA"}, {'H', SubLetter::kThenComma, "PHVFS"},
    {'M', SubLetter::kNone, ""},           {'N', SubLetter::kOneCharacter, "BCDE"},
    {'O', SubLetter::kOneCharacter, "NF"}, {'P', SubLetter::kNone, ""},
    {'Q', SubLetter::kThenComma, "QMT"},   {'R', SubLetter::kNone, ""},
    {'S', SubLetter::kThenComma, "SKM"},   {'T', SubLetter::kNone, ""},
    {'U', SubLetter::kNone, ""},           {'V', SubLetter::kNone, ""},
    {'W', SubLetter::kLetters, ""},        {'X', SubLetter::kNone, ""},
    {'Y', SubLetter::kNone, ""},
};

// Second selectors read by the sub-commands: family, sub-letter, selectors known.
struct Selector {
  char family, sub;
  const char* known;
};
constexpr Selector kSelectors[] = {
    {'Q', 'Q', "BCFKR"},  {'Q', 'M', "ALC"}, {'Q', 'T', "QT"}, {'S', 'S', "LRUD"},
    {'S', 'K', "DNPRSV"}, {'S', 'M', "CD"},  {'H', 'P', "AT"},
};

const Family* FindFamily(char letter) {
  for (const auto& f : kFamilies) {
    if (f.letter == letter) return &f;
  }
  return nullptr;
}

// Text without a comma comes back whole, the sub-letter still in front: for "#SS,L" the rest "S,L"
// gives "L", but for "#SSL" the rest "SL" stays "SL", whose first letter is no selector of #SS.
std::string_view AfterComma(std::string_view s) {
  const auto comma = s.find(',');
  return comma == std::string_view::npos ? s : s.substr(comma + 1);
}

}  // namespace

std::vector<std::string> KnownCommandHeads() {
  std::vector<std::string> heads;
  for (const auto& f : kFamilies) {
    // A family with an empty list, such as A, is offered as its bare letter, because the loop
    // below would add no head for it.
    if (f.sub == SubLetter::kNone || f.sub == SubLetter::kLetters || !*f.subs) {
      heads.push_back(std::string("#") + f.letter);
      continue;
    }
    for (const char* sub = f.subs; *sub; ++sub) heads.push_back(std::string("#") + f.letter + *sub);
  }
  return heads;
}

std::string CommandArguments(std::string_view line) {
  if (line.size() < 2) return {};
  const Family* f = FindFamily(line[1]);
  std::string_view rest = line.substr(2);
  if (!f) return std::string(rest);
  switch (f->sub) {
    case SubLetter::kThenComma:
      return std::string(AfterComma(rest));
    case SubLetter::kThenCommaOrAll: {
      // Unlike kThenComma, a missing comma means no arguments here: "#EF" gives an empty text and
      // "#EF,3" gives "3".
      const auto comma = rest.find(',');
      return comma == std::string_view::npos ? std::string() : std::string(rest.substr(comma + 1));
    }
    case SubLetter::kOneCharacter:
      return rest.empty() ? std::string() : std::string(rest.substr(1));
    case SubLetter::kNone:
    case SubLetter::kLetters:
      break;
  }
  return std::string(rest);
}

CommandProblem CheckCommandLetters(std::string_view line) {
  if (line.size() < 2) return {true, "\"#\" alone names no command"};
  const char letter = line[1];
  const Family* f = FindFamily(letter);
  if (!f) {
    return {true, std::string("#") + letter + " is no command family; the player ignores the line"};
  }
  if (f->sub == SubLetter::kNone || f->sub == SubLetter::kLetters || !*f->subs) return {};
  if (line.size() < 3) {
    return {true, std::string("#") + letter + " needs a sub-letter (one of " + f->subs + ")"};
  }
  const char sub = line[2];
  // strchr also finds the zero that ends the list, so a zero byte in the line has to be ruled out
  // first.
  if (sub == 0 || !std::strchr(f->subs, sub)) {
    return {true, std::string("#") + letter + sub + ": " + sub + " is not a sub-letter of #" +
                      letter + " (one of " + f->subs + ")"};
  }
  for (const auto& s : kSelectors) {
    // A pair that is not in kSelectors passes without a selector check.
    if (s.family != letter || s.sub != sub) continue;
    const std::string args = CommandArguments(line);
    if (args.empty() || args[0] == 0 || !std::strchr(s.known, args[0])) {
      return {true, std::string("#") + letter + sub + " takes one of " + s.known + " next"};
    }
  }
  return {};
}

}  // namespace docenta::author
