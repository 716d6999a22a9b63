/*
 * Reads, writes, checks and upgrades the course configuration: four colour bytes, four
 * length-prefixed names and one last byte. The kNames table gives the order of the names to all
 * four functions. ParseConfiguration takes colours as they stand and ConfigurationProblems judges
 * them, while UpgradeOldConfiguration puts defaults in place of unusable values and records each
 * choice.
 */
#include "formats/configuration_file.h"

namespace docenta::formats {
namespace {

// One byte more than the capacity, for the length. With 9-byte fields the file is 4 + 4 * 9 + 1 =
// 41 bytes, and the old form, without the last byte, 40.
constexpr std::size_t kNameField = kConfigurationNameCapacity + 1;

// The upper range is the lower one with 128 added: 132 is colour 4, blinking.
bool ForegroundInPalette(std::uint8_t c) { return c <= 15 || (c >= 128 && c <= 143); }
bool BackgroundInPalette(std::uint8_t c) { return c <= 7; }

struct NameField {
  const char* label;
  std::string CourseConfiguration::*member;
};
// The order is the order in the file, so moving an entry changes the format. The labels also go
// into error messages.
constexpr NameField kNames[] = {
    {"first chapter", &CourseConfiguration::start_chapter},
    {"help file name", &CourseConfiguration::help_name},
    {"hypertext file name", &CourseConfiguration::hyper_name},
    {"screens file name", &CourseConfiguration::screens_name},
};

}  // namespace

CourseConfiguration ParseConfiguration(std::string_view bytes, FieldLengths lengths) {
  // Tested before the general length check, which would otherwise report the old form as merely
  // too short.
  if (bytes.size() == kOldConfigurationBytes) {
    throw FormatError("a 40-byte configuration is the old format: run docenta configure", 0);
  }
  if (bytes.size() < kConfigurationBytes) {
    throw FormatError("a configuration is 41 bytes long, this one " + std::to_string(bytes.size()),
                      bytes.size());
  }
  // Bytes after the 41st are ignored. What an overlong name length means is left to the caller's
  // choice of lengths.
  ByteReader in(bytes.substr(0, kConfigurationBytes), 0, lengths);
  CourseConfiguration c;
  c.normal_fore = in.Byte("the normal foreground");
  c.normal_back = in.Byte("the normal background");
  c.highlight_fore = in.Byte("the highlight foreground");
  c.highlight_back = in.Byte("the highlight background");
  for (const auto& name : kNames) c.*name.member = in.LengthPrefixed(kNameField, name.label);
  c.last_byte = in.Byte("the last byte");
  return c;
}

// Checks nothing: a name beyond its capacity is cut to fit by PutLengthPrefixed.
// ConfigurationProblems reports such names beforehand.
Bytes WriteConfiguration(const CourseConfiguration& c) {
  Bytes out;
  PutByte(out, c.normal_fore);
  PutByte(out, c.normal_back);
  PutByte(out, c.highlight_fore);
  PutByte(out, c.highlight_back);
  for (const auto& name : kNames) PutLengthPrefixed(out, c.*name.member, kNameField);
  PutByte(out, c.last_byte);
  return out;
}

// Collects every problem instead of stopping at the first; an empty list means none was found.
std::vector<std::string> ConfigurationProblems(const CourseConfiguration& c) {
  std::vector<std::string> problems;
  const auto fore = [&](std::uint8_t v, const char* what) {
    if (!ForegroundInPalette(v)) {
      problems.push_back(std::string(what) + " " + std::to_string(v) +
                         " is not a colour (0..15, or 128..143 blinking)");
    }
  };
  const auto back = [&](std::uint8_t v, const char* what) {
    if (!BackgroundInPalette(v)) {
      problems.push_back(std::string(what) + " " + std::to_string(v) +
                         " is not a background colour (0..7)");
    }
  };
  fore(c.normal_fore, "the normal foreground");
  back(c.normal_back, "the normal background");
  fore(c.highlight_fore, "the highlight foreground");
  back(c.highlight_back, "the highlight background");
  for (const auto& name : kNames) {
    const std::string& value = c.*name.member;
    if (value.size() > kConfigurationNameCapacity) {
      problems.push_back(std::string("the ") + name.label + " \"" + value + "\" is longer than " +
                         std::to_string(kConfigurationNameCapacity) + " characters");
    }
  }
  // Only the first chapter must have a name; the other three may be empty.
  if (c.start_chapter.empty()) problems.emplace_back("the first chapter has no name");
  return problems;
}

ConfigurationUpgrade UpgradeOldConfiguration(std::string_view bytes) {
  if (bytes.size() != kOldConfigurationBytes) {
    throw FormatError(
        "an old configuration is 40 bytes long, this one " + std::to_string(bytes.size()), 0);
  }
  ConfigurationUpgrade up;
  const CourseConfiguration defaults;
  CourseConfiguration& c = up.config;
  // The flag fore picks the palette, so 9 is kept as a foreground but replaced by the fallback as
  // a background.
  const auto colour = [&](std::size_t at, std::uint8_t& into, std::uint8_t fallback, bool fore,
                          const char* what) {
    const auto v = static_cast<std::uint8_t>(bytes[at]);
    if (fore ? ForegroundInPalette(v) : BackgroundInPalette(v)) {
      into = v;
    } else {
      into = fallback;
      up.choices.push_back(std::string(what) + " was " + std::to_string(v) +
                           ", not a colour; chose " + std::to_string(fallback));
    }
  };
  colour(0, c.normal_fore, defaults.normal_fore, true, "the normal foreground");
  colour(1, c.normal_back, defaults.normal_back, false, "the normal background");
  colour(2, c.highlight_fore, defaults.highlight_fore, true, "the highlight foreground");
  colour(3, c.highlight_back, defaults.highlight_back, false, "the highlight background");
  // The name fields start at 4, 13, 22 and 31 and end at 40, the size checked above, so the loop
  // needs no bounds test of its own.
  std::size_t at = 4;
  for (const auto& name : kNames) {
    const auto length = static_cast<std::uint8_t>(bytes[at]);
    std::string& into = c.*name.member;
    // A length beyond the capacity makes the whole field count as unreadable, and the default
    // replaces it; it is not cut to the field.
    if (length <= kConfigurationNameCapacity) {
      into = std::string(bytes.substr(at + 1, length));
    } else {
      into = defaults.*name.member;
      up.choices.push_back(std::string("the ") + name.label + " field was unreadable; chose \"" +
                           into + "\"");
    }
    at += kNameField;
  }
  // A length of 0 passes the loop as a valid empty name, so the first chapter needs this further
  // test.
  if (c.start_chapter.empty()) {
    c.start_chapter = defaults.start_chapter;
    up.choices.push_back("the first chapter had no name; chose \"" + c.start_chapter + "\"");
  }
  c.last_byte = 0;
  // Added every time, so the list of choices is never empty, even when all old values were kept.
  up.choices.emplace_back("the new last byte, which the player does not read, is 0");
  return up;
}

}  // namespace docenta::formats
