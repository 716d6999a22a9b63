/*
 * Reads and writes screen files in both forms, working only on bytes in memory. ParseScreenFile
 * picks a form by its first four bytes and hands the whole file to ParsePlain or ParseCompressed,
 * which check each length before they touch the bytes behind it. The compressed path splits an
 * image into attributes (odd bytes) and characters (even bytes), coded by EncodeRuns and put back
 * by DecodeStream. The writers share the name layout and the count limits with the readers, so
 * both sides must change together.
 */
#include "formats/screen_file.h"

#include <algorithm>
#include <stdexcept>

namespace docenta::formats {
namespace {

constexpr std::array<std::uint8_t, 4> kPlainHeader = {3, 'S', 'C', 'R'};
constexpr std::array<std::uint8_t, 4> kCompressedHeader = {3, 156, 3, 83};
// A run's count is stored in one byte, so longer runs are split: 300 equal bytes become a run of
// 255 and one of 45.
constexpr std::size_t kLongestRun = 255;
// Shorter runs cost no more written out than coded.
constexpr std::size_t kShortestCodedRun = 4;

// Needs a full 21-byte field. The length byte is held to 20, so a larger one cannot carry the copy
// into the next field.
std::string NameField(std::span<const std::uint8_t> field) {
  const std::size_t length = std::min<std::size_t>(field[0], kScreenNameLength);
  return std::string(field.begin() + 1, field.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

// Adds exactly 21 bytes whatever the name, because readers step by a fixed field size. "AB" gives
// 2, 'A', 'B' and 18 zeros.
void AppendNameField(std::vector<std::uint8_t>& out, std::string_view name) {
  const std::string_view cut = name.substr(0, kScreenNameLength);
  out.push_back(static_cast<std::uint8_t>(cut.size()));
  out.insert(out.end(), cut.begin(), cut.end());
  out.insert(out.end(), kScreenNameLength - cut.size(), 0);
}

// Each byte is widened before its shift; a top byte of 128 or more shifted by 24 as an int would
// reach the sign bit.
std::uint32_t Little32(std::span<const std::uint8_t> b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t Little16(std::span<const std::uint8_t> b) {
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// Writes the low byte first and silently drops whatever does not fit in the given number of bytes,
// so callers must check the range beforehand.
void AppendLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Decodes one stream into every second byte of the image, from first on. False when the
// stream gives other than 2000 values or ends inside a run.
bool DecodeStream(std::span<const std::uint8_t> stream, ScreenImage& image, std::size_t first) {
  std::size_t cell = 0;
  for (std::size_t i = 0; i < stream.size();) {
    std::size_t count = 1;
    std::uint8_t value = stream[i];
    if (value == kRunMark) {
      // Both the count and the value must be present after the mark; a mark as the last or
      // second-last byte is a cut run.
      if (i + 2 >= stream.size()) return false;
      count = stream[i + 1];
      value = stream[i + 2];
      i += 3;
    } else {
      i += 1;
    }
    // cell never exceeds 2000, so the subtraction cannot wrap, and testing before the loop keeps
    // the writes inside the image. A count of 0 is accepted and adds nothing.
    if (count > kScreenCells - cell) return false;
    for (std::size_t k = 0; k < count; ++k) image[first + 2 * (cell++)] = value;
  }
  return cell == kScreenCells;
}

// The inverse of DecodeStream's placement: from 0 it collects the 2000 characters, from 1 the
// attributes.
std::vector<std::uint8_t> EveryOther(const ScreenImage& image, std::size_t first) {
  std::vector<std::uint8_t> out;
  out.reserve(kScreenCells);
  for (std::size_t cell = 0; cell < kScreenCells; ++cell) out.push_back(image[first + 2 * cell]);
  return out;
}

}  // namespace

ScreenFileForm ScreenFileFormOf(std::span<const std::uint8_t> header) {
  // The comparisons below read four bytes from header without looking at its size, so this test
  // must come first.
  if (header.size() < kScreenHeaderBytes) return ScreenFileForm::Other;
  if (std::equal(kCompressedHeader.begin(), kCompressedHeader.end(), header.begin()))
    return ScreenFileForm::Compressed;
  if (std::equal(kPlainHeader.begin(), kPlainHeader.end(), header.begin()))
    return ScreenFileForm::Plain;
  return ScreenFileForm::Other;
}

bool PlainCountInFormat(std::size_t count) { return count <= kPlainMaxScreens; }
bool CompressedCountInFormat(std::size_t count) { return count <= kCompressedMaxScreens; }
bool CompressedLengthInFormat(std::uint16_t length) { return length <= kCompressedMaxData; }

// Screens count from 1 because record 0 is the directory: screen 1 starts at byte 4000, screen 3
// at 12000.
std::int64_t PlainScreenOffset(std::size_t screen) {
  return static_cast<std::int64_t>(screen * kPlainRecordBytes);
}

// Takes whole fields only; leftover bytes shorter than a field are ignored. Duplicate names are
// kept, so positions still match the screens.
std::vector<std::string> PlainScreenNames(std::span<const std::uint8_t> fields) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + kScreenNameField <= fields.size(); at += kScreenNameField)
    names.push_back(NameField(fields.subspan(at, kScreenNameField)));
  return names;
}

std::vector<CompressedEntry> CompressedScreenEntries(std::span<const std::uint8_t> entries) {
  std::vector<CompressedEntry> out;
  for (std::size_t at = 0; at + kCompressedEntryBytes <= entries.size();
       at += kCompressedEntryBytes) {
    const auto entry = entries.subspan(at, kCompressedEntryBytes);
    out.push_back(CompressedEntry{NameField(entry.first(kScreenNameField)),
                                  Little32(entry.subspan(kScreenNameField, 4)),
                                  Little16(entry.subspan(kScreenNameField + 4, 2))});
  }
  return out;
}

std::optional<ScreenImage> DecodeCompressedScreen(std::uint16_t attribute_length,
                                                  std::span<const std::uint8_t> data) {
  // Keeps the split below within data. A length equal to the data size passes here, but then the
  // character stream is empty and fails for want of 2000 values.
  if (attribute_length > data.size()) return std::nullopt;
  ScreenImage image{};
  if (!DecodeStream(data.first(attribute_length), image, 1)) return std::nullopt;
  if (!DecodeStream(data.subspan(attribute_length), image, 0)) return std::nullopt;
  return image;
}

std::optional<std::size_t> FindLastScreen(const std::vector<std::string>& names,
                                          std::string_view name) {
  // The index is tested and then lowered, so the unsigned counter stops after 0 and an empty list
  // is never indexed. With names A, B, A, a search for A gives 2.
  for (std::size_t i = names.size(); i-- > 0;)
    if (names[i] == name) return i;
  return std::nullopt;
}

// ---- Whole files ----

namespace {

// Carries no screens, so a fault in a later screen also discards those already read.
ScreenFileContents Problem(ScreenFileProblem problem, ScreenFileForm form) {
  ScreenFileContents out;
  out.problem = problem;
  out.form = form;
  return out;
}

ScreenFileContents ParsePlain(std::span<const std::uint8_t> file) {
  constexpr auto form = ScreenFileForm::Plain;
  if (file.size() <= kScreenHeaderBytes) return Problem(ScreenFileProblem::EndsEarly, form);
  const std::size_t count = file[kScreenHeaderBytes];
  if (!PlainCountInFormat(count)) return Problem(ScreenFileProblem::OutsideFormat, form);
  const std::size_t names_at = kScreenHeaderBytes + 1;
  // count is at most 100 here, so the directory needs no more than 5 + 100 * 21 = 2105 bytes.
  if (file.size() < names_at + count * kScreenNameField)
    return Problem(ScreenFileProblem::EndsEarly, form);
  const auto names = PlainScreenNames(file.subspan(names_at, count * kScreenNameField));
  ScreenFileContents out;
  out.form = form;
  for (std::size_t k = 1; k <= count; ++k) {
    const auto at = static_cast<std::size_t>(PlainScreenOffset(k));
    // Checked for each screen, since the directory may promise more records than the file has.
    // Bytes after the last promised screen are not examined.
    if (file.size() < at + kScreenImageBytes) return Problem(ScreenFileProblem::EndsEarly, form);
    NamedScreen screen{names[k - 1], {}};
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), kScreenImageBytes,
                screen.image.begin());
    out.screens.push_back(std::move(screen));
  }
  return out;
}

ScreenFileContents ParseCompressed(std::span<const std::uint8_t> file) {
  constexpr auto form = ScreenFileForm::Compressed;
  if (file.size() < kScreenHeaderBytes + 4) return Problem(ScreenFileProblem::EndsEarly, form);
  const std::uint32_t directory = Little32(file.subspan(kScreenHeaderBytes, 4));
  // The count byte lies at the directory offset, so an offset equal to the file size is already
  // too far. This also keeps the subtraction below from wrapping.
  if (file.size() <= directory) return Problem(ScreenFileProblem::EndsEarly, form);
  const std::size_t count = file[directory];
  if (!CompressedCountInFormat(count)) return Problem(ScreenFileProblem::OutsideFormat, form);
  const std::size_t entries_at = std::size_t{directory} + 1;
  if (file.size() - entries_at < count * kCompressedEntryBytes)
    return Problem(ScreenFileProblem::EndsEarly, form);
  ScreenFileContents out;
  out.form = form;
  for (const CompressedEntry& entry :
       CompressedScreenEntries(file.subspan(entries_at, count * kCompressedEntryBytes))) {
    if (!CompressedLengthInFormat(entry.length))
      return Problem(ScreenFileProblem::OutsideFormat, form);
    // The length leaves out the two bytes that hold the attribute length: a screen at offset 8
    // with length 500 needs a file of at least 510 bytes.
    if (file.size() < std::size_t{entry.offset} + 2 + entry.length)
      return Problem(ScreenFileProblem::EndsEarly, form);
    const auto attribute_length = Little16(file.subspan(entry.offset, 2));
    const auto image =
        DecodeCompressedScreen(attribute_length, file.subspan(entry.offset + 2, entry.length));
    if (!image) return Problem(ScreenFileProblem::OutsideFormat, form);
    out.screens.push_back(NamedScreen{entry.name, *image});
  }
  return out;
}

}  // namespace

ScreenFileContents ParseScreenFile(std::span<const std::uint8_t> file) {
  // Cut to what is there, because first() must not be asked for more bytes than the span has; an
  // empty file thus ends up as NotAScreenFile.
  switch (ScreenFileFormOf(file.first(std::min(file.size(), kScreenHeaderBytes)))) {
    case ScreenFileForm::Plain:
      return ParsePlain(file);
    case ScreenFileForm::Compressed:
      return ParseCompressed(file);
    case ScreenFileForm::Other:
      break;
  }
  return Problem(ScreenFileProblem::NotAScreenFile, ScreenFileForm::Other);
}

std::vector<std::uint8_t> EncodeRuns(std::span<const std::uint8_t> values) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < values.size();) {
    const std::uint8_t value = values[i];
    std::size_t run = 1;
    while (i + run < values.size() && values[i + run] == value && run < kLongestRun) ++run;
    // A 255 is coded even when it stands alone, as 255, 1, 255, because the decoder takes a bare
    // 255 for a mark. Three equal bytes of another value stay as they are.
    if (run >= kShortestCodedRun || value == kRunMark) {
      out.insert(out.end(), {kRunMark, static_cast<std::uint8_t>(run), value});
    } else {
      out.insert(out.end(), run, value);
    }
    i += run;
  }
  return out;
}

std::vector<std::uint8_t> PlainScreenFileBytes(const std::vector<NamedScreen>& screens) {
  if (!PlainCountInFormat(screens.size()))
    throw std::invalid_argument("a plain screen file holds at most 100 screens");
  std::vector<std::uint8_t> out(kPlainHeader.begin(), kPlainHeader.end());
  out.push_back(static_cast<std::uint8_t>(screens.size()));
  for (const NamedScreen& screen : screens) AppendNameField(out, screen.name);
  // The header, count and names take at most 2105 bytes, so this only pads, and the first image
  // lands at byte 4000 where PlainScreenOffset expects it.
  out.resize(kPlainRecordBytes, 0);
  for (const NamedScreen& screen : screens)
    out.insert(out.end(), screen.image.begin(), screen.image.end());
  return out;
}

std::vector<std::uint8_t> CompressedScreenFileBytes(const std::vector<NamedScreen>& screens) {
  if (!CompressedCountInFormat(screens.size()))
    throw std::invalid_argument("a compressed screen file holds at most 250 screens");
  std::vector<std::uint8_t> out(kCompressedHeader.begin(), kCompressedHeader.end());
  AppendLittle(out, 0, 4);  // the directory offset, known at the end
  struct Placed {
    std::uint32_t offset;
    std::uint16_t length;
  };
  std::vector<Placed> placed;
  for (const NamedScreen& screen : screens) {
    const auto attributes = EncodeRuns(EveryOther(screen.image, 1));
    const auto characters = EncodeRuns(EveryOther(screen.image, 0));
    const std::size_t length = attributes.size() + characters.size();
    // Without runs or 255s the streams take 2000 + 2000 = 4000 bytes, which just fits; one lone
    // 255 among them makes 4002 and is refused. The limit also lets length fit in 16 bits.
    if (length > kCompressedMaxData)
      throw std::invalid_argument("screen " + screen.name + " does not compress to 4000 bytes");
    // Must be taken before the block is appended, while the size of out is still the block's
    // start; the first screen gets offset 8.
    placed.push_back({static_cast<std::uint32_t>(out.size()), static_cast<std::uint16_t>(length)});
    AppendLittle(out, static_cast<std::uint32_t>(attributes.size()), 2);
    out.insert(out.end(), attributes.begin(), attributes.end());
    out.insert(out.end(), characters.begin(), characters.end());
  }
  const auto directory = static_cast<std::uint32_t>(out.size());
  // Fills in the four zero bytes reserved after the header, now that the blocks are written and
  // the directory's position is known.
  for (int i = 0; i < 4; ++i)
    out[kScreenHeaderBytes + i] = static_cast<std::uint8_t>(directory >> (8 * i));
  out.push_back(static_cast<std::uint8_t>(screens.size()));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    AppendNameField(out, screens[i].name);
    AppendLittle(out, placed[i].offset, 4);
    AppendLittle(out, placed[i].length, 2);
  }
  return out;
}

}  // namespace docenta::formats
