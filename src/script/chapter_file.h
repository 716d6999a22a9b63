#pragma once
// Chapter files in their two forms, and the course-file reader through which every file
// operation goes (a failed operation throws IoError).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/compiled_chapter.h"
#include "screen/course_folder.h"

namespace docenta {

struct Player;

// A course file, read whole from the course folder when it is opened, then taken in single
// bytes or (a text chapter) in lines; every failure throws IoError with the runtime's number.
// Using a file that is not open is error 103; a read the system refused is error 100, as a
// read past the end is. Nothing stays open on the system's side, so a shell command never
// inherits a file.
class CourseFile {
 public:
  void Open(screen::CourseFolder& folder, const std::string& name);  // missing file: error 2
  void Close();
  bool IsOpen() const { return bytes_ != nullptr; }
  std::int64_t Size();
  void Seek(std::int64_t position);
  std::int64_t Position();
  std::uint8_t ReadByte();  // past the end: error 100
  void Read(std::uint8_t* out, std::size_t n);
  std::int16_t ReadInt16();  // little-endian
  std::int32_t ReadInt32();
  std::string ReadLengthPrefixed(std::size_t field_size);  // length byte + field_size - 1 bytes
  // Text form: whether the file is at its end (its last byte, or a Ctrl+Z, as DOS text files
  // end), and the next line without its CR LF (or LF or CR), cut to capacity characters.
  bool AtTextEnd();
  std::string ReadTextLine(std::size_t capacity);
  // The bytes from the position to the end, for a reader that parses them in place (empty at
  // or beyond the end); Skip moves past what it took.
  std::span<const std::uint8_t> Rest();
  void Skip(std::size_t n);
  // Error 100 at the end of the file: a reader that found its record cut short.
  [[noreturn]] void FailPastEnd() const;
  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void Fail(int code, std::string reason = {}) const;
  void RequireOpen() const;
  // The position as an index into the bytes; a position before the start fails.
  std::size_t Index() const;
  // At or beyond the last byte: a refused read there is the read error.
  bool AtEnd(std::size_t index) const;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  bool read_failed_ = false;
  std::string read_failure_;  // the system's reason for the refused read
  std::string name_;
  std::int64_t position_ = 0;  // a seek before the start is kept, and reading there fails
};

// The position tables of a compiled chapter's header.
struct CompiledTables {
  static constexpr int kPages = formats::kCompiledMaxPages;
  static constexpr int kBlocks = formats::kCompiledMaxBlocks;
  static constexpr int kAnswers = formats::kCompiledMaxAnswers;
  std::array<std::int32_t, kPages + 1> page_table{};  // entries 1..150
  std::uint8_t page_count = 0;
  std::int16_t highest_block = -1;
  struct Block {
    std::int32_t question = 0;
    std::int32_t continue_at = 0;
    std::uint8_t answer_count = 0;
    std::array<std::int32_t, kAnswers + 1> answers{};  // 1..6
  };
  std::array<Block, kBlocks> blocks{};
};

inline constexpr std::int64_t kLineStreamStart = formats::kCompiledHeaderBytes;
inline constexpr std::uint8_t kCompiledLineEnd = formats::kCompiledLineEndByte;
inline constexpr std::uint8_t kCompiledBlank = formats::kCompiledBlankByte;

// The open chapter: a text file read line by line, or the compiled stream. Either is opened
// once, by OpenChapter, from the handle that read the kind tag.
struct ChapterFile {
  CourseFile text;
  CourseFile compiled;  // also free for commands' own files while a text chapter runs
  bool text_exhausted = false;
  // The file the chapter was opened from: reopening (rewind, seek) uses it even after a
  // command has put another name into CurrentFileName.
  std::string name;
  // The last ReadScriptLine delivered no line: the text file was already at its end, or a
  // compiled line was refused. The chapter loop does not interpret it.
  bool no_line = false;
};

// The longest line the reader delivers.
inline constexpr std::size_t kScriptLineCapacity = 255;

void LocateChapter(Player& p);
void OpenChapter(Player& p);
void ReadScriptLine(Player& p);
void CloseChapter(Player& p);
void RewindChapter(Player& p);
void SeekChapter(Player& p, std::int32_t position);

}  // namespace docenta
