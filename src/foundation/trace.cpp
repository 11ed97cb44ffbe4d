/*
 * Keeps two shared lists: the most recent distinct operation names and the error report's notes.
 */
#include "foundation/trace.hpp"

#include <algorithm>

std::vector<std::string> traceList;
std::vector<std::string> crashNotes;

void Trace(const std::string& name) {
    // The list is trimmed before the append, so up to 21 names stay.
    if (traceList.size() > 20) traceList.erase(traceList.begin());
    auto it = std::find(traceList.begin(), traceList.end(), name);
    if (it != traceList.end()) traceList.erase(it);
    traceList.push_back(name);
}

void Bench(const std::string& name) { Trace(name); }

void AddNote(const std::string& line) { crashNotes.push_back(line); }
