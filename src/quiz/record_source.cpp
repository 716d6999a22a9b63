/*
 * Fetches the raw bytes of a quiz or test record and decides what a failed parse leads to. For a
 * compiled chapter the caller peeks, parses, and skips by the parsed size only when the record is
 * usable.
 */
#include "quiz/record_source.h"

#include <algorithm>

#include "screen/program_end.h"
#include "screen/text_helpers.h"
#include "script/chapter_file.h"
#include "script/messages.h"
#include "script/player.h"

namespace docenta {
namespace {

std::vector<std::uint8_t> ReadUpTo(CourseFile& file, std::int64_t available) {
  // A negative amount becomes 0 and a large one is cut: 100000 bytes available give 65536.
  const auto n = static_cast<std::size_t>(
      std::clamp<std::int64_t>(available, 0, static_cast<std::int64_t>(kMaxRecordBytes)));
  std::vector<std::uint8_t> bytes(n);
  file.Read(bytes.data(), n);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadRecordFile(Player& p, const std::string& name,
                                         const std::string& extension) {
  const std::string file_name = screen::BaseName(name) + extension;
  // Set before the existence check and kept afterwards, so the caller can name this file when the
  // parse fails.
  p.current_file_name = file_name;
  if (!p.folder.Exists(file_name)) FatalMissingFile(p, file_name);
  CourseFile file;
  file.Open(p.folder, file_name);
  std::vector<std::uint8_t> bytes = ReadUpTo(file, file.Size());
  file.Close();
  return bytes;
}

std::vector<std::uint8_t> PeekChapterRecord(Player& p) {
  CourseFile& file = p.chapter.compiled;
  const std::int64_t start = file.Position();
  std::vector<std::uint8_t> bytes = ReadUpTo(file, file.Size() - start);
  file.Seek(start);
  return bytes;
}

void SkipChapterRecord(Player& p, std::size_t size) {
  CourseFile& file = p.chapter.compiled;
  // Counts from the current position, so it relies on the peek having put the stream back at the
  // record's start.
  file.Seek(file.Position() + static_cast<std::int64_t>(size));
}

bool RecordUsable(Player& p, formats::RecordError error, const std::string& file_name) {
  switch (error) {
    case formats::RecordError::kNone:
      return true;
    case formats::RecordError::kTruncated:
      throw IoError{io_error::kReadPastEnd, file_name};
    case formats::RecordError::kWrongTag:
    case formats::RecordError::kOutOfRange:
      break;
  }
  ReportBadFormat(p);
  p.end_of_chapter = true;
  return false;
}

}  // namespace docenta
