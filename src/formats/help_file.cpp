/*
 * Reads and writes files made of a page index followed by scrambled page texts. Reading takes two
 * steps: ParseHelpIndex yields names and byte positions, and ParseHelpPage is then given one of
 * those positions together with the same file bytes. Both report failure through an error value,
 * while WriteHelpFile throws. The writer must be given the addend that the reader will use, since
 * the file does not record it.
 */
#include "formats/help_file.h"

#include <algorithm>
#include <stdexcept>

#include "formats/byte_io.h"

namespace docenta::formats {
namespace {

// Reads forward through the file; a field that does not fit leaves the reader failed.
class SpanReader {
 public:
  SpanReader(std::span<const std::uint8_t> file, std::size_t at) : file_(file), at_(at) {}
  bool Take(std::size_t n, std::span<const std::uint8_t>& out) {
    // The first test keeps the subtraction from wrapping: a page position may lie past the end,
    // and 100 - 120 in unsigned arithmetic would look like plenty of room. On failure neither the
    // place nor out changes, so callers stop at the first false.
    if (at_ > file_.size() || file_.size() - at_ < n) return false;
    out = file_.subspan(at_, n);
    at_ += n;
    return true;
  }
  bool TakeByte(std::uint8_t& out) {
    std::span<const std::uint8_t> b;
    if (!Take(1, b)) return false;
    out = b[0];
    return true;
  }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t at_;
};

std::int32_t Int32At(std::span<const std::uint8_t> b) {
  // Each byte is widened to unsigned before its shift, so a high top byte does not overflow a
  // signed int. The bytes 2C 01 00 00 give 300; four FF bytes give -1, which ParseHelpPage
  // rejects. The span must hold at least four bytes.
  const std::uint32_t v =
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void CheckLine(std::string_view line) {
  if (line.size() > kHelpLineCapacity) throw std::length_error("help page line too long");
  if (line.find(static_cast<char>(kHelpLineEnd)) != std::string_view::npos) {
    throw std::invalid_argument("help page line holds the line end byte");
  }
  if (!line.empty() && line.front() == kHelpPageEnd) {
    throw std::invalid_argument("help page line starts with the page end mark");
  }
}

// Subtraction wraps modulo 256 and ParseHelpPage's addition wraps back. With an addend of 240 the
// line end 234 is stored as 250, and 250 + 240 = 490 comes back as 234. The line end is scrambled
// like the text, because the reader looks for it only after unscrambling.
void PutScrambledLine(std::vector<std::uint8_t>& out, std::string_view line, std::uint8_t addend) {
  for (char c : line)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - addend));
  out.push_back(static_cast<std::uint8_t>(kHelpLineEnd - addend));
}

}  // namespace

HelpIndexRead ParseHelpIndex(std::span<const std::uint8_t> file, std::string_view expected_tag) {
  HelpIndexRead read;
  SpanReader in(file, 0);
  std::span<const std::uint8_t> tag;
  if (!in.Take(kHelpTagSize, tag)) {
    read.error = HelpFileError::kPastEnd;
    return read;
  }
  if (!HasKindTag(tag, expected_tag)) {
    read.error = HelpFileError::kWrongTag;
    return read;
  }
  std::uint8_t count = 0;
  if (!in.TakeByte(count)) {
    read.error = HelpFileError::kPastEnd;
    return read;
  }
  if (count > kHelpMaxEntries) {
    read.error = HelpFileError::kTooManyEntries;
    return read;
  }
  read.index.entries.reserve(count);
  for (int k = 0; k < count; ++k) {
    std::span<const std::uint8_t> entry;
    if (!in.Take(kHelpEntrySize, entry)) {
      // A failed read hands back no partial index, even when earlier entries were complete.
      read.index.entries.clear();
      read.error = HelpFileError::kPastEnd;
      return read;
    }
    // A length byte above 30 is cut to the name field, so the copy cannot run into the position
    // bytes that follow it.
    const std::size_t length = std::min<std::size_t>(entry[0], kHelpNameCapacity);
    HelpEntry e;
    e.name.assign(reinterpret_cast<const char*>(entry.data() + 1), length);
    e.position = Int32At(entry.subspan(1 + kHelpNameCapacity, 4));
    read.index.entries.push_back(std::move(e));
  }
  return read;
}

HelpPageRead ParseHelpPage(std::span<const std::uint8_t> file, std::int32_t position,
                           std::uint8_t scramble_addend) {
  HelpPageRead read;
  // Tested before the conversion to size_t, which would turn a negative position into a huge
  // offset.
  if (position < 0) {
    read.error = HelpFileError::kPastEnd;
    return read;
  }
  SpanReader in(file, static_cast<std::size_t>(position));
  HelpPage& page = read.page;
  if (!in.TakeByte(page.rows) || !in.TakeByte(page.width)) {
    read.error = HelpFileError::kPastEnd;
    return read;
  }
  if (page.rows > kHelpPageMaxRows || page.width > kHelpPageMaxWidth) {
    read.error = HelpFileError::kPageTooLarge;
    return read;
  }
  for (;;) {
    std::string line;
    for (;;) {
      std::uint8_t stored = 0;
      if (!in.TakeByte(stored)) {
        page.lines.clear();
        read.error = HelpFileError::kPastEnd;
        return read;
      }
      const auto c = static_cast<std::uint8_t>(stored + scramble_addend);
      // The line end is tested before the length, so a line of exactly 255 characters is accepted
      // when its end byte follows. Only a 256th text character makes it too long.
      if (c == kHelpLineEnd) break;
      if (line.size() == kHelpLineCapacity) {
        page.lines.clear();
        read.error = HelpFileError::kLineTooLong;
        return read;
      }
      line.push_back(static_cast<char>(c));
    }
    // Only this closing line ends the page. The number of lines read is not compared with
    // page.rows.
    if (!line.empty() && line.front() == kHelpPageEnd) {
      page.end_line = std::move(line);
      return read;
    }
    page.lines.push_back(std::move(line));
  }
}

HelpPage MeasuredPage(std::vector<std::string> lines) {
  HelpPage page;
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, line.size());
  // Both sizes stop at 255 instead of wrapping: 300 lines give 255, not 44. Such a page can be
  // built, but ParseHelpPage refuses more than 22 rows or 75 columns.
  page.rows = static_cast<std::uint8_t>(std::min<std::size_t>(lines.size(), 255));
  page.width = static_cast<std::uint8_t>(std::min<std::size_t>(width, 255));
  page.lines = std::move(lines);
  return page;
}

std::vector<std::uint8_t> WriteHelpFile(std::string_view tag, const std::vector<HelpTopic>& topics,
                                        std::uint8_t scramble_addend) {
  if (topics.size() > 255) throw std::length_error("more than 255 help entries");
  if (tag.size() != kHelpTagSize - 1) throw std::invalid_argument("help file tag of 3 letters");
  std::vector<std::uint8_t> pages;
  std::vector<std::int32_t> positions;
  // The index size depends only on the number of topics, so positions are known while the pages
  // are still being built separately. With two topics the pages start at 5 + 35 * 2 = 75. If the
  // first holds just "Hi" and "]", it takes 2 + 3 + 2 = 7 bytes and the second starts at 82.
  const std::size_t pages_start = kHelpIndexStart + kHelpEntrySize * topics.size();
  for (const HelpTopic& topic : topics) {
    positions.push_back(static_cast<std::int32_t>(pages_start + pages.size()));
    pages.push_back(topic.page.rows);
    pages.push_back(topic.page.width);
    for (const auto& line : topic.page.lines) {
      CheckLine(line);
      PutScrambledLine(pages, line, scramble_addend);
    }
    const std::string& end = topic.page.end_line;
    if (end.empty() || end.front() != kHelpPageEnd)
      throw std::invalid_argument("help page end line without the page end mark");
    // A space stands in for the mark, so CheckLine does not reject the "]" that is required here,
    // yet still sees the true length and any line end byte in the rest.
    CheckLine(" " + end.substr(1));  // past its mark, the end line keeps the rules of any line
    PutScrambledLine(pages, end, scramble_addend);
  }

  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(tag.size()));
  // One byte at a time: GCC's release build takes a range insert here for an overflow.
  for (const char letter : tag) out.push_back(static_cast<std::uint8_t>(letter));
  out.push_back(static_cast<std::uint8_t>(topics.size()));
  for (std::size_t k = 0; k < topics.size(); ++k) {
    const std::string_view name = std::string_view(topics[k].name).substr(0, kHelpNameCapacity);
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    // Zero padding keeps every entry at 35 bytes, which the page positions computed above rely on.
    out.insert(out.end(), kHelpNameCapacity - name.size(), 0);
    PutInt32(out, positions[k]);
  }
  out.insert(out.end(), pages.begin(), pages.end());
  return out;
}

}  // namespace docenta::formats
