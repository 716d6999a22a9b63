#pragma once
// The course's screen file in its two forms: plain (a directory record, then one 4000-byte
// screen image per record) and compressed (a directory anywhere in the file, each screen run-
// length coded as an attribute stream and a character stream). Pure functions over bytes: the
// player reads the pieces it needs in the order the format gives them, the toolkit and the
// tests read and write whole files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docenta::formats {

// One screen: 2000 cells in row order, each a code page 437 character then its attribute.
inline constexpr std::size_t kScreenCells = 2000;
inline constexpr std::size_t kScreenImageBytes = 2 * kScreenCells;
using ScreenImage = std::array<std::uint8_t, kScreenImageBytes>;

inline constexpr std::size_t kScreenHeaderBytes = 4;
inline constexpr std::size_t kScreenNameLength = 20;  // the name field is one byte longer
inline constexpr std::size_t kScreenNameField = kScreenNameLength + 1;

// Plain form: record 0 holds the header, the count and the names; record k holds screen k.
inline constexpr std::size_t kPlainRecordBytes = 4000;
inline constexpr std::size_t kPlainMaxScreens = 100;
// Compressed form: a directory offset after the marker; entries of a name, an offset and a
// data length.
inline constexpr std::size_t kCompressedEntryBytes = kScreenNameField + 4 + 2;
inline constexpr std::size_t kCompressedMaxScreens = 250;
inline constexpr std::size_t kCompressedMaxData = 4000;
inline constexpr std::uint8_t kRunMark = 255;

enum class ScreenFileForm { Plain, Compressed, Other };
// Decides by the first four bytes; fewer than four is no screen file.
ScreenFileForm ScreenFileFormOf(std::span<const std::uint8_t> header);

bool PlainCountInFormat(std::size_t count);
bool CompressedCountInFormat(std::size_t count);
std::int64_t PlainScreenOffset(std::size_t screen);  // screen 1..N

// The names of a plain directory: count fields of 21 bytes (a length byte, up to 20
// characters; a longer length reads as 20).
std::vector<std::string> PlainScreenNames(std::span<const std::uint8_t> fields);

struct CompressedEntry {
  std::string name;
  std::uint32_t offset = 0;  // of the two-byte attribute length, then the data
  std::uint16_t length = 0;  // of the data after the attribute length
};
std::vector<CompressedEntry> CompressedScreenEntries(std::span<const std::uint8_t> entries);
bool CompressedLengthInFormat(std::uint16_t length);

// The image from the two streams: the first attribute_length bytes of data decode to the 2000
// attributes, the rest to the 2000 characters. Nothing when either stream decodes to another
// number of values, a run is cut short or the attribute stream is longer than the data.
std::optional<ScreenImage> DecodeCompressedScreen(std::uint16_t attribute_length,
                                                  std::span<const std::uint8_t> data);

// The index of the last name equal to name, byte for byte.
std::optional<std::size_t> FindLastScreen(const std::vector<std::string>& names,
                                          std::string_view name);

// ---- Whole files ----

struct NamedScreen {
  std::string name;  // stored as given, cut to 20 characters; the player looks up upper case
  ScreenImage image{};
  friend bool operator==(const NamedScreen&, const NamedScreen&) = default;
};

enum class ScreenFileProblem { None, NotAScreenFile, OutsideFormat, EndsEarly };
struct ScreenFileContents {
  ScreenFileProblem problem = ScreenFileProblem::None;
  ScreenFileForm form = ScreenFileForm::Other;
  std::vector<NamedScreen> screens;
};
ScreenFileContents ParseScreenFile(std::span<const std::uint8_t> file);

// Writers. More screens than the form holds, or an image that cannot be coded within the
// data limit, throw std::invalid_argument.
std::vector<std::uint8_t> PlainScreenFileBytes(const std::vector<NamedScreen>& screens);
std::vector<std::uint8_t> CompressedScreenFileBytes(const std::vector<NamedScreen>& screens);
// The run-length code: a run of four or more equal bytes, and every 255, become 255, n, v.
std::vector<std::uint8_t> EncodeRuns(std::span<const std::uint8_t> values);

}  // namespace docenta::formats
