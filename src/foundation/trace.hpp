#pragma once
// The trace list (the last distinct operations entered) and the notes of the error report.
#include <string>
#include <vector>

extern std::vector<std::string> traceList;
extern std::vector<std::string> crashNotes;

// Records an operation's name; a name traced again moves to the end; at most 21 names are kept.
void Trace(const std::string& name);
// Marks the start and end of a costly block; records the name with Trace.
void Bench(const std::string& name);
void AddNote(const std::string& line);
