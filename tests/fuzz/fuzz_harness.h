#pragma once
// What every fuzz target shares: its seed inputs, a scratch folder that is the current
// directory while it runs (course files are found there), and a fresh player over the fake
// host for each input.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/native_course_folder.h"
#include "script/player.h"
#include "support/fake_host.h"

namespace docenta::fuzz {

// The seed corpus of the target, written with the course-file builders. Every target defines
// it; `fuzz_NAME --write-seeds DIR` writes it out.
std::vector<std::string> Seeds();

// Writes a course file into the current directory, replacing what was there.
void WriteCourseFile(const std::string& name, std::string_view bytes);

// A player as main builds it, with no program seal to check and no shell. The fake host has
// no keys: the first wait for one ends the run with ProgramEnd.
struct Course {
  Course();
  testing::FakeHost host;
  screen::Machine pc{host, true};
  host::NativeCourseFolder folder{"."};
  Player p;
};

// A chapter START whose first line is command, on a record of the kind it names: in the text
// form the record is the course file file_name, which command names; in the compiled form it
// is carried right after the command line. A line of text and the chapter's end follow.
void WriteRecordChapter(const std::string& command, const std::string& file_name,
                        std::string_view record, bool compiled);

// Runs START as the course's first chapter; the player's own ends are caught.
void RunStartChapter(Player& p);

// One input of a target over a record kept in both forms (a quiz, a test): a first byte whose
// lowest bit chooses the form, then the bytes. In the compiled form the bytes are the record,
// carried after command; in the text form they are the course file file_name, and when
// file_reads takes them, the record is what follows the file's 4-byte tag. check sees the
// record's bytes; then START runs with queue's keys.
void RunRecordInput(const std::uint8_t* data, std::size_t size, const std::string& command,
                    const std::string& file_name,
                    bool (*file_reads)(std::span<const std::uint8_t> file),
                    void (*check)(std::span<const std::uint8_t> record),
                    void (*queue)(testing::FakeHost& host));

// A whole course as main runs it: the default COURSE.cnf and chapter_file (START.chp or
// START.bin) holding bytes, with a few keys typed; the player's own ends are caught.
void RunWholeCourse(const std::string& chapter_file, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace docenta::fuzz
