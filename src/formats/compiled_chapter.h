#pragma once
// The compiled chapter (NAME.bin): a 1100-byte header of position tables, then the chapter's
// lines stored scrambled, each ended by the byte 234, with the data of the menu, quiz and test
// commands stored plainly after their lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/byte_io.h"

namespace docenta::formats {

inline constexpr std::size_t kCompiledHeaderBytes = 1100;
inline constexpr std::size_t kCompiledMaxPages = 150;
inline constexpr std::size_t kCompiledMaxBlocks = 10;  // block numbers 0..9
inline constexpr std::size_t kCompiledMaxAnswers = 6;
inline constexpr std::size_t kCompiledMaxLine = 255;
inline constexpr std::uint8_t kCompiledLineEndByte = 234;
inline constexpr std::uint8_t kCompiledBlankByte = 156;  // read back as a blank
inline constexpr std::uint8_t kDefaultScrambleAddend = 107;

struct CompiledBlockEntry {
  std::int32_t question = 0;
  std::int32_t continue_at = 0;
  std::vector<std::int32_t> answers;  // answers 1..k
  friend bool operator==(const CompiledBlockEntry&, const CompiledBlockEntry&) = default;
};

struct CompiledLine {
  Bytes text;      // as the reader sees it before it turns 156 into a blank
  Bytes embedded;  // plain data that follows the line (menu, quiz or test), often empty
  friend bool operator==(const CompiledLine&, const CompiledLine&) = default;
};

struct CompiledChapter {
  std::vector<std::int32_t> page_table;    // pages 1..n
  std::vector<CompiledBlockEntry> blocks;  // blocks 0..b; none: the header says -1
  Bytes header_rest;  // what stands between the tables and offset 1100 (zeros left out)
  std::vector<CompiledLine> lines;
  Bytes trailing;  // unscrambled bytes after the last line end, which make no line
  friend bool operator==(const CompiledChapter&, const CompiledChapter&) = default;
};

// The position tables at the start of the header, read in their order. The first count beyond
// its capacity makes the header out of range, and a file that ends inside the tables is
// truncated, whichever comes first. A highest block number below -1 reads as no block (the
// player takes it so; ParseCompiledChapter refuses it).
struct CompiledHeader {
  std::vector<std::int32_t> page_table;    // pages 1..n
  std::int16_t highest_block = -1;         // as stored
  std::vector<CompiledBlockEntry> blocks;  // blocks 0..highest_block
};
enum class CompiledHeaderError { kNone, kTruncated, kOutOfRange };
struct CompiledHeaderRead {
  CompiledHeader header;
  CompiledHeaderError error = CompiledHeaderError::kNone;
  std::string problem;  // what was wrong, one sentence
  std::size_t end = 0;  // the offset after the tables
};
CompiledHeaderRead ReadCompiledHeader(std::string_view bytes);

// Capacities are checked; a chapter beyond them is a FormatError.
Bytes WriteCompiledChapter(const CompiledChapter& chapter,
                           std::uint8_t addend = kDefaultScrambleAddend);

// The same without the capacity checks, for test files that break the format on purpose (the
// counts are stored in their fields' sizes). Tables beyond 1100 bytes are still refused.
Bytes WriteCompiledChapterUnchecked(const CompiledChapter& chapter,
                                    std::uint8_t addend = kDefaultScrambleAddend);

// How many plain bytes follow a line (the embedded data), given the line and the rest of the
// file after its end byte.
using EmbeddedMeasure = std::function<std::size_t(std::string_view line, std::string_view rest)>;
// The measure of the player's commands (embedded_data.h).
std::size_t PlayerEmbeddedMeasure(std::string_view line, std::string_view rest);

CompiledChapter ParseCompiledChapter(std::string_view bytes,
                                     std::uint8_t addend = kDefaultScrambleAddend,
                                     const EmbeddedMeasure& measure = PlayerEmbeddedMeasure);

// The byte offset at which each line starts, in the file WriteCompiledChapter makes.
std::vector<std::int32_t> CompiledLineOffsets(const CompiledChapter& chapter);

// The line as the chapter's commands see it: 156 read as a blank.
std::string ReadAsScriptLine(std::string_view stored);

}  // namespace docenta::formats
