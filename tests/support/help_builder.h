#pragma once
// Builders of help (".hlp") and hypertext (".hyp") files from readable descriptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/scramble.h"

namespace docenta::testing {

struct HelpTopicSpec {
  std::string name;
  std::vector<std::string> lines;
  // Left empty: the number of lines and the longest line.
  std::optional<std::uint8_t> rows;
  std::optional<std::uint8_t> width;
};

struct HelpFileSpec {
  std::vector<HelpTopicSpec> topics;
  std::string tag = "HLP";
  std::uint8_t scramble_addend = kScrambleAddend;
};

std::string HelpFileBytes(const HelpFileSpec& spec);

// Topics named after their texts: each topic's page is one line, the topic's name.
HelpFileSpec HelpFileOf(const std::vector<std::string>& names, const std::string& tag = "HLP");

// The byte position of topic k's page (1-based), read back from the index of a built file.
std::int32_t HelpPagePosition(const std::string& file, int k);

}  // namespace docenta::testing
