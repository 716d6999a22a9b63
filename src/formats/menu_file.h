#pragma once
// The menu file (NAME.MNU) that defines a course's chapter menu. A compiled chapter carries the
// same definition without the kind tag, right after its #M line.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_io.h"

namespace docenta::formats {

inline constexpr std::size_t kMenuMaxChapters = 9;  // ten items with the quit item
inline constexpr std::size_t kMenuHeadingCapacity = 40;
inline constexpr std::size_t kMenuItemCapacity = 30;
inline constexpr std::size_t kMenuChapterCapacity = 12;
inline constexpr std::size_t kMenuBodyFixedBytes = 133;  // without the entries
inline constexpr std::size_t kMenuEntryBytes = 44;

struct MenuEntryRecord {
  std::string item;
  std::string chapter;
  friend bool operator==(const MenuEntryRecord&, const MenuEntryRecord&) = default;
};

struct MenuDefinition {
  std::string heading = "Contents";
  std::string title;
  std::string subtitle;
  std::uint8_t heading_fore = 15, heading_back = 1, screen_back = 1;
  std::uint8_t high_fore = 15, high_back = 4, norm_fore = 7, norm_back = 1, frame_fore = 12;
  std::uint8_t frame_style = 1;
  std::vector<MenuEntryRecord> entries;
  friend bool operator==(const MenuDefinition&, const MenuDefinition&) = default;
};

// The whole file, kind tag first. Bytes after the last entry are not part of it.
MenuDefinition ParseMenuFile(std::string_view bytes);
// The definition from reader's place on (the embedded form); the reader ends after it.
MenuDefinition ParseMenuBody(ByteReader& reader);
// with_tag false: the form embedded in a compiled chapter. Capacities are checked first
// (MenuProblems); a definition with problems is a FormatError.
Bytes WriteMenu(const MenuDefinition& menu, bool with_tag = true);
// The same without the checks, for test files that break the format on purpose: the count
// byte holds the number of entries modulo 256, long texts are cut to their fields, and tag is
// written as the kind tag (empty: none).
Bytes WriteMenuUnchecked(const MenuDefinition& menu, std::string_view tag);
std::vector<std::string> MenuProblems(const MenuDefinition& menu);
// The length of the embedded form that starts at reader's place, reading only the count.
std::size_t MenuBodyLength(std::uint8_t chapter_count);

}  // namespace docenta::formats
