#pragma once
// A learner's place as a text, the same for a state file, the browser's storage and an LMS's
// suspend data: compact JSON, a few hundred characters for a usual course and at most
// kResumeTextMaxChars (what SCORM 1.2 keeps).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/resume_record.h"

namespace docenta {

inline constexpr std::size_t kResumeTextMaxChars = 4096;

// Older results are dropped first when the record would not fit.
std::string EncodeResumeRecord(const ResumeRecord& record);

// Nothing, with a reason in problem, for a text that is not a record of ours or breaks one
// of its limits.
std::optional<ResumeRecord> DecodeResumeRecord(std::string_view text, std::string& problem);

}  // namespace docenta
