// Appends the CRC-32 of a program file to its end (4 bytes, little-endian), so that the
// program can tell at start-up that its file was changed or damaged. A file that already ends
// in its own seal is left as it is, so a build step and an install step may both seal; a file
// changed after sealing (stripped, for example) gets a new seal over what it holds now.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

constexpr std::size_t kSealSize = 4;

std::uint32_t Crc32(const unsigned char* bytes, std::size_t size) {
  uLong crc = crc32_z(0L, Z_NULL, 0);
  return static_cast<std::uint32_t>(crc32_z(crc, bytes, size));
}

bool EndsInItsSeal(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kSealSize) return false;
  const std::size_t body = bytes.size() - kSealSize;
  std::uint32_t seal = 0;
  for (std::size_t i = 0; i < kSealSize; ++i) {
    seal |= static_cast<std::uint32_t>(bytes[body + i]) << (8 * i);
  }
  return seal == Crc32(bytes.data(), body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: docenta_seal PROGRAM\n"
                 "Seals PROGRAM (docplay) after any change to its file, such as a strip.\n";
    return 2;
  }
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::cerr << "docenta_seal: cannot read " << argv[1] << "\n";
      return 1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (EndsInItsSeal(bytes)) return 0;
  const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
  std::ofstream out(argv[1], std::ios::binary | std::ios::app);
  for (std::size_t i = 0; i < kSealSize; ++i) out.put(static_cast<char>((crc >> (8 * i)) & 0xFF));
  out.close();
  if (!out) {
    std::cerr << "docenta_seal: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
