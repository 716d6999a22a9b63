/*
 * Builds screen images and the screen files that hold them. An image stores two bytes per cell,
 * character then attribute, row by row, and the image builders fill that layout directly. Regular
 * files go through the formats writers, while RawCompressedScreenFile and ScreenFileWithCount
 * assemble their bytes by hand, so that a test can store lengths and counts that do not fit the
 * data.
 */
#include "support/screen_builder.h"

namespace docenta::testing {
namespace {

// Low byte first: 0x12345678 is stored as 78 56 34 12.
void Append32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Append16(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Length byte, name, then zero bytes up to the fixed field width. The name may be at most
// kScreenNameLength bytes, because the padding count is an unsigned subtraction.
void AppendName(std::string& out, const std::string& name) {
  out.push_back(static_cast<char>(name.size()));
  out += name;
  out.append(formats::kScreenNameLength - name.size(), '\0');
}

}  // namespace

std::string AsString(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

formats::ScreenImage UniformScreen(std::uint8_t ch, std::uint8_t attr) {
  formats::ScreenImage image{};
  for (std::size_t cell = 0; cell < formats::kScreenCells; ++cell) {
    image[2 * cell] = ch;
    image[2 * cell + 1] = attr;
  }
  return image;
}

formats::ScreenImage TextScreen(const std::vector<std::string>& rows, std::uint8_t attr) {
  formats::ScreenImage image = UniformScreen(' ', attr);
  // Rows beyond 25 and characters beyond column 80 are cut, which keeps the index inside the
  // image.
  for (std::size_t y = 0; y < rows.size() && y < 25; ++y)
    for (std::size_t x = 0; x < rows[y].size() && x < 80; ++x)
      image[2 * (y * 80 + x)] = static_cast<std::uint8_t>(rows[y][x]);
  return image;
}

formats::ScreenImage PatternScreen(std::uint8_t seed) {
  formats::ScreenImage image{};
  for (std::size_t cell = 0; cell < formats::kScreenCells; ++cell) {
    // Characters run from '!' to 'z' and repeat after 90 cells, while the attribute changes once
    // per row and stays within 1 to 127. With seed 0, cell 81 gets 'r' and attribute 2.
    image[2 * cell] = static_cast<std::uint8_t>('!' + (cell + seed) % 90);
    image[2 * cell + 1] = static_cast<std::uint8_t>(1 + (cell / 80 + seed) % 127);
  }
  return image;
}

formats::ScreenImage WithCell(formats::ScreenImage image, int x, int y, std::uint8_t ch,
                              std::uint8_t attr) {
  // x and y count from 1, so column 1 of row 2 is cell 80, at bytes 160 and 161. The image is a
  // copy; the caller's stays as it was.
  const std::size_t cell = static_cast<std::size_t>((y - 1) * 80 + (x - 1));
  image[2 * cell] = ch;
  image[2 * cell + 1] = attr;
  return image;
}

std::string PlainScreenFile(const std::vector<formats::NamedScreen>& screens) {
  return AsString(formats::PlainScreenFileBytes(screens));
}

std::string CompressedScreenFile(const std::vector<formats::NamedScreen>& screens) {
  return AsString(formats::CompressedScreenFileBytes(screens));
}

std::string RawCompressedScreenFile(const std::vector<RawCompressedScreen>& screens) {
  std::string out = "\x03\x9C\x03\x53";
  // Holds the place of the directory offset, which is known only once the streams are written and
  // is then patched into bytes 4 to 7.
  Append32(out, 0);
  std::vector<std::uint32_t> offsets;
  for (const auto& s : screens) {
    // The offset points at the stored attribute length, not at the stream behind it. With 3
    // attribute and 5 character bytes the first screen starts at 8 and the next at 18.
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    const auto a = s.attribute_length >= 0 ? static_cast<std::uint32_t>(s.attribute_length)
                                           : static_cast<std::uint32_t>(s.attributes.size());
    Append16(out, a);
    out.append(s.attributes.begin(), s.attributes.end());
    out.append(s.characters.begin(), s.characters.end());
  }
  const auto directory = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((directory >> (8 * i)) & 0xFF);
  out.push_back(static_cast<char>(screens.size()));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const auto& s = screens[i];
    AppendName(out, s.name);
    Append32(out, offsets[i]);
    // The default length counts the two streams but not the two-byte attribute length before them:
    // 3 and 5 bytes give 8, though 10 were written.
    const auto length = s.data_length >= 0
                            ? static_cast<std::uint32_t>(s.data_length)
                            : static_cast<std::uint32_t>(s.attributes.size() + s.characters.size());
    Append16(out, length);
  }
  return out;
}

std::string ScreenFileWithCount(formats::ScreenFileForm form, std::uint8_t count) {
  std::string out;
  if (form == formats::ScreenFileForm::Compressed) {
    out = "\x03\x9C\x03\x53";
    // The directory follows the eight header bytes at once, as there are no screen data between
    // them.
    Append32(out, 8);
    out.push_back(static_cast<char>(count));
    for (int i = 0; i < count; ++i) {
      AppendName(out, "S" + std::to_string(i));
      Append32(out, 0);
      Append16(out, 0);
    }
  } else {
    out = "\x03SCR";
    out.push_back(static_cast<char>(count));
    for (int i = 0; i < count; ++i) AppendName(out, "S" + std::to_string(i));
  }
  // Pads short files with zeros to 4000 bytes; taking the maximum keeps a longer name list from
  // being cut.
  out.resize(std::max<std::size_t>(out.size(), 4000), '\0');
  return out;
}

}  // namespace docenta::testing
