#pragma once
// Key/value files ("options.dat", "state.dat", "score.dat", "dynamic.dat", "cabinet.dat"): one entry
// per line, the key, one space, the value.
#include <map>
#include <string>
#include <utility>
#include <vector>

// Each line is split at its first space: the key before it, the value after it (possibly empty, possibly
// with more spaces). Lines without a space are skipped; a key met again replaces the earlier value.
// A missing file is the error "File '<path>' does not exist.".
std::map<std::string, std::string> ReadKeyValueFile(const std::string& path);
// The same split of lines already read.
std::map<std::string, std::string> KeyValuesOfLines(const std::vector<std::string>& lines);
// Writes "key value" lines in the given order (an empty value leaves the key and one space).
void WriteKeyValueFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);
// The lines that WriteKeyValueFile writes.
std::vector<std::string> KeyValueLines(const std::vector<std::pair<std::string, std::string>>& entries);
