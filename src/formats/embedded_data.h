#pragma once
// The data blocks a compiled chapter carries after some command lines: the menu after #M, the
// quiz after #QT,Q and the test after #QT,T, each stored without its kind tag. This is the one
// place that knows which lines carry data and how long each block is.
#include <cstddef>
#include <string>
#include <string_view>

namespace docenta::formats {

enum class EmbeddedKind { kNone, kMenu, kQuiz, kTest };

struct EmbeddingCommand {
  EmbeddedKind kind = EmbeddedKind::kNone;
  std::string name;  // the file the text form names, as written after the command
};

// How the player's dispatcher reads the line (blanks as 32): which data it then reads from the
// chapter stream.
EmbeddingCommand EmbeddingCommandOf(std::string_view line);

// The file extension and kind tag of the separate file of each kind ("MNU", "QIZ", "TST").
const char* EmbeddedTag(EmbeddedKind kind);
std::string EmbeddedExtension(EmbeddedKind kind);

// The length of the block of that kind at the start of data, walking only its counts; a
// block that does not fit in data is a FormatError.
std::size_t EmbeddedLength(EmbeddedKind kind, std::string_view data);

}  // namespace docenta::formats
