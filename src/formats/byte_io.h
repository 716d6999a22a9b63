#pragma once
// Reading and writing the pieces every course-file format is made of: bytes, little-endian
// integers and length-prefixed string fields. A reader never reads past its bytes: running out
// is a FormatError naming the field.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace docenta::formats {

using Bytes = std::string;  // raw file contents; text in code page 437

// The record readers and writers of the player's formats work on unsigned byte spans and
// vectors; these carry file contents across that boundary without copying on the way in.
inline std::span<const std::uint8_t> ByteSpan(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
inline std::string_view AsBytes(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes BytesOf(std::span<const std::uint8_t> bytes) {
  return Bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that does not follow its format. offset is where the reader stood.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, std::size_t offset)
      : std::runtime_error(what), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// What a length byte beyond its field means: a format error (the toolkit's check), or the
// whole field, as the player reads it.
enum class FieldLengths { kExact, kCutToField };

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes, std::size_t start = 0,
                      FieldLengths lengths = FieldLengths::kExact)
      : bytes_(bytes), position_(start), lengths_(lengths) {}
  std::uint8_t Byte(const char* field);
  std::int16_t Int16(const char* field);
  std::int32_t Int32(const char* field);
  // A field of field_size bytes: the length byte, then field_size - 1 character bytes of
  // which the first `length` count. A length beyond the field is a format error, or with
  // FieldLengths::kCutToField the whole field.
  std::string LengthPrefixed(std::size_t field_size, const char* field);
  std::string_view Take(std::size_t n, const char* field);
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(std::size_t n, const char* field) const;
  std::string_view bytes_;
  std::size_t position_;
  FieldLengths lengths_;
};

void PutByte(Bytes& out, std::uint8_t v);
void PutInt16(Bytes& out, std::int16_t v);
void PutInt32(Bytes& out, std::int32_t v);
// Length byte and text, padded with zero bytes to field_size. A text longer than the field is
// the caller's fault: writers check capacities before they write.
void PutLengthPrefixed(Bytes& out, std::string_view text, std::size_t field_size);

// The length-prefixed three-letter tag that begins every course file but the configuration.
Bytes KindTag(std::string_view letters);
bool HasKindTag(std::string_view bytes, std::string_view letters);
bool HasKindTag(std::span<const std::uint8_t> bytes, std::string_view letters);

}  // namespace docenta::formats
