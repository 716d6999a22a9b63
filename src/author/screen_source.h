#pragma once
// The screens file (SCREENS.SCR, [screens] in course.toml): named full-screen pictures of 80 by
// 25 cells, stored plainly or run-length coded. The toolkit's own reader and writer until the
// player's screen format code is shared.
#include <toml++/toml.h>

#include <cstdint>
#include <string>
#include <vector>

#include "author/file_kinds.h"

namespace docenta::author {

inline constexpr std::size_t kScreenCells = 2000;
inline constexpr std::size_t kPlainMaxScreens = 100;
inline constexpr std::size_t kCompressedMaxScreens = 250;

struct StoredScreen {
  std::string name;   // up to 20 characters, upper case
  std::string chars;  // 2000 character bytes, row by row
  std::string attrs;  // 2000 attribute bytes
  friend bool operator==(const StoredScreen&, const StoredScreen&) = default;
};

struct ScreenFileRecord {
  bool compressed = false;
  std::vector<StoredScreen> screens;
  friend bool operator==(const ScreenFileRecord&, const ScreenFileRecord&) = default;
};

ScreenFileRecord ParseScreenFile(std::string_view bytes);  // formats::FormatError
std::string WriteScreenFile(const ScreenFileRecord& record);

// Run-length coding of one stream: 255, n, v stands for n copies of v.
std::string EncodeRuns(std::string_view bytes);
std::string DecodeRuns(std::string_view stream, std::size_t expected);  // FormatError

toml::table ScreenFileToToml(std::string_view bytes, const std::string& name,
                             const BuildSettings& settings);
std::string ScreenFileFromToml(const toml::table& entry, const std::string& file,
                               const BuildSettings& settings);

}  // namespace docenta::author
