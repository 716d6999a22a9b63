#pragma once
// A chapter that asks for one key after another, for the tests that press keys in a real
// terminal and watch what the course made of them.
#include <string>
#include <vector>

namespace docenta::testing {

// One single-key question a key code (the byte the course lists as its accepted key): the
// screen shows "Press-n" from row 4n-3, then GOT-n when the key came as that one key and
// MISSED-n otherwise. The chapter's end is the caller's.
inline std::vector<std::string> KeyQuestionLines(const std::vector<std::string>& key_codes) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < key_codes.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    for (const std::string& line :
         {"#C1,R" + std::to_string(4 * i + 1), "Press-" + n, std::string("#QQ,K"), key_codes[i],
          std::string("&1"), "GOT-" + n, std::string("&2"), "MISSED-" + n, std::string("&3")}) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace docenta::testing
