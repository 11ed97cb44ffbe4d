/*
 * Reading splits each line from ReadLines at its first space; writing joins each pair with one
 * space and passes the lines to WriteLines.
 */
#include "foundation/key_value_files.hpp"

#include "foundation/line_files.hpp"

std::map<std::string, std::string> ReadKeyValueFile(const std::string& path) { return KeyValuesOfLines(ReadLines(path)); }

std::map<std::string, std::string> KeyValuesOfLines(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> values;
    for (const auto& line : lines) {
        size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        // The value keeps any further spaces ("speed 3 4" gives key "speed", value "3 4"), and
        // assignment lets a later duplicate key win.
        values[line.substr(0, space)] = line.substr(space + 1);
    }
    return values;
}

void WriteKeyValueFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    WriteLines(path, KeyValueLines(entries));
}

std::vector<std::string> KeyValueLines(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : entries) lines.push_back(key + " " + value);
    return lines;
}
