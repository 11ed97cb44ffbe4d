#pragma once
// The server's log: one line a call on the standard error stream, written only when it can take the
// line at once, so a log nobody reads never holds up a request. Lines it could not take are counted
// and the count is said with the next line that goes through.
#include <string>

void LogLine(const std::string& line);
