#pragma once
// Compiling a text chapter: its lines stored scrambled behind the page and block tables, and
// the menu, quiz and test data its commands name put right after their lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/compiled_chapter.h"
#include "formats/embedded_data.h"

namespace docenta::author {

// The data block (without its kind tag) of the file a command names; line is the chapter line
// of the command, for messages. Throws SourceError when the file is missing or malformed.
using EmbeddedSource =
    std::function<std::string(formats::EmbeddedKind kind, const std::string& name, int line)>;

struct CompileOptions {
  // Blanks stored as the byte 156: a text line that holds "#X" then never ends a compiled
  // chapter by being read, just as in the text form.
  bool mark_blanks = true;
};

// lines are code page 437; file names the chapter in messages.
formats::CompiledChapter CompileChapter(const std::vector<std::string>& lines,
                                        const std::string& file, const EmbeddedSource& embedded,
                                        const CompileOptions& options = {});

// The multiple-choice places of a chapter, as the markers of its text form give them.
struct BlockMarkers {
  struct Place {
    int line = 0;  // 1-based line of the marker, 0: none
  };
  struct Block {
    int asked_at = 0;  // line of the first #QM,A of the block
    int answer_count = 0;
    Place question, continue_at;
    std::vector<Place> answers;  // 1..answer_count
  };
  std::vector<Block> blocks;  // by block number 0..9
  struct Missing {
    int line;  // the command that waits
    std::string message;
  };
  std::vector<Missing> missing;
  struct Bad {
    int line;
    std::string message;
  };
  std::vector<Bad> bad;  // block numbers or choice counts out of range
};
BlockMarkers FindBlockMarkers(const std::vector<std::string>& lines);

// A leading whole number as the chapter's argument readers take it, or -1.
int LeadingNumber(std::string_view text);

}  // namespace docenta::author
