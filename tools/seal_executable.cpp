// Appends the CRC-32 of a program file to its end (4 bytes, little-endian), so that the
// program can tell at start-up that its file was changed or damaged.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: docenta_seal PROGRAM\n";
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
  const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
  std::ofstream out(argv[1], std::ios::binary | std::ios::app);
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((crc >> (8 * i)) & 0xFF));
  if (!out) {
    std::cerr << "docenta_seal: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
