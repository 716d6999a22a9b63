#pragma once
// The results log's file: each record the course hands over becomes one JSON line, stamped
// with the UTC time it arrived, appended to the file.
#include <ostream>
#include <string>

#include "script/result_record.h"

namespace docenta {

// Checked once at start-up: false (and a line on err) when the file cannot be appended to.
bool ResultsLogWritable(const std::string& path, std::ostream& err);

// The record's JSON line (without its line end); utc_time as "YYYY-MM-DDTHH:MM:SSZ".
std::string ResultLine(const ResultRecord& record, const std::string& utc_time);

// Appends the record to the file at path. A line that cannot be written is lost quietly: the
// learner's course goes on.
void AppendResult(const std::string& path, const ResultRecord& record);

}  // namespace docenta
