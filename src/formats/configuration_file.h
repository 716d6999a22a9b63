#pragma once
// The course configuration (NAME.cnf): one 41-byte record of colours and four names. The
// older 40-byte record, which the player refuses, can be read here so that it can be upgraded.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_io.h"

namespace docenta::formats {

inline constexpr std::size_t kConfigurationBytes = 41;
inline constexpr std::size_t kOldConfigurationBytes = 40;
inline constexpr std::size_t kConfigurationNameCapacity = 8;

struct CourseConfiguration {
  std::uint8_t normal_fore = 14, normal_back = 0;
  std::uint8_t highlight_fore = 15, highlight_back = 0;
  std::string start_chapter = "START";
  std::string help_name = "HELP";
  std::string hyper_name = "HYPER";
  std::string screens_name = "SCREENS";
  std::uint8_t last_byte = 0;  // the record's last byte; the player does not read it
  friend bool operator==(const CourseConfiguration&, const CourseConfiguration&) = default;
};

// Bytes beyond the 41st are not part of the record (the player reads only the first 41); a
// 40-byte file is the old format and refused here, as the player refuses it.
// A name's length byte beyond its field is a FormatError, or with kCutToField (as the player
// reads it) the whole field.
CourseConfiguration ParseConfiguration(std::string_view bytes,
                                       FieldLengths lengths = FieldLengths::kExact);
Bytes WriteConfiguration(const CourseConfiguration& config);

// What is wrong with a record that WriteConfiguration would still write, one sentence each:
// colours outside the palette, names longer than their field or empty.
std::vector<std::string> ConfigurationProblems(const CourseConfiguration& config);

// The old 40-byte record: the same fields without the last byte. Whatever cannot be kept
// (a colour outside the palette, a name that does not fit) is replaced by its default, and
// every such choice is described in `choices`.
struct ConfigurationUpgrade {
  CourseConfiguration config;
  std::vector<std::string> choices;
};
ConfigurationUpgrade UpgradeOldConfiguration(std::string_view bytes);

}  // namespace docenta::formats
