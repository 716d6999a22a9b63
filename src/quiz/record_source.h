#pragma once
// Where a quiz or a test record comes from: its own course file while a text chapter runs,
// the chapter stream right after the command line while a compiled one does.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/quiz_file.h"

namespace docenta {

struct Player;

// The bytes of the file BaseName(name) + extension; a missing file is fatal. At most
// kMaxRecordBytes are read: no valid record is longer.
std::vector<std::uint8_t> ReadRecordFile(Player& p, const std::string& name,
                                         const std::string& extension);

// The bytes that follow the command line in the compiled chapter, at most kMaxRecordBytes;
// the reading position is not moved.
std::vector<std::uint8_t> PeekChapterRecord(Player& p);
// Moves the chapter's reading position past a record of size bytes read by PeekChapterRecord.
void SkipChapterRecord(Player& p, std::size_t size);

inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// Acts on a parse's error: a record that ends too soon is the runtime's read error (the
// program ends); one outside the format gets the format message and ends the chapter.
// True when the record can be run.
bool RecordUsable(Player& p, formats::RecordError error, const std::string& file_name);

}  // namespace docenta
