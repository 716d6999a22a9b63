/*
 * Builds files that end in the CRC-32 of their own content and expects SealIntact to accept them,
 * and to refuse a file that is damaged, missing, too short or without that ending.
 */
#include "app/native/self_check.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "support/course_builder.h"

namespace docenta {
namespace {

std::string Sealed(const std::string& body) {
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  std::string out = body;
  // Lowest byte first: a CRC of 0x11223344 is appended as 44 33 22 11.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return out;
}

TEST(SelfCheck, ASealedFilePassesAndAnyChangedByteFails) {
  testing::CourseDir dir;
  std::string body(600000, '\0');  // longer than two reads
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  const std::string sealed = Sealed(body);
  dir.Write("prog", sealed);
  EXPECT_TRUE(SealIntact(dir.path() + "/prog"));

  // The last offset falls inside the appended CRC, so damage to the seal itself must fail like
  // damage to the body.
  for (std::size_t at : {std::size_t{0}, sealed.size() / 2, sealed.size() - 1}) {
    std::string changed = sealed;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    dir.Write("prog", changed);
    EXPECT_FALSE(SealIntact(dir.path() + "/prog")) << at;
  }
}

TEST(SelfCheck, MissingShortAndUnsealedFilesFail) {
  testing::CourseDir dir;
  EXPECT_FALSE(SealIntact(dir.path() + "/none"));
  // Three bytes cannot even hold the four-byte CRC.
  dir.Write("short", "abc");
  EXPECT_FALSE(SealIntact(dir.path() + "/short"));
  dir.Write("plain", "just a program with no seal");
  EXPECT_FALSE(SealIntact(dir.path() + "/plain"));
  dir.Write("empty-body", Sealed(""));
  EXPECT_TRUE(SealIntact(dir.path() + "/empty-body"));
}

}  // namespace
}  // namespace docenta
