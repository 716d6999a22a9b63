#include "script/chapter_file.h"

#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {

// ---- CourseFile --------------------------------------------------------------------------

void CourseFile::Fail(int code) const { throw IoError{code, name_}; }

void CourseFile::RequireOpen() const {
  if (file_ == nullptr) Fail(io_error::kFileNotOpen);
}

void CourseFile::Open(const std::string& name) {
  file_.reset();
  name_ = name;
  position_ = 0;
  on_disk_ = screen::FindFile(name).value_or(name);
  const std::string& on_disk = on_disk_;
  std::error_code ec;
  const auto status = std::filesystem::status(on_disk, ec);
  if (ec || !std::filesystem::exists(status)) {
    const auto parent = std::filesystem::path(name).parent_path();
    const bool parent_missing = !parent.empty() && !std::filesystem::exists(parent, ec);
    Fail(parent_missing ? io_error::kPathNotFound : io_error::kFileNotFound);
  }
  // A directory cannot be opened as a file, as on the PC.
  if (std::filesystem::is_directory(status)) Fail(io_error::kAccessDenied);
  file_.reset(std::fopen(on_disk.c_str(), "rbe"));
  if (file_ == nullptr) Fail(io_error::kAccessDenied);
}

void CourseFile::Close() {
  RequireOpen();
  file_.reset();
}

std::int64_t CourseFile::Size() {
  RequireOpen();
  std::error_code ec;
  const auto size = std::filesystem::file_size(on_disk_, ec);
  if (ec) Fail(io_error::kReadPastEnd);
  return static_cast<std::int64_t>(size);
}

void CourseFile::Seek(std::int64_t position) {
  RequireOpen();
  position_ = position;
  std::clearerr(file_.get());
  // Seeking anywhere succeeds; a read from outside the file is what fails.
  if (position >= 0) fseeko(file_.get(), static_cast<off_t>(position), SEEK_SET);
}

std::int64_t CourseFile::Position() {
  RequireOpen();
  return position_;
}

void CourseFile::Read(std::uint8_t* out, std::size_t n) {
  RequireOpen();
  if (n == 0) return;
  if (position_ < 0) Fail(io_error::kReadPastEnd);
  const std::size_t got = std::fread(out, 1, n, file_.get());
  position_ += static_cast<std::int64_t>(got);
  if (got != n) Fail(io_error::kReadPastEnd);
}

int CourseFile::Peek() {
  const int c = Get();
  if (c != EOF) {
    std::ungetc(c, file_.get());
    --position_;
  }
  return c;
}

int CourseFile::Get() {
  RequireOpen();
  if (position_ < 0) Fail(io_error::kReadPastEnd);
  const int c = std::getc(file_.get());
  if (c == EOF) {
    if (std::ferror(file_.get()) != 0) Fail(io_error::kReadPastEnd);
    return EOF;
  }
  ++position_;
  return c;
}

bool CourseFile::AtTextEnd() {
  const int next = Peek();
  return next == EOF || next == 0x1A;
}

std::string CourseFile::ReadTextLine(std::size_t capacity) {
  std::string line;
  for (;;) {
    const int next = Peek();
    if (next == EOF || next == 0x1A) break;
    const int c = Get();
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') Get();
      break;
    }
    // The rest of an over-long line is skipped, as a read into a short string does.
    if (line.size() < capacity) line.push_back(static_cast<char>(c));
  }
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

bool TagIs(const std::uint8_t (&tag)[4], std::string_view name) {
  return tag[0] == 3 && tag[1] == static_cast<std::uint8_t>(name[0]) &&
         tag[2] == static_cast<std::uint8_t>(name[1]) &&
         tag[3] == static_cast<std::uint8_t>(name[2]);
}

// Reads the position tables into a copy, so that a header refused half-way leaves the tables
// of the last good chapter as they were. Returns false when a count exceeds its capacity.
bool ReadCompiledHeader(CourseFile& file, CompiledTables& tables) {
  CompiledTables read = tables;
  std::uint8_t tag[4];
  file.Read(tag, 4);
  const std::uint8_t pages = file.ReadByte();
  if (pages > CompiledTables::kPages) return false;
  read.page_count = pages;
  for (int j = 1; j <= pages; ++j) read.page_table[j] = file.ReadInt32();
  const std::int16_t highest = file.ReadInt16();
  if (highest >= CompiledTables::kBlocks) return false;
  read.highest_block = highest;
  if (highest >= 0) {
    for (int i = 0; i <= highest; ++i) read.blocks[i].question = file.ReadInt32();
    for (int i = 0; i <= highest; ++i) read.blocks[i].continue_at = file.ReadInt32();
    for (int i = 0; i <= highest; ++i) {
      auto& block = read.blocks[i];
      const std::uint8_t answers = file.ReadByte();
      if (answers > CompiledTables::kAnswers) return false;
      block.answer_count = answers;
      for (int m = 1; m <= answers; ++m) block.answers[m] = file.ReadInt32();
    }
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

void ReadCompiledLine(Player& p) {
  CourseFile& file = p.chapter.compiled;
  const std::uint8_t addend = p.options.scramble_addend;
  std::string line;
  std::string detection;  // at most two characters: "#" and the character after it
  bool blank_mark = false;
  for (;;) {
    auto c = static_cast<std::uint8_t>(file.ReadByte() + addend);
    if (detection == "#") detection.push_back(static_cast<char>(c));
    if (c == kCompiledBlank) blank_mark = true;
    if (c == '#') detection = "#";
    if (c == kCompiledBlank) c = ' ';
    if (c == kCompiledLineEnd) break;
    if (line.size() == kScriptLineCapacity) {
      // A line longer than any script line cannot come from the authoring tool.
      p.script_line.clear();
      p.chapter.no_line = true;
      ReportBadFormat(p);
      p.end_of_chapter = true;
      return;
    }
    line.push_back(static_cast<char>(c));
  }
  p.script_line = line;
  if (detection == "#X" && !blank_mark) p.end_of_chapter = true;
}

}  // namespace

void LocateChapter(Player& p) {
  const std::string name = screen::BaseName(p.current_file_name);
  p.current_file_name = name;
  if (screen::FileExists(name + ".bin")) {
    p.current_file_name = name + ".bin";
  } else if (screen::FileExists(name + ".chp")) {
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
  file.Open(chapter.name);
  file.Read(tag, 4);

  if (TagIs(tag, "CHP")) p.chapter_is_compiled = true;
  for (std::string_view foreign : kForeignTags) {
    if (TagIs(tag, foreign)) {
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
  if (!chapter.text.IsOpen()) chapter.text.Open(chapter.name);
  chapter.text.Seek(0);
  chapter.text_exhausted = false;
}

void SeekChapter(Player& p, std::int32_t position) {
  if (!p.chapter_is_compiled) return;
  CourseFile& file = p.chapter.compiled;
  if (file.IsOpen()) file.Close();
  file.Open(p.chapter.name);
  file.Seek(position);
}

}  // namespace docenta
