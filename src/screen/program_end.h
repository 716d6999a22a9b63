#pragma once
// Ending the program from anywhere below main: every end is this exception, so main can
// restore the host, write the dump and leave with the right status.
#include <exception>
#include <string>
#include <utility>

namespace docenta {

// Budget: a headless run whose course ran too many commands without waiting.
enum class StopReason { End, Input, Stop, Budget };

// The base of every way the program ends from below main. Code that catches std::exception
// for its own failures must let these through (catch them first and rethrow).
struct ProgramStop : std::exception {};

struct ProgramEnd : ProgramStop {
  ProgramEnd(int code = 0, StopReason why = StopReason::End) : exit_code(code), reason(why) {}
  const char* what() const noexcept override { return "program end"; }
  int exit_code = 0;
  StopReason reason = StopReason::End;
};

// The I/O error numbers the runtime reports ("Runtime error N", exit code N).
namespace io_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kFileNotOpen = 103;
}  // namespace io_error

// Thrown by a course-file reader when an operation fails; start-up turns it into the
// runtime's error report.
struct IoError : ProgramStop {
  IoError(int error_code = io_error::kReadPastEnd, std::string file_name = {},
          std::string system_reason = {})
      : code(error_code), file(std::move(file_name)), reason(std::move(system_reason)) {}
  const char* what() const noexcept override { return "runtime I/O error"; }
  int code = io_error::kReadPastEnd;
  std::string file;
  std::string reason;  // the system's word on it, for the author's report only
};

}  // namespace docenta
