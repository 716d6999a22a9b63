#pragma once
// The one way the toolkit reads an author's files and takes their names: a source is read only
// when it is a regular file inside the course folder (a symbolic link that leads out of it, a
// FIFO or a device is refused before it is opened for reading), and every name that becomes a
// course file's name is a DOS name part.
#include <cstddef>
#include <optional>
#include <string>

namespace docenta::author {

// What makes name no DOS name part (1 to 8 characters a DOS file name may hold, no folder),
// or nothing when it is one. what names the name in the message ("the menu name").
std::optional<std::string> DosNameProblem(const std::string& name, const std::string& what);

// A plain file name: no folder part, neither "." nor "..".
bool IsPlainFileName(const std::string& name);

// True when path, with every link followed, lies inside folder (or is folder).
bool LeadsInside(const std::string& folder, const std::string& path);

// The bytes of path, which must lie inside folder; SourceError when it leads out, is no regular
// file, cannot be read or holds more than most_bytes.
std::string ReadSourceFile(const std::string& folder, const std::string& path,
                           std::size_t most_bytes = std::size_t(1) << 30);

// The bytes of a regular file, wherever it is (a file named on the command line).
std::string ReadRegularFile(const std::string& path, std::size_t most_bytes = std::size_t(1) << 30);

}  // namespace docenta::author
