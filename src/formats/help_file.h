#pragma once
// Help files (".hlp", tag "HLP") and hypertext files (".hyp", tag "HYP"): one format, an index
// of named pages followed by the page texts. Pure functions over bytes, shared by the player,
// the authoring toolkit and the tests.
//
// Layout (integers little-endian):
//   0   4        the kind tag: the byte 3 and three letters
//   4   1        n, the number of entries
//   5   35 * n   entries: a 31-byte name field (length byte, 30 characters) and the page's
//                byte position from the start of the file (signed 32-bit)
//   at each page position: h (rows), w (width), then the text lines. Every byte of the lines
//   is stored minus the scramble addend; each line ends with the byte 234 and a line that
//   starts with "]" ends the page.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docenta::formats {

inline constexpr std::string_view kHelpTag = "HLP";
inline constexpr std::string_view kHyperTag = "HYP";
inline constexpr std::size_t kHelpTagSize = 4;
inline constexpr std::size_t kHelpNameCapacity = 30;
inline constexpr std::size_t kHelpEntrySize = 1 + kHelpNameCapacity + 4;
inline constexpr std::size_t kHelpIndexStart = kHelpTagSize + 1;
// More entries than this do not fit the player's index (nor its pick list).
inline constexpr int kHelpMaxEntries = 200;
// The largest page whose window still fits the 80 x 25 screen.
inline constexpr int kHelpPageMaxRows = 22;
inline constexpr int kHelpPageMaxWidth = 75;
inline constexpr std::size_t kHelpLineCapacity = 255;
inline constexpr std::uint8_t kHelpLineEnd = 234;
inline constexpr char kHelpPageEnd = ']';

enum class HelpFileError {
  kNone,
  kPastEnd,         // a field lies beyond the end of the file: the runtime's read error
  kWrongTag,        // not a file of the kind asked for
  kTooManyEntries,  // more than kHelpMaxEntries
  kPageTooLarge,    // taller than kHelpPageMaxRows or wider than kHelpPageMaxWidth
  kLineTooLong,     // a page line longer than kHelpLineCapacity
};

struct HelpEntry {
  std::string name;  // at most kHelpNameCapacity characters
  std::int32_t position = 0;
};

struct HelpIndex {
  std::vector<HelpEntry> entries;  // entry k of the file is entries[k - 1]
};

struct HelpPage {
  std::uint8_t rows = 0;           // h
  std::uint8_t width = 0;          // w
  std::vector<std::string> lines;  // unscrambled, without the closing "]" line
  // The closing line as stored: the player looks only at its "]", but the toolkit writes back
  // what it read.
  std::string end_line = "]";
  friend bool operator==(const HelpPage&, const HelpPage&) = default;
};

struct HelpIndexRead {
  HelpIndex index;
  HelpFileError error = HelpFileError::kNone;
};
struct HelpPageRead {
  HelpPage page;
  HelpFileError error = HelpFileError::kNone;
};

// The tag is compared first (length and letters); then the count and the entries.
HelpIndexRead ParseHelpIndex(std::span<const std::uint8_t> file, std::string_view expected_tag);
// The page at a position of the index; the size is checked before any line is read.
HelpPageRead ParseHelpPage(std::span<const std::uint8_t> file, std::int32_t position,
                           std::uint8_t scramble_addend);

// A page whose h is its number of lines and whose w is its longest line.
HelpPage MeasuredPage(std::vector<std::string> lines);

struct HelpTopic {
  std::string name;  // cut to kHelpNameCapacity
  HelpPage page;
  friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};
// The whole file: the index, then the pages in the order of the topics. Up to 255 entries
// can be written (the count is a byte); the player refuses more than kHelpMaxEntries.
// Throws std::length_error for more than 255 topics or a line longer than kHelpLineCapacity,
// and std::invalid_argument for a line the reader would take otherwise (one that holds the
// byte 234 or starts with "]", or an end line that does not start with "]").
std::vector<std::uint8_t> WriteHelpFile(std::string_view tag, const std::vector<HelpTopic>& topics,
                                        std::uint8_t scramble_addend);

}  // namespace docenta::formats
