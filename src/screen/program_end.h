#pragma once
// Ending the program from anywhere below main: every end is this exception, so main can
// restore the host, write the dump and leave with the right status.
#include <string>

namespace docenta {

enum class StopReason { End, Input, Stop };

struct ProgramEnd {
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
struct IoError {
  int code = io_error::kReadPastEnd;
  std::string file;
};

}  // namespace docenta
