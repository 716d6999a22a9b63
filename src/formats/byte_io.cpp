/*
 * Turns file bytes into integers and strings and back, with the byte order spelled out by shifts
 * so that the host's own order plays no part. Each ByteReader method calls Need before it touches
 * the bytes and moves position_ only on success, so an error carries the offset where the failing
 * field starts. The Put functions append the same layouts to a string, and the kind tag is built
 * from the length-prefixed one.
 */
#include "formats/byte_io.h"

namespace docenta::formats {

void ByteReader::Fail(const std::string& what) const { throw FormatError(what, position_); }

void ByteReader::Need(std::size_t n, const char* field) const {
  if (remaining() < n) {
    Fail(std::string("the file ends inside ") + field + " (offset " + std::to_string(position_) +
         ")");
  }
}

std::uint8_t ByteReader::Byte(const char* field) {
  Need(1, field);
  return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::int16_t ByteReader::Int16(const char* field) {
  Need(2, field);
  const auto lo = static_cast<std::uint8_t>(bytes_[position_]);
  const auto hi = static_cast<std::uint8_t>(bytes_[position_ + 1]);
  position_ += 2;
  // Low byte first: 34 12 gives 0x1234, and FF FF gives -1 through the final cast.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int32_t ByteReader::Int32(const char* field) {
  Need(4, field);
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // Widened to 32 unsigned bits before the shift, so that a top byte of 80 or more does not
    // shift into the sign of an int.
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[position_ + i])) << (8 * i);
  }
  position_ += 4;
  return static_cast<std::int32_t>(v);
}

std::string ByteReader::LengthPrefixed(std::size_t field_size, const char* field) {
  Need(field_size, field);
  std::size_t length = static_cast<std::uint8_t>(bytes_[position_]);
  // In a field of 9 bytes the most is 8: a length byte of 12 becomes 8 under kCutToField and fails
  // otherwise.
  if (length > field_size - 1 && lengths_ == FieldLengths::kCutToField) length = field_size - 1;
  if (length > field_size - 1) {
    Fail(std::string(field) + " says " + std::to_string(length) + " characters in a field of " +
         std::to_string(field_size - 1) + " (offset " + std::to_string(position_) + ")");
  }
  std::string text(bytes_.substr(position_ + 1, length));
  // Skips the whole field whatever the length says, so the padding is never taken for the next
  // field.
  position_ += field_size;
  return text;
}

std::string_view ByteReader::Take(std::size_t n, const char* field) {
  Need(n, field);
  const std::string_view piece = bytes_.substr(position_, n);
  position_ += n;
  return piece;
}

void PutByte(Bytes& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

void PutInt16(Bytes& out, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

void PutInt32(Bytes& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// "AB" in a field of 4 becomes 02 41 42 00. The field size must be at least 1, for the length
// byte.
void PutLengthPrefixed(Bytes& out, std::string_view text, std::size_t field_size) {
  const std::string_view field = text.substr(0, field_size - 1);
  out.push_back(static_cast<char>(field.size()));
  out.append(field);
  out.append(field_size - 1 - field.size(), '\0');
}

Bytes KindTag(std::string_view letters) {
  Bytes out;
  PutLengthPrefixed(out, letters, 4);
  return out;
}

bool HasKindTag(std::string_view bytes, std::string_view letters) {
  // The stored length byte is compared too: "CHP" must stand as 03 43 48 50.
  return bytes.size() >= 4 && letters.size() == 3 && bytes.substr(0, 4) == KindTag(letters);
}

bool HasKindTag(std::span<const std::uint8_t> bytes, std::string_view letters) {
  return HasKindTag(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    letters);
}

}  // namespace docenta::formats
