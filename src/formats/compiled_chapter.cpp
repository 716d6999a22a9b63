/*
 * Converts a chapter between its tables and lines in memory and the bytes of the compiled file.
 * Writing lays down the tag and tables, pads the header to its fixed size and appends the lines
 * with the addend subtracted from every text byte; parsing adds it back and splits at the line-end
 * byte. Embedded data carries no length of its own here, so the parser asks a measure function how
 * much follows each line. Both directions need the same addend, or line ends are not recognised.
 */
#include "formats/compiled_chapter.h"

#include "formats/embedded_data.h"

namespace docenta::formats {
namespace {

// Refuses what could not be read back as it was. Embedded data is not searched for the end byte,
// because the parser skips it by its measured length.
void CheckCapacities(const CompiledChapter& c) {
  if (c.page_table.size() > kCompiledMaxPages) {
    throw FormatError("a compiled chapter holds at most 150 pages, this one " +
                          std::to_string(c.page_table.size()),
                      0);
  }
  if (c.blocks.size() > kCompiledMaxBlocks) {
    throw FormatError("a compiled chapter holds blocks 0 to 9 only", 0);
  }
  for (const auto& b : c.blocks) {
    if (b.answers.size() > kCompiledMaxAnswers) {
      throw FormatError("a multiple-choice block has at most 6 answers", 0);
    }
  }
  for (const auto& line : c.lines) {
    if (line.text.size() > kCompiledMaxLine) {
      throw FormatError(
          "a line of " + std::to_string(line.text.size()) + " characters is longer than 255", 0);
    }
    if (line.text.find(static_cast<char>(kCompiledLineEndByte)) != Bytes::npos) {
      throw FormatError("a line holds the byte 234, which ends compiled lines", 0);
    }
  }
  // An end byte here would turn the trailing bytes into a further line on reading.
  if (c.trailing.find(static_cast<char>(kCompiledLineEndByte)) != Bytes::npos) {
    throw FormatError("the bytes after the last line hold a line end", 0);
  }
}

void PutScrambled(Bytes& out, std::string_view text, std::uint8_t addend) {
  // The difference wraps within a byte: with addend 107, 'A' (65) is stored as 214, and 214 + 107
  // = 321 comes back as 65.
  for (char c : text) out.push_back(static_cast<char>(static_cast<std::uint8_t>(c) - addend));
}

}  // namespace

std::size_t PlayerEmbeddedMeasure(std::string_view line, std::string_view rest) {
  // Blanks stored as 156 are turned back first, so the command is recognised in the form the
  // chapter's commands see.
  const EmbeddingCommand command = EmbeddingCommandOf(ReadAsScriptLine(line));
  if (command.kind == EmbeddedKind::kNone) return 0;
  return EmbeddedLength(command.kind, rest);
}

std::string ReadAsScriptLine(std::string_view stored) {
  std::string line(stored);
  for (char& c : line) {
    if (static_cast<std::uint8_t>(c) == kCompiledBlankByte) c = ' ';
  }
  return line;
}

Bytes WriteCompiledChapter(const CompiledChapter& c, std::uint8_t addend) {
  CheckCapacities(c);
  return WriteCompiledChapterUnchecked(c, addend);
}

Bytes WriteCompiledChapterUnchecked(const CompiledChapter& c, std::uint8_t addend) {
  Bytes out = KindTag("CHP");
  // Without the capacity check the count is cut to a byte: 260 pages are stored as 4, although all
  // 260 positions follow.
  PutByte(out, static_cast<std::uint8_t>(c.page_table.size()));
  for (auto p : c.page_table) PutInt32(out, p);
  // Stores the highest block number, not the count: no blocks give -1, ten blocks give 9.
  PutInt16(out, static_cast<std::int16_t>(static_cast<int>(c.blocks.size()) - 1));
  // All questions come first, then all continue positions, then each block's answers.
  // ReadCompiledHeader relies on this grouping.
  for (const auto& b : c.blocks) PutInt32(out, b.question);
  for (const auto& b : c.blocks) PutInt32(out, b.continue_at);
  for (const auto& b : c.blocks) {
    PutByte(out, static_cast<std::uint8_t>(b.answers.size()));
    for (auto a : b.answers) PutInt32(out, a);
  }
  // Must come before the resize below, which would silently cut off whatever exceeds the header.
  if (out.size() + c.header_rest.size() > kCompiledHeaderBytes) {
    throw FormatError("the header tables do not fit in 1100 bytes", out.size());
  }
  out += c.header_rest;
  out.resize(kCompiledHeaderBytes, '\0');
  for (const auto& line : c.lines) {
    PutScrambled(out, line.text, addend);
    // The end byte is scrambled like the text, so with addend 107 it stands in the file as 127.
    // The embedded data after it stays plain.
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(kCompiledLineEndByte - addend)));
    out += line.embedded;
  }
  PutScrambled(out, c.trailing, addend);
  return out;
}

CompiledHeaderRead ReadCompiledHeader(std::string_view bytes) {
  CompiledHeaderRead read;
  // Only the tag's length matters here; its letters are compared by ParseCompiledChapter.
  if (bytes.size() < 4) {
    read.error = CompiledHeaderError::kTruncated;
    read.problem = "the file ends inside the kind tag";
    return read;
  }
  CompiledHeader& h = read.header;
  ByteReader in(bytes, 4);
  // Stops at a count beyond its capacity, with end standing just after that count. What was read
  // before it stays in the header.
  const auto refuse = [&](std::string problem) {
    read.error = CompiledHeaderError::kOutOfRange;
    read.problem = std::move(problem);
    read.end = in.position();
    return read;
  };
  try {
    const std::uint8_t pages = in.Byte("the page count");
    if (pages > kCompiledMaxPages) return refuse("more than 150 pages in the page table");
    for (int j = 0; j < pages; ++j) h.page_table.push_back(in.Int32("the page table"));
    h.highest_block = in.Int16("the highest block number");
    if (h.highest_block >= static_cast<int>(kCompiledMaxBlocks)) {
      return refuse("the highest block number " + std::to_string(h.highest_block) +
                    " is not -1..9");
    }
    // The number is the last index, so 2 makes three entries and a negative number none. The loops
    // below then run over exactly these blocks.
    h.blocks.resize(h.highest_block < 0 ? 0 : static_cast<std::size_t>(h.highest_block + 1));
    for (auto& b : h.blocks) b.question = in.Int32("the question positions");
    for (auto& b : h.blocks) b.continue_at = in.Int32("the continue positions");
    for (auto& b : h.blocks) {
      const std::uint8_t answers = in.Byte("an answer count");
      if (answers > kCompiledMaxAnswers) return refuse("a block with more than 6 answers");
      for (int m = 0; m < answers; ++m) b.answers.push_back(in.Int32("the answer positions"));
    }
  } catch (const FormatError& e) {
    read.error = CompiledHeaderError::kTruncated;
    read.problem = e.what();
  }
  read.end = in.position();
  return read;
}

CompiledChapter ParseCompiledChapter(std::string_view bytes, std::uint8_t addend,
                                     const EmbeddedMeasure& measure) {
  if (!HasKindTag(bytes, "CHP")) throw FormatError("not a compiled chapter (no CHP tag)", 0);
  if (bytes.size() < kCompiledHeaderBytes) {
    throw FormatError("a compiled chapter is at least 1100 bytes long", bytes.size());
  }
  // Cut to the header, so tables that run past it count as truncated instead of reading on into
  // the lines.
  const CompiledHeaderRead read = ReadCompiledHeader(bytes.substr(0, kCompiledHeaderBytes));
  if (read.error != CompiledHeaderError::kNone) throw FormatError(read.problem, read.end);
  if (read.header.highest_block < -1) {
    throw FormatError(
        "the highest block number " + std::to_string(read.header.highest_block) + " is not -1..9",
        read.end);
  }
  CompiledChapter c;
  c.page_table = read.header.page_table;
  c.blocks = read.header.blocks;
  // Zeros at the end are dropped, as the writer pads them back up to the header size.
  c.header_rest = Bytes(bytes.substr(read.end, kCompiledHeaderBytes - read.end));
  while (!c.header_rest.empty() && c.header_rest.back() == '\0') c.header_rest.pop_back();

  std::size_t at = kCompiledHeaderBytes;
  Bytes current;
  while (at < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[at++]) + addend);
    if (b != kCompiledLineEndByte) {
      current.push_back(static_cast<char>(b));
      // The 256th character fails at once, even if no line end ever follows; the trailing bytes
      // are held to the same limit.
      if (current.size() > kCompiledMaxLine) {
        throw FormatError("a line longer than 255 characters", at);
      }
      continue;
    }
    CompiledLine line{std::move(current), {}};
    // A moved-from string has no guaranteed content, so it is emptied before the next line is
    // collected.
    current.clear();
    const std::size_t data = measure(line.text, bytes.substr(at));
    // at never exceeds the file size here, so the subtraction cannot wrap.
    if (data > bytes.size() - at) throw FormatError("the chapter ends inside embedded data", at);
    line.embedded = Bytes(bytes.substr(at, data));
    at += data;
    c.lines.push_back(std::move(line));
  }
  c.trailing = std::move(current);
  return c;
}

// Scrambling keeps the length, so plain sizes give file offsets. The first line starts at 1100;
// with 10 characters and 20 embedded bytes it puts the next at 1100 + 10 + 1 + 20 = 1131.
std::vector<std::int32_t> CompiledLineOffsets(const CompiledChapter& c) {
  std::vector<std::int32_t> offsets;
  std::int64_t at = kCompiledHeaderBytes;
  for (const auto& line : c.lines) {
    offsets.push_back(static_cast<std::int32_t>(at));
    at += static_cast<std::int64_t>(line.text.size() + 1 + line.embedded.size());
  }
  return offsets;
}

}  // namespace docenta::formats
