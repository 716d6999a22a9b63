#include "script/chapter_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "formats/byte_io.h"
#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {

// ---- CourseFile --------------------------------------------------------------------------

namespace {

constexpr std::uint8_t kTextEnd = 0x1A;
// Line breaks are looked for this many bytes at a time, so that a file without one kind of
// break is not scanned to its end for every line.
constexpr std::size_t kLineScanBytes = 512;

const std::uint8_t* FindByte(const std::uint8_t* from, const std::uint8_t* to, std::uint8_t b) {
  const void* found = std::memchr(from, b, static_cast<std::size_t>(to - from));
  return found == nullptr ? to : static_cast<const std::uint8_t*>(found);
}

// The first CR, LF or Ctrl+Z at or after from, or to.
const std::uint8_t* FindLineBreak(const std::uint8_t* from, const std::uint8_t* to) {
  while (from < to) {
    const std::uint8_t* const chunk_end =
        from + std::min<std::size_t>(kLineScanBytes, static_cast<std::size_t>(to - from));
    const std::uint8_t* stop = FindByte(from, chunk_end, '\n');
    stop = FindByte(from, stop, '\r');
    stop = FindByte(from, stop, kTextEnd);
    if (stop != chunk_end) return stop;
    from = chunk_end;
  }
  return to;
}

}  // namespace

void CourseFile::Fail(int code, std::string reason) const {
  throw IoError{code, name_, std::move(reason)};
}

void CourseFile::FailPastEnd() const { Fail(io_error::kReadPastEnd); }

void CourseFile::RequireOpen() const {
  if (bytes_ == nullptr) Fail(io_error::kFileNotOpen);
}

std::size_t CourseFile::Index() const {
  RequireOpen();
  if (position_ < 0) Fail(io_error::kReadPastEnd);
  return static_cast<std::size_t>(position_);
}

bool CourseFile::AtEnd(std::size_t index) const {
  if (index < bytes_->size()) return false;
  if (read_failed_) Fail(io_error::kReadPastEnd, read_failure_);
  return true;
}

void CourseFile::Open(screen::CourseFolder& folder, const std::string& name) {
  bytes_.reset();
  read_failed_ = false;
  read_failure_.clear();
  name_ = name;
  position_ = 0;
  screen::OpenedFile opened = folder.Open(name);
  if (!opened.ok())
    Fail(opened.error == 0 ? io_error::kFileNotFound : opened.error, std::move(opened.reason));
  bytes_ = std::move(opened.bytes);
  read_failed_ = opened.read_failed;
  if (read_failed_) read_failure_ = std::move(opened.reason);
}

void CourseFile::Close() {
  RequireOpen();
  bytes_.reset();
}

std::int64_t CourseFile::Size() {
  RequireOpen();
  return static_cast<std::int64_t>(bytes_->size());
}

void CourseFile::Seek(std::int64_t position) {
  RequireOpen();
  // Seeking anywhere succeeds; a read from outside the file is what fails.
  position_ = position;
}

std::int64_t CourseFile::Position() {
  RequireOpen();
  return position_;
}

void CourseFile::Read(std::uint8_t* out, std::size_t n) {
  RequireOpen();
  if (n == 0) return;
  const std::size_t at = Index();
  const std::size_t size = bytes_->size();
  const std::size_t got = at < size ? std::min(n, size - at) : 0;
  if (got > 0) std::memcpy(out, bytes_->data() + at, got);
  position_ += static_cast<std::int64_t>(got);
  if (got != n) Fail(io_error::kReadPastEnd);
}

std::span<const std::uint8_t> CourseFile::Rest() {
  const std::size_t at = Index();
  if (at >= bytes_->size()) return {};
  return std::span<const std::uint8_t>(*bytes_).subspan(at);
}

void CourseFile::Skip(std::size_t n) {
  RequireOpen();
  position_ += static_cast<std::int64_t>(n);
}

bool CourseFile::AtTextEnd() {
  const std::size_t at = Index();
  return AtEnd(at) || (*bytes_)[at] == kTextEnd;
}

std::string CourseFile::ReadTextLine(std::size_t capacity) {
  const std::size_t at = Index();
  if (AtEnd(at)) return {};
  const std::uint8_t* const begin = bytes_->data() + at;
  const std::uint8_t* const end = bytes_->data() + bytes_->size();
  const std::uint8_t* const stop = FindLineBreak(begin, end);
  // The rest of an over-long line is skipped, as a read into a short string does.
  std::string line(reinterpret_cast<const char*>(begin),
                   std::min<std::size_t>(capacity, static_cast<std::size_t>(stop - begin)));
  std::size_t next = static_cast<std::size_t>(stop - bytes_->data());
  // A Ctrl+Z stays where it is: it ends the file for every read after this one.
  if (!AtEnd(next) && (*bytes_)[next] != kTextEnd) {
    const bool cr = (*bytes_)[next] == '\r';
    ++next;
    if (cr && !AtEnd(next) && (*bytes_)[next] == '\n') ++next;
  }
  position_ = static_cast<std::int64_t>(next);
  return line;
}

std::uint8_t CourseFile::ReadByte() {
  std::uint8_t b = 0;
  Read(&b, 1);
  return b;
}

std::int16_t CourseFile::ReadInt16() {
  std::uint8_t b[2];
  Read(b, 2);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

std::int32_t CourseFile::ReadInt32() {
  std::uint8_t b[4];
  Read(b, 4);
  const std::uint32_t v =
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

std::string CourseFile::ReadLengthPrefixed(std::size_t field_size) {
  std::string field(field_size, '\0');
  Read(reinterpret_cast<std::uint8_t*>(field.data()), field_size);
  if (field_size == 0) return {};
  const std::size_t length =
      std::min<std::size_t>(static_cast<std::uint8_t>(field[0]), field_size - 1);
  return field.substr(1, length);
}

// ---- Finding and opening a chapter ---------------------------------------------------------

namespace {

constexpr std::string_view kForeignTags[] = {"HLP", "HYP", "PRE", "PST",
                                             "TST", "QIZ", "SCR", "MNU"};

// Reads the position tables into a copy, so that a header refused half-way leaves the tables
// of the last good chapter as they were. Returns false when a count exceeds its capacity.
bool ReadCompiledHeader(CourseFile& file, CompiledTables& tables) {
  const formats::CompiledHeaderRead header =
      formats::ReadCompiledHeader(formats::AsBytes(file.Rest()));
  switch (header.error) {
    case formats::CompiledHeaderError::kNone:
      break;
    case formats::CompiledHeaderError::kTruncated:
      file.Seek(file.Size());
      file.FailPastEnd();
    case formats::CompiledHeaderError::kOutOfRange:
      return false;
  }
  file.Skip(header.end);
  CompiledTables read = tables;
  read.page_count = static_cast<std::uint8_t>(header.header.page_table.size());
  std::copy(header.header.page_table.begin(), header.header.page_table.end(),
            read.page_table.begin() + 1);
  read.highest_block = header.header.highest_block;
  for (std::size_t i = 0; i < header.header.blocks.size(); ++i) {
    const formats::CompiledBlockEntry& entry = header.header.blocks[i];
    CompiledTables::Block& block = read.blocks[i];
    block.question = entry.question;
    block.continue_at = entry.continue_at;
    block.answer_count = static_cast<std::uint8_t>(entry.answers.size());
    std::copy(entry.answers.begin(), entry.answers.end(), block.answers.begin() + 1);
  }
  tables = read;
  return true;
}

void ReadTextLine(Player& p) {
  ChapterFile& chapter = p.chapter;
  p.script_line.clear();
  // The end of the file ends a text chapter as #X would, once a read finds nothing left: not
  // with the last line, which may still move the reader back (a page back, a jump to an
  // answer).
  if (chapter.text_exhausted || !chapter.text.IsOpen() || chapter.text.AtTextEnd()) {
    chapter.text_exhausted = true;
    chapter.no_line = true;
    p.end_of_chapter = true;
    return;
  }
  p.script_line = chapter.text.ReadTextLine(kScriptLineCapacity);
}

// A compiled line is its bytes up to the scrambled line end, each unscrambled by the addend. A
// line ends the chapter when its last "#" is followed by "X" and it holds no stored blank.
void ReadCompiledLine(Player& p) {
  CourseFile& file = p.chapter.compiled;
  const std::uint8_t addend = p.options.scramble_addend;
  const std::span<const std::uint8_t> rest = file.Rest();
  const auto stored_end = static_cast<std::uint8_t>(kCompiledLineEnd - addend);
  const std::size_t window = std::min(rest.size(), kScriptLineCapacity + 1);
  const void* found = window == 0 ? nullptr : std::memchr(rest.data(), stored_end, window);
  if (found == nullptr) {
    if (rest.size() <= kScriptLineCapacity) {
      // The file ends inside the line.
      file.Skip(rest.size());
      file.ReadByte();
    }
    // A line longer than any script line cannot come from the authoring tool.
    file.Skip(kScriptLineCapacity + 1);
    p.script_line.clear();
    p.chapter.no_line = true;
    ReportBadFormat(p);
    p.end_of_chapter = true;
    return;
  }
  const auto length =
      static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - rest.data());
  // Unscrambled in one pass, then searched: each step runs over the whole line at once.
  std::string line(length, '\0');
  std::transform(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length), line.begin(),
                 [addend](std::uint8_t stored) {
                   return static_cast<char>(static_cast<std::uint8_t>(stored + addend));
                 });
  const std::size_t last_hash = line.rfind('#');
  const bool blank_mark = line.find(static_cast<char>(kCompiledBlank)) != std::string::npos;
  if (blank_mark) std::replace(line.begin(), line.end(), static_cast<char>(kCompiledBlank), ' ');
  file.Skip(length + 1);
  // The character after the last "#" as stored: a stored blank there is no X.
  const bool hash_x = last_hash != std::string::npos && last_hash + 1 < length &&
                      static_cast<std::uint8_t>(rest[last_hash + 1] + addend) == 'X';
  p.script_line = line;
  if (hash_x && !blank_mark) p.end_of_chapter = true;
}

}  // namespace

void LocateChapter(Player& p) {
  const std::string name = screen::BaseName(p.current_file_name);
  p.current_file_name = name;
  if (p.folder.Exists(name + ".bin")) {
    p.current_file_name = name + ".bin";
  } else if (p.folder.Exists(name + ".chp")) {
    p.current_file_name = name + ".chp";
  } else {
    FatalMissingFile(p, name);
  }
}

void OpenChapter(Player& p) {
  ChapterFile& chapter = p.chapter;
  p.chapter_is_compiled = false;
  chapter.name = p.current_file_name.str();
  chapter.no_line = false;
  chapter.text_exhausted = false;

  // One handle reads the tag and then serves whichever form the chapter is in.
  CourseFile file;
  std::uint8_t tag[4];
  file.Open(p.folder, chapter.name);
  file.Read(tag, 4);

  const std::span<const std::uint8_t> tag_bytes(tag);
  if (formats::HasKindTag(tag_bytes, "CHP")) p.chapter_is_compiled = true;
  for (std::string_view foreign : kForeignTags) {
    if (formats::HasKindTag(tag_bytes, foreign)) {
      file.Close();
      ReportBadFormat(p);
      p.end_of_chapter = true;
      return;
    }
  }

  // The header repeats the tag, and a text chapter's first line starts with it: either way
  // reading goes on from the start of the file.
  file.Seek(0);
  if (p.chapter_is_compiled) {
    if (!ReadCompiledHeader(file, p.tables)) {
      file.Close();
      ReportBadFormat(p);
      p.end_of_chapter = true;
      return;
    }
    file.Seek(kLineStreamStart);
    chapter.compiled = std::move(file);
  } else {
    // The untyped file stays free for the commands of a text chapter.
    chapter.text = std::move(file);
  }

  p.end_of_chapter = false;
  p.page_counter = 0;
  p.hot_words.count = 0;
}

void ReadScriptLine(Player& p) {
  p.chapter.no_line = false;
  if (p.chapter_is_compiled) {
    ReadCompiledLine(p);
  } else {
    ReadTextLine(p);
  }
}

void CloseChapter(Player& p) {
  ChapterFile& chapter = p.chapter;
  if (p.chapter_is_compiled) {
    if (chapter.compiled.IsOpen()) chapter.compiled.Close();
  } else if (chapter.text.IsOpen()) {
    chapter.text.Close();
  }
}

void RewindChapter(Player& p) {
  if (p.chapter_is_compiled) {
    SeekChapter(p, static_cast<std::int32_t>(kLineStreamStart));
    return;
  }
  ChapterFile& chapter = p.chapter;
  if (!chapter.text.IsOpen()) chapter.text.Open(p.folder, chapter.name);
  chapter.text.Seek(0);
  chapter.text_exhausted = false;
}

void SeekChapter(Player& p, std::int32_t position) {
  if (!p.chapter_is_compiled) return;
  CourseFile& file = p.chapter.compiled;
  if (file.IsOpen()) file.Close();
  file.Open(p.folder, p.chapter.name);
  file.Seek(position);
}

}  // namespace docenta
