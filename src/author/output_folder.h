#pragma once
// Writing a built course into its output folder, and only there: the folder is a real folder
// (not a symbolic link), neither the source folder nor one that holds it; the files are
// regular files the build creates itself, each whole or not at all. A manifest keeps what a
// build wrote, so that the next one removes its own stale files and nothing else.
#include <string>

#include "author/course_build.h"

namespace docenta::author {

inline constexpr const char* kManifestName = ".docenta-built";

// source_folder: the folder the sources were read from, which the output may not be or hold.
// SourceError before anything is written when the folder is refused.
void WriteBuiltFiles(const BuiltFiles& files, const std::string& out_folder,
                     const std::string& source_folder);

}  // namespace docenta::author
